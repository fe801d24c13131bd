#pragma once
// The tokens of a resource script, and the error that stops its compilation.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rc {

struct CompileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Kind { Identifier, Number, String, Punct, End };

struct Token {
  Kind kind = Kind::End;
  std::string text;  // identifier, punctuation, or the decoded string
  std::int64_t number = 0;
  std::string file;
  int line = 0;
};

[[noreturn]] inline void failAt(const std::string& file, int line, const std::string& what)
{
  throw CompileError(file + ":" + std::to_string(line) + ": error: " + what);
}

}  // namespace rc
