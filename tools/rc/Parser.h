#pragma once
// The statements of a resource script: string tables, dialogs, menus, toolbars, bitmaps and the
// rest, each turned into the bytes the resource loader reads.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Tokens.h"

namespace rc {

struct Resource {
  std::string type;  // C++ expression of the type
  std::int64_t number = -1;
  std::wstring name;  // when not numbered
  std::vector<std::uint8_t> bytes;
};

// The resources the tokens state; files they name are looked for beside the script, then in
// `includeDirs`.
std::vector<Resource> parse(std::vector<Token> tokens, std::map<std::string, std::string> defines,
                            const std::filesystem::path& script, std::vector<std::string> includeDirs);

}  // namespace rc
