#pragma once
// The hive as text, in the registry export format: a header line, then one section a key
// ("[HKEY_CURRENT_USER\software\Maker]") followed by its values ("name"="text",
// "name"=dword:0000000a, "name"=hex(N):01,02,...), and a blank line after each section.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class RegistryKey;

// The registry's own limit: a tree is at most 512 levels deep. A deeper key is refused when
// made, and a file that holds one is damaged.
constexpr std::size_t kMaxRegistryKeyDepth = 512;

struct RegistryFileError {
  std::size_t line = 0;
  std::string message;
};

// Reads `text` (UTF-8, or UTF-16LE with its byte-order mark) into `root`, which should be empty.
// Stops at the first fault with false and *error set; `root` then holds what came before. A
// line of a UTF-8 file that is no UTF-8 is no such fault: it is left out (a key's line with
// the key's values) and its number listed in *skipped.
bool parseRegistryText(std::string_view text, RegistryKey& root, RegistryFileError* error,
                       std::vector<std::size_t>* skipped = nullptr);

// The text of every non-volatile key below `root` (and of `root` when it has values), UTF-8.
std::string formatRegistryText(const RegistryKey& root);
