/*
 * Reads a resource script and the files it includes into one flat token list. readFile takes a
 * file line by line: it acts on directives itself and, where the enclosing #if branches are taken,
 * hands the other lines to tokenizeLine. For an #include it calls itself, so the included tokens
 * land at that point of the list. The nested calls share the list and the map of defines, which
 * lets a header's #define steer a later #ifdef in the file that includes it. Names stay unexpanded
 * in the tokens, and lex returns the final map beside them.
 */
#include "Lexer.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace rc {

// The order of the tests matters: comments come before the other forms, and a string with its L
// before identifiers, or the L of L"Hi" would become an identifier of its own.
void tokenizeLine(const std::string& line, const std::string& file, int lineNo, bool& inComment,
                  std::vector<Token>& tokens)
{
  std::size_t i = 0;
  while (i < line.size()) {
    if (inComment) {
      std::size_t end = line.find("*/", i);
      if (end == std::string::npos)
        return;
      inComment = false;
      i = end + 2;
      continue;
    }
    char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (line.compare(i, 2, "//") == 0) {
      return;
    } else if (line.compare(i, 2, "/*") == 0) {
      inComment = true;
      i += 2;
    } else if (c == '"' || (c == 'L' && i + 1 < line.size() && line[i + 1] == '"')) {
      if (c == 'L')
        ++i;
      Token t{Kind::String, "", 0, file, lineNo};
      ++i;
      // A doubled quote stands for one, so "a""b" gives a"b. The string has to close on its own
      // line.
      for (;;) {
        if (i >= line.size())
          failAt(file, lineNo, "string not closed");
        char d = line[i++];
        if (d == '"') {
          if (i < line.size() && line[i] == '"') {
            t.text += '"';
            ++i;
            continue;
          }
          break;
        }
        // An escaped quote or backslash goes in as itself and does not end the string.
        if (d == '\\' && i < line.size()) {
          char e = line[i++];
          t.text += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == 'a' ? '\b' : e;
          continue;
        }
        t.text += d;
      }
      tokens.push_back(std::move(t));
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t used = 0;
      Token t{Kind::Number, "", 0, file, lineNo};
      try {
        // Base 0 goes by the prefix: 0x10 is 16 and 010 is 8. A value above 64 bits makes stoull
        // throw.
        t.number = static_cast<std::int64_t>(std::stoull(line.substr(i), &used, 0));
      } catch (const std::exception&) {
        failAt(file, lineNo, "bad number");
      }
      i += used;
      // Without this the suffix of 0x10L would come out as an identifier.
      while (i < line.size() && (line[i] == 'L' || line[i] == 'l' || line[i] == 'U' || line[i] == 'u'))
        ++i;
      tokens.push_back(std::move(t));
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t s = i;
      while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_'))
        ++i;
      tokens.push_back(Token{Kind::Identifier, line.substr(s, i - s), 0, file, lineNo});
    } else if (std::string("{},|()+-~").find(c) != std::string::npos) {
      tokens.push_back(Token{Kind::Punct, std::string(1, c), 0, file, lineNo});
      ++i;
    } else {
      failAt(file, lineNo, std::string("unexpected character '") + c + "'");
    }
  }
}

namespace {

class Lexer {
public:
  explicit Lexer(std::vector<std::string> includeDirs) : m_includeDirs(std::move(includeDirs)) {}

  // Good for one call, as the token list is moved out.
  std::vector<Token> run(const fs::path& file)
  {
    readFile(file, 0);
    return std::move(m_tokens);
  }

  std::map<std::string, std::string> defines;

private:
  std::optional<fs::path> findInclude(const std::string& name, const fs::path& from, bool quoted)
  {
    // The folder tried first is that of the including file, which need not be the script's; a name
    // in <> skips it.
    if (quoted && fs::exists(from.parent_path() / name))
      return from.parent_path() / name;
    for (const std::string& dir : m_includeDirs)
      if (fs::exists(fs::path(dir) / name))
        return fs::path(dir) / name;
    return std::nullopt;
  }

  void readFile(const fs::path& path, int depth)
  {
    const std::string file = path.string();
    // The script itself has depth 0. This ends the recursion when a file includes itself without a
    // guard.
    if (depth > 20)
      failAt(file, 1, "includes nest too deeply");
    std::ifstream in(path, std::ios::binary);
    if (!in)
      throw CompileError(file + ": error: cannot open the file");
    std::string line;
    int lineNo = 0;
    std::vector<bool> active;  // one entry per open #if, whether its branch is taken
    bool inComment = false;
    auto taking = [&] {
      for (bool a : active)
        if (!a)
          return false;
      return true;
    };
    while (std::getline(in, line)) {
      ++lineNo;
      // Binary mode leaves the \r of a CRLF line end in place.
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      std::size_t first = line.find_first_not_of(" \t");
      if (!inComment && first != std::string::npos && line[first] == '#') {
        std::istringstream words(line.substr(first + 1));
        std::string directive, name;
        words >> directive >> name;
        if (directive == "ifdef" || directive == "ifndef") {
          // For #ifndef with an unknown name both sides are false, which makes the branch taken.
          active.push_back((defines.count(name) != 0) == (directive == "ifdef"));
        } else if (directive == "if") {
          // Only "#if 0" and "#if 1" style switches; anything else counts as false, the way
          // tool-only sections of scripts are written.
          active.push_back(name == "1");
        } else if (directive == "else") {
          if (active.empty())
            failAt(file, lineNo, "#else without #if");
          // Flips the innermost branch only; inside a skipped outer one the lines stay skipped,
          // since taking() wants every entry true.
          active.back() = !active.back();
        } else if (directive == "endif") {
          if (active.empty())
            failAt(file, lineNo, "#endif without #if");
          active.pop_back();
        } else if (!taking()) {
          // Tested after the #if family, so that pairs inside a skipped branch still match up.
          continue;
        } else if (directive == "define") {
          std::string rest;
          std::getline(words, rest);
          std::size_t s = rest.find_first_not_of(" \t");
          defines[name] = s == std::string::npos ? "" : rest.substr(s);
          if (std::size_t c = defines[name].find("//"); c != std::string::npos)
            defines[name].erase(c);
        } else if (directive == "undef") {
          defines.erase(name);
        } else if (directive == "include") {
          bool quoted = !name.empty() && name.front() == '"';
          // Keeps the size() - 2 below from wrapping round.
          if (name.size() < 2)
            failAt(file, lineNo, "#include needs a file name");
          std::string target = name.substr(1, name.size() - 2);
          auto found = findInclude(target, path, quoted);
          if (!found)
            failAt(file, lineNo, "cannot find include file \"" + target + "\"");
          readFile(*found, depth + 1);
        } else if (directive == "pragma") {
        } else {
          failAt(file, lineNo, "unknown directive #" + directive);
        }
        continue;
      }
      if (!taking())
        continue;
      tokenizeLine(line, file, lineNo, inComment, m_tokens);
    }
    if (!active.empty())
      failAt(file, lineNo, "#if without #endif");
  }

  std::vector<std::string> m_includeDirs;
  std::vector<Token> m_tokens;
};

}  // namespace

std::vector<Token> lex(const fs::path& script, const std::vector<std::string>& includeDirs,
                       std::map<std::string, std::string>& defines)
{
  Lexer lexer(includeDirs);
  std::vector<Token> tokens = lexer.run(script);
  // Replaces what the caller's map held; the lexer never looked at it.
  defines = std::move(lexer.defines);
  return tokens;
}

}  // namespace rc
