#pragma once
// Reading a resource script into tokens: the preprocessor's #include, #define and #if switches,
// comments, strings and numbers.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Tokens.h"

namespace rc {

// Appends the tokens of one line (outside directives); `inComment` carries a /* comment over
// lines. Defined names are expanded by the parser with the same rules.
void tokenizeLine(const std::string& line, const std::string& file, int lineNo, bool& inComment,
                  std::vector<Token>& tokens);

// The tokens of `script` and the files it includes; `defines` gets every #define seen.
std::vector<Token> lex(const std::filesystem::path& script, const std::vector<std::string>& includeDirs,
                       std::map<std::string, std::string>& defines);

}  // namespace rc
