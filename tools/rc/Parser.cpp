/*
 * Turns the lexer's tokens into resources by recursive descent. run() reads statement after
 * statement; statement() finds the resource's name and type, lets the matching reader fill a
 * template, and keeps its encoded bytes in m_out. The methods share one cursor, m_at, into
 * m_tokens: accept() moves it only on a match, while the methods that require something throw
 * CompileError, so the first error ends the parse. Defined names are resolved where a number is
 * read, by putting the name's value in the place of m_tokens for a moment.
 */
#include "Parser.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "Lexer.h"
#include "res/ResourceFormats.h"
#include "rx/textconv.h"

namespace fs = std::filesystem;

namespace rc {

namespace {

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
    // A copy, so that it still gives the script's last line while defined() has another list in
    // m_tokens.
    m_end = m_tokens.empty() ? Token{Kind::End, "", 0, script.string(), 1}
                             : Token{Kind::End, "", 0, m_tokens.back().file, m_tokens.back().line};
  }

  // Each statement takes at least one token or throws, so the loop ends. The result is moved out,
  // which makes a parser good for one run.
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
  // Quotes the token at the cursor, so a caller that has already taken the bad token steps back
  // first.
  [[noreturn]] void fail(const std::string& what) const
  {
    const Token& t = peek();
    std::string near = t.kind == Kind::End      ? " at the end of the file"
                       : t.kind == Kind::Number ? " near '" + std::to_string(t.number) + "'"
                                                : " near '" + t.text + "'";
    throw CompileError(t.file + ":" + std::to_string(t.line) + ": error: " + what + near);
  }
  // Returns a copy: primary() still uses the token's text while defined() swaps the list it came
  // from.
  Token next()
  {
    if (atEnd())
      fail("unexpected end");
    return m_tokens[m_at++];
  }
  bool isWord(const char* word) const { return !atEnd() && peek().kind == Kind::Identifier && peek().text == word; }
  bool isPunct(const char* p) const { return !atEnd() && peek().kind == Kind::Punct && peek().text == p; }
  // Compares the kind as well as the text, so a quoted "END" does not close a block. Words must
  // match in case.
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
  // False past the last token. The loops that wait for it then try to read one more item, which
  // fails, so a missing END is an error and not an endless loop.
  bool end() { return accept("END") || accept("}"); }

  // Takes a literal only; a defined name is not looked up here.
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
    // Counts the expansions now open, so a name that leads back to itself stops here instead of
    // recursing without end.
    if (m_depth > 20)
      fail("'" + name + "' is defined in terms of itself");
    // primary() has just taken the name, so m_at is at least 1. The value's tokens get the
    // position of this use, and an error at one of them points there rather than at the #define.
    const Token& here = m_tokens[m_at - 1];
    std::vector<Token> expansion;
    bool comment = false;
    tokenizeLine(it->second, here.file, here.line, comment, expansion);
    if (expansion.empty())
      fail("'" + name + "' has no value");
    // With A defined as 5 and B as A | 2, reading B makes "A | 2" the list, reading A in it makes
    // "5" the list, and the results are 5 and then 7. Each level puts back the list and cursor it
    // found.
    std::vector<Token> saved = std::exchange(m_tokens, std::move(expansion));
    std::size_t savedAt = std::exchange(m_at, 0);
    ++m_depth;
    std::int64_t value = expression();
    --m_depth;
    // Has to be asked while the value is still the list, but is reported after the script is back,
    // so that the message quotes a token of the script.
    bool leftover = !atEnd();
    m_tokens = std::move(saved);
    m_at = savedAt;
    if (leftover)
      fail("the value of '" + name + "' is not a number");
    return value;
  }

  // A sign or NOT applies to the one operand after it: -2 + 3 is 1.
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
    // Back to the refused token, so that the message quotes it.
    --m_at;
    fail("expected a number");
  }

  // Numbers joined by | + -; "NOT x" in a style clears x from what came before.
  std::int64_t expression()
  {
    // Works from left to right with no precedence, unlike C: 1 | 1 + 1 gives 2, not 3. The first
    // token that is no operator ends the expression and is left for the caller.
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
    // Each term sets or clears bits in the running value, so order counts. An LTEXT starts at
    // 0x50020000, and NOT 0x20000 leaves 0x50000000. Terms are joined by | alone; a sum needs
    // parentheses.
    std::int64_t v = defaults;
    do {
      if (accept("NOT"))
        v &= ~primary();
      else
        v |= primary();
    } while (accept("|"));
    return static_cast<std::uint32_t>(v);
  }

  // Checked before the cast, which would otherwise wrap 40000 to a negative position.
  std::int16_t coordinate()
  {
    std::int64_t v = expression();
    if (v < -32768 || v > 32767)
      fail("coordinate out of range");
    return static_cast<std::int16_t>(v);
  }

  std::vector<std::uint8_t> fileBytes(const Token& where, const std::wstring& name)
  {
    // The first folder that has the file wins, as the loop changes the path only while it does not
    // exist. If none has it, the error names the path beside the script.
    fs::path path = m_dir / toUtf8(name);
    for (const std::string& dir : m_includeDirs)
      if (!fs::exists(path) && fs::exists(fs::path(dir) / toUtf8(name)))
        path = fs::path(dir) / toUtf8(name);
    std::ifstream in(path, std::ios::binary);
    if (!in)
      throw CompileError(where.file + ":" + std::to_string(where.line) + ": error: cannot open \"" + path.string() + "\"");
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // These words are accepted in any order and number, and dropped.
  void skipLoadOptions()
  {
    while (accept("DISCARDABLE") || accept("MOVEABLE") || accept("PURE") || accept("IMPURE") ||
           accept("PRELOAD") || accept("LOADONCALL") || accept("FIXED"))
      ;
  }

  void statement()
  {
    if (accept("LANGUAGE")) {
      // Both numbers are read only to move past them; the resources do not record a language.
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
        // The comma between number and text may be left out.
        accept(",");
        // Each string becomes a resource of its own, numbered by its id, rather than part of a
        // block.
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
      // Steps back to read a whole expression, so a defined name plus 1 can number a resource. The
      // type word after it is no operator and ends the expression. A name without a #define is
      // kept as text instead.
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
      // menuItems() also takes the closing END, so none is expected here.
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
        // A separator is stored as id 0 among the button ids, which keeps its place in the order.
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
      // Copied before string() moves on, so that a file that cannot be opened is reported at the
      // line that names it.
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
    // The style for a dialog without a STYLE line; STYLE replaces it whole, as it starts from 0.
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
        // A caption brings its title bar only while no STYLE has been read. A STYLE further down
        // replaces this bit too.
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
    // Done after the loop, so that a STYLE line following FONT cannot drop the bit.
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
    // Also the place where a dialog without its END fails.
    if (atEnd() || peek().kind != Kind::Identifier)
      fail("expected a control");
    const Statement* s = nullptr;
    for (const Statement& candidate : statements)
      if (peek().text == candidate.word)
        s = &candidate;
    if (s == nullptr)
      fail("unknown control statement");
    // Moves past the word only now, so that the error above can quote it.
    ++m_at;
    res::DialogItem item;
    item.className = fromUtf8(s->className);
    if (s->hasText) {
      item.text = string();
      expectComma();
    }
    item.id = static_cast<std::uint32_t>(expression());
    expectComma();
    // A PUSHBUTTON gets 0x40000000, 0x10000000 and 0x10000, together 0x50010000.
    std::uint32_t defaults = WS_CHILD | WS_VISIBLE | s->style;
    // Only the CONTROL row has an empty class. Its class and style are written in the script
    // before the coordinates, while the other statements may give a style after them.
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
    // The style of a CONTROL is already read, so the one value that may follow its size is the
    // extended style.
    if (std::string(s->word) == "CONTROL") {
      if (accept(","))
        item.exStyle = style(0);
      return item;
    }
    item.style = defaults;
    // Starts from the defaults again, so a given style adds to them and needs NOT to take one
    // away.
    if (accept(","))
      item.style = style(defaults);
    if (accept(","))
      item.exStyle = style(0);
    return item;
  }

  // Reads up to and including the END of its own level. A POPUP calls it again for its children,
  // so the nesting of the script becomes the nesting of the items.
  std::vector<res::MenuItem> menuItems()
  {
    std::vector<res::MenuItem> items;
    while (!end()) {
      res::MenuItem item;
      if (accept("POPUP")) {
        item.text = string();
        // The options stand between the text and BEGIN, so they are read before the block is
        // opened.
        item.flags = res::kMenuPopup | menuOptions();
        begin();
        item.children = menuItems();
      } else if (accept("MENUITEM")) {
        if (accept("SEPARATOR")) {
          // A separator has neither text nor id, so both keep their defaults.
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
    // Commas between options are optional. The first word that is no option, such as the next
    // MENUITEM, ends the list and stays unread.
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

  // The script's tokens, or those of a name's value while defined() runs; m_at always counts in
  // the list held here.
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

std::vector<Resource> parse(std::vector<Token> tokens, std::map<std::string, std::string> defines,
                            const fs::path& script, std::vector<std::string> includeDirs)
{
  return Parser(std::move(tokens), std::move(defines), script, std::move(includeDirs)).run();
}

}  // namespace rc
