// grivet-rc: compiles a resource script into a C++ source file whose one function registers every
// resource with the module it is given. Usage:
//   grivet-rc SCRIPT.rc OUTPUT.cpp FUNCTION [-I DIR]...
// Files that resources name are looked for beside the script, then in the -I folders.
// A syntax error names the file and line and the program exits with status 1.


#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Lexer.h"
#include "Parser.h"
#include "Writer.h"

using namespace rc;

int main(int argc, char** argv)
{
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> positional, includeDirs;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-I" && i + 1 < args.size())
      includeDirs.push_back(args[++i]);
    else
      positional.push_back(args[i]);
  }
  if (positional.size() != 3) {
    std::cerr << "usage: grivet-rc SCRIPT.rc OUTPUT.cpp FUNCTION [-I DIR]...\n";
    return 2;
  }
  try {
    std::map<std::string, std::string> defines;
    std::vector<Token> tokens = lex(positional[0], includeDirs, defines);
    std::vector<Resource> resources = parse(std::move(tokens), std::move(defines), positional[0], includeDirs);
    std::ostringstream text;
    writeOutput(text, resources, positional[0], positional[2]);
    // Rewrite only when the text changes, so an unchanged script rebuilds nothing.
    std::ifstream old(positional[1], std::ios::binary);
    std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (previous != text.str()) {
      std::ofstream out(positional[1], std::ios::binary | std::ios::trunc);
      out << text.str();
      if (!out) {
        std::cerr << positional[1] << ": error: cannot write the file\n";
        return 1;
      }
    }
  } catch (const CompileError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
