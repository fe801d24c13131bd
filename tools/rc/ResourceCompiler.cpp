// grivet-rc: compiles a resource script into a C++ source file whose one function registers every
// resource with the module it is given. Usage:
//   grivet-rc SCRIPT.rc OUTPUT.cpp FUNCTION [-I DIR]...
// Files that resources name are looked for beside the script, then in the -I folders.
// A syntax error names the file and line and the program exits with status 1.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "res/ResourceFormats.h"
#include "rx/textconv.h"

namespace fs = std::filesystem;

namespace {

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

// ---- Preprocessing and tokens -------------------------------------------------------------------

[[noreturn]] void failAt(const std::string& file, int line, const std::string& what)
{
  throw CompileError(file + ":" + std::to_string(line) + ": error: " + what);
}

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
          t.number = static_cast<std::int64_t>(std::stoull(line.substr(i), &used, 0));
        } catch (const std::exception&) {
          failAt(file, lineNo, "bad number");
        }
        i += used;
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


class Lexer {
public:
  explicit Lexer(std::vector<std::string> includeDirs) : m_includeDirs(std::move(includeDirs)) {}

  std::vector<Token> run(const fs::path& file)
  {
    readFile(file, 0);
    return std::move(m_tokens);
  }

  std::map<std::string, std::string> defines;

private:
  std::optional<fs::path> findInclude(const std::string& name, const fs::path& from, bool quoted)
  {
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
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      std::size_t first = line.find_first_not_of(" \t");
      if (!inComment && first != std::string::npos && line[first] == '#') {
        std::istringstream words(line.substr(first + 1));
        std::string directive, name;
        words >> directive >> name;
        if (directive == "ifdef" || directive == "ifndef") {
          active.push_back((defines.count(name) != 0) == (directive == "ifdef"));
        } else if (directive == "if") {
          // Only "#if 0" and "#if 1" style switches; anything else counts as false, the way
          // tool-only sections of scripts are written.
          active.push_back(name == "1");
        } else if (directive == "else") {
          if (active.empty())
            failAt(file, lineNo, "#else without #if");
          active.back() = !active.back();
        } else if (directive == "endif") {
          if (active.empty())
            failAt(file, lineNo, "#endif without #if");
          active.pop_back();
        } else if (!taking()) {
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

// ---- Statements ---------------------------------------------------------------------------------

struct Resource {
  std::string type;  // C++ expression of the type
  std::int64_t number = -1;
  std::wstring name;  // when not numbered
  std::vector<std::uint8_t> bytes;
};

// Control styles the statements add by themselves.
constexpr std::uint32_t WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_TABSTOP = 0x00010000,
                        WS_GROUP = 0x00020000, WS_BORDER = 0x00800000, WS_POPUP = 0x80000000,
                        WS_SYSMENU = 0x00080000, WS_CAPTION = 0x00C00000, DS_SETFONT = 0x40;

class Parser {
public:
  Parser(std::vector<Token> tokens, std::map<std::string, std::string> defines, fs::path script,
         std::vector<std::string> includeDirs)
      : m_tokens(std::move(tokens)), m_defines(std::move(defines)), m_dir(script.parent_path()),
        m_includeDirs(std::move(includeDirs))
  {
    m_end = m_tokens.empty() ? Token{Kind::End, "", 0, script.string(), 1}
                             : Token{Kind::End, "", 0, m_tokens.back().file, m_tokens.back().line};
  }

  std::vector<Resource> run()
  {
    while (!atEnd())
      statement();
    return std::move(m_out);
  }

private:
  bool atEnd() const { return m_at >= m_tokens.size(); }
  // Past the last token, errors point at the last line read.
  const Token& peek() const { return atEnd() ? m_end : m_tokens[m_at]; }
  [[noreturn]] void fail(const std::string& what) const
  {
    const Token& t = peek();
    std::string near = t.kind == Kind::End      ? " at the end of the file"
                       : t.kind == Kind::Number ? " near '" + std::to_string(t.number) + "'"
                                                : " near '" + t.text + "'";
    throw CompileError(t.file + ":" + std::to_string(t.line) + ": error: " + what + near);
  }
  Token next()
  {
    if (atEnd())
      fail("unexpected end");
    return m_tokens[m_at++];
  }
  bool isWord(const char* word) const { return !atEnd() && peek().kind == Kind::Identifier && peek().text == word; }
  bool isPunct(const char* p) const { return !atEnd() && peek().kind == Kind::Punct && peek().text == p; }
  bool accept(const char* p)
  {
    if (isPunct(p) || isWord(p)) {
      ++m_at;
      return true;
    }
    return false;
  }
  void expectComma()
  {
    if (!accept(","))
      fail("expected ','");
  }
  void begin()
  {
    if (!accept("BEGIN") && !accept("{"))
      fail("expected BEGIN");
  }
  bool end() { return accept("END") || accept("}"); }

  std::wstring string()
  {
    if (atEnd() || peek().kind != Kind::String)
      fail("expected a quoted string");
    return fromUtf8(next().text);
  }

  // A #define's value, as a number: its text is read as an expression of its own.
  std::int64_t defined(const std::string& name)
  {
    auto it = m_defines.find(name);
    if (it == m_defines.end())
      fail("'" + name + "' is not defined");
    if (m_depth > 20)
      fail("'" + name + "' is defined in terms of itself");
    const Token& here = m_tokens[m_at - 1];
    std::vector<Token> expansion;
    bool comment = false;
    tokenizeLine(it->second, here.file, here.line, comment, expansion);
    if (expansion.empty())
      fail("'" + name + "' has no value");
    std::vector<Token> saved = std::exchange(m_tokens, std::move(expansion));
    std::size_t savedAt = std::exchange(m_at, 0);
    ++m_depth;
    std::int64_t value = expression();
    --m_depth;
    bool leftover = !atEnd();
    m_tokens = std::move(saved);
    m_at = savedAt;
    if (leftover)
      fail("the value of '" + name + "' is not a number");
    return value;
  }

  std::int64_t primary()
  {
    if (accept("("))  {
      std::int64_t v = expression();
      if (!accept(")"))
        fail("expected ')'");
      return v;
    }
    if (accept("-"))
      return -primary();
    if (accept("~"))
      return ~primary();
    if (accept("NOT"))
      return ~primary();
    if (atEnd())
      fail("expected a number");
    Token t = next();
    if (t.kind == Kind::Number)
      return t.number;
    if (t.kind == Kind::Identifier)
      return defined(t.text);
    --m_at;
    fail("expected a number");
  }

  // Numbers joined by | + -; "NOT x" in a style clears x from what came before.
  std::int64_t expression()
  {
    std::int64_t v = primary();
    for (;;) {
      if (accept("|")) {
        if (accept("NOT"))
          v &= ~primary();
        else
          v |= primary();
      } else if (accept("+")) {
        v += primary();
      } else if (accept("-")) {
        v -= primary();
      } else {
        return v;
      }
    }
  }

  // A style: starts from the statement's defaults; NOT clears bits.
  std::uint32_t style(std::uint32_t defaults)
  {
    std::int64_t v = defaults;
    do {
      if (accept("NOT"))
        v &= ~primary();
      else
        v |= primary();
    } while (accept("|"));
    return static_cast<std::uint32_t>(v);
  }

  std::int16_t coordinate()
  {
    std::int64_t v = expression();
    if (v < -32768 || v > 32767)
      fail("coordinate out of range");
    return static_cast<std::int16_t>(v);
  }

  std::vector<std::uint8_t> fileBytes(const Token& where, const std::wstring& name)
  {
    fs::path path = m_dir / toUtf8(name);
    for (const std::string& dir : m_includeDirs)
      if (!fs::exists(path) && fs::exists(fs::path(dir) / toUtf8(name)))
        path = fs::path(dir) / toUtf8(name);
    std::ifstream in(path, std::ios::binary);
    if (!in)
      throw CompileError(where.file + ":" + std::to_string(where.line) + ": error: cannot open \"" + path.string() + "\"");
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  void skipLoadOptions()
  {
    while (accept("DISCARDABLE") || accept("MOVEABLE") || accept("PURE") || accept("IMPURE") ||
           accept("PRELOAD") || accept("LOADONCALL") || accept("FIXED"))
      ;
  }

  void statement()
  {
    if (accept("LANGUAGE")) {
      expression();
      expectComma();
      expression();
      return;
    }
    if (accept("STRINGTABLE")) {
      skipLoadOptions();
      begin();
      while (!end()) {
        std::int64_t id = expression();
        accept(",");
        m_out.push_back({"RT_STRING", id, {}, res::encodeString(string())});
      }
      return;
    }
    Resource r;
    Token nameToken = next();
    if (nameToken.kind == Kind::String) {
      r.name = fromUtf8(nameToken.text);
    } else if (nameToken.kind == Kind::Number) {
      r.number = nameToken.number;
    } else if (nameToken.kind == Kind::Identifier && m_defines.count(nameToken.text)) {
      --m_at;
      r.number = expression();
    } else if (nameToken.kind == Kind::Identifier) {
      r.name = fromUtf8(nameToken.text);
    } else {
      --m_at;
      fail("expected a resource name");
    }
    if (atEnd() || peek().kind != Kind::Identifier)
      fail("expected a resource type");
    std::string type = next().text;
    skipLoadOptions();
    if (type == "DIALOG" || type == "DIALOGEX") {
      r.type = "RT_DIALOG";
      r.bytes = res::encode(dialog(type == "DIALOGEX"));
    } else if (type == "MENU" || type == "MENUEX") {
      r.type = "RT_MENU";
      res::MenuTemplate menu;
      begin();
      menu.items = menuItems();
      r.bytes = res::encode(menu);
    } else if (type == "TOOLBAR") {
      r.type = "RT_TOOLBAR";
      res::ToolbarTemplate toolbar;
      toolbar.width = static_cast<std::uint16_t>(expression());
      expectComma();
      toolbar.height = static_cast<std::uint16_t>(expression());
      begin();
      while (!end()) {
        if (accept("SEPARATOR"))
          toolbar.ids.push_back(0);
        else if (accept("BUTTON"))
          toolbar.ids.push_back(static_cast<std::uint32_t>(expression()));
        else
          fail("expected BUTTON or SEPARATOR");
      }
      r.bytes = res::encode(toolbar);
    } else if (type == "BITMAP" || type == "ICON" || type == "CURSOR" || type == "HTML") {
      r.type = "RT_" + type;
      Token where = peek();
      r.bytes = fileBytes(where, string());
    } else {
      --m_at;
      fail("unknown resource type");
    }
    m_out.push_back(std::move(r));
  }

  res::DialogTemplate dialog(bool extended)
  {
    res::DialogTemplate d;
    d.x = coordinate();
    expectComma();
    d.y = coordinate();
    expectComma();
    d.cx = coordinate();
    expectComma();
    d.cy = coordinate();
    if (extended && accept(","))
      expression();  // help context
    d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    bool styled = false;
    for (;;) {
      if (accept("STYLE")) {
        d.style = style(0);
        styled = true;
      } else if (accept("EXSTYLE")) {
        d.exStyle = style(0);
      } else if (accept("CAPTION")) {
        d.caption = string();
        if (!styled)
          d.style |= WS_CAPTION;
      } else if (accept("FONT")) {
        d.pointSize = static_cast<std::uint16_t>(expression());
        expectComma();
        d.fontFace = string();
        while (accept(","))
          expression();  // weight, italic, character set
      } else if (accept("CHARACTERISTICS") || accept("VERSION")) {
        expression();
      } else {
        break;
      }
    }
    if (d.pointSize != 0)
      d.style |= DS_SETFONT;
    begin();
    while (!end())
      d.items.push_back(control());
    return d;
  }

  res::DialogItem control()
  {
    struct Statement {
      const char* word;
      const char* className;
      std::uint32_t style;
      bool hasText;
    };
    // The classes and default styles each statement stands for.
    static const Statement statements[] = {
        {"LTEXT", "STATIC", 0x0 | WS_GROUP, true},
        {"RTEXT", "STATIC", 0x2 | WS_GROUP, true},
        {"CTEXT", "STATIC", 0x1 | WS_GROUP, true},
        {"PUSHBUTTON", "BUTTON", 0x0 | WS_TABSTOP, true},
        {"DEFPUSHBUTTON", "BUTTON", 0x1 | WS_TABSTOP, true},
        {"CHECKBOX", "BUTTON", 0x2 | WS_TABSTOP, true},
        {"AUTOCHECKBOX", "BUTTON", 0x3 | WS_TABSTOP, true},
        {"RADIOBUTTON", "BUTTON", 0x4 | WS_TABSTOP, true},
        {"AUTORADIOBUTTON", "BUTTON", 0x9 | WS_TABSTOP, true},
        {"GROUPBOX", "BUTTON", 0x7, true},
        {"EDITTEXT", "EDIT", 0x0 | WS_BORDER | WS_TABSTOP, false},
        {"COMBOBOX", "COMBOBOX", 0x1 | WS_TABSTOP, false},
        {"LISTBOX", "LISTBOX", 0x1 | WS_BORDER, false},
        {"CONTROL", "", 0, true},
    };
    if (atEnd() || peek().kind != Kind::Identifier)
      fail("expected a control");
    const Statement* s = nullptr;
    for (const Statement& candidate : statements)
      if (peek().text == candidate.word)
        s = &candidate;
    if (s == nullptr)
      fail("unknown control statement");
    ++m_at;
    res::DialogItem item;
    item.className = fromUtf8(s->className);
    if (s->hasText) {
      item.text = string();
      expectComma();
    }
    item.id = static_cast<std::uint32_t>(expression());
    expectComma();
    std::uint32_t defaults = WS_CHILD | WS_VISIBLE | s->style;
    if (item.className.empty()) {
      if (atEnd() || (peek().kind != Kind::String && peek().kind != Kind::Identifier))
        fail("expected a control class");
      item.className = fromUtf8(next().text);
      expectComma();
      item.style = style(WS_CHILD | WS_VISIBLE);
      expectComma();
    }
    item.x = coordinate();
    expectComma();
    item.y = coordinate();
    expectComma();
    item.cx = coordinate();
    expectComma();
    item.cy = coordinate();
    if (std::string(s->word) == "CONTROL") {
      if (accept(","))
        item.exStyle = style(0);
      return item;
    }
    item.style = defaults;
    if (accept(","))
      item.style = style(defaults);
    if (accept(","))
      item.exStyle = style(0);
    return item;
  }

  std::vector<res::MenuItem> menuItems()
  {
    std::vector<res::MenuItem> items;
    while (!end()) {
      res::MenuItem item;
      if (accept("POPUP")) {
        item.text = string();
        item.flags = res::kMenuPopup | menuOptions();
        begin();
        item.children = menuItems();
      } else if (accept("MENUITEM")) {
        if (accept("SEPARATOR")) {
          item.flags = res::kMenuSeparator;
        } else {
          item.text = string();
          expectComma();
          item.id = static_cast<std::uint32_t>(expression());
          item.flags = menuOptions();
        }
      } else {
        fail("expected POPUP or MENUITEM");
      }
      items.push_back(std::move(item));
    }
    return items;
  }

  std::uint32_t menuOptions()
  {
    std::uint32_t flags = 0;
    while (accept(",") || !atEnd()) {
      if (accept("CHECKED"))
        flags |= res::kMenuChecked;
      else if (accept("GRAYED") || accept("INACTIVE"))
        flags |= res::kMenuGrayed;
      else if (accept("MENUBARBREAK"))
        flags |= res::kMenuBarBreak;
      else if (accept("MENUBREAK"))
        flags |= res::kMenuBreak;
      else if (accept("HELP"))
        ;
      else
        break;
    }
    return flags;
  }

  std::vector<Token> m_tokens;
  Token m_end;
  std::map<std::string, std::string> m_defines;
  fs::path m_dir;
  std::vector<std::string> m_includeDirs;  // also searched for the files resources name
  std::size_t m_at = 0;
  int m_depth = 0;
  std::vector<Resource> m_out;
};

}  // namespace

namespace {

std::string wideLiteral(const std::wstring& text)
{
  std::string out = "L\"";
  for (wchar_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "\\x%04X\"L\"", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  return out + "\"";
}

void writeOutput(std::ostream& out, const std::vector<Resource>& resources, const std::string& script,
                 const std::string& function)
{
  out << "// Generated from " << fs::path(script).filename().string() << " by grivet-rc; edit the script instead.\n"
      << "#include \"res/resources.h\"\n\nnamespace {\n";
  for (std::size_t i = 0; i < resources.size(); ++i) {
    out << "const BYTE r" << i << "[] = {";
    const auto& bytes = resources[i].bytes;
    for (std::size_t k = 0; k < bytes.size(); ++k)
      out << (k % 24 == 0 ? "\n  " : "") << static_cast<unsigned>(bytes[k]) << ",";
    if (bytes.empty())
      out << "0";
    out << "};\n";
  }
  out << "}  // namespace\n\nvoid " << function << "(HMODULE module)\n{\n";
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const Resource& r = resources[i];
    std::string name = r.number >= 0 ? "MAKEINTRESOURCEW(" + std::to_string(r.number) + ")" : wideLiteral(r.name);
    out << "  RegisterResourceData(module, " << r.type << ", " << name << ", {r" << i << ", r" << i << " + "
        << r.bytes.size() << "});\n";
  }
  out << "}\n";
}

}  // namespace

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
    Lexer lexer(includeDirs);
    std::vector<Token> tokens = lexer.run(positional[0]);
    std::vector<Resource> resources = Parser(std::move(tokens), lexer.defines, positional[0], includeDirs).run();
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
