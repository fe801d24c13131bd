/*
 * Reads a registry key tree from the text format of registry export files and writes it back.
 * Reading first decodes the bytes into lines, each with a mark telling whether it was valid text,
 * and then Parser walks the lines, filling the key named by the latest key line. UTF-8 lines that
 * are not valid text are skipped, whereas a syntax error stops the parse with a line number and
 * leaves in the tree what was read before it. Writing walks the tree from the root and chooses for
 * each value a form that Parser reads back to the same bytes.
 */
#include "os/RegistryFile.h"

#include <cwctype>
#include <string>
#include <vector>

#include "os/RegistryHive.h"
#include "rx/textconv.h"

namespace {

constexpr std::wstring_view kHeader = L"Windows Registry Editor Version 5.00";
// Must stay in the form foldRegistryName returns, because section() compares the folded name with
// it directly.
constexpr std::wstring_view kRootName = L"HKEY_CURRENT_USER";
constexpr std::size_t kMaxKeyNameLength = 255;
constexpr std::size_t kMaxKeyDepth = kMaxRegistryKeyDepth;
// A hex line is broken after the first comma that brings it to this width, so it can end slightly
// beyond it.
constexpr std::size_t kHexLineWidth = 76;

bool isControl(wchar_t c) { return c < 0x20 || c == 0x7F; }

int hexDigit(wchar_t c)
{
  if (c >= L'0' && c <= L'9')
    return c - L'0';
  if (c >= L'a' && c <= L'f')
    return c - L'a' + 10;
  if (c >= L'A' && c <= L'F')
    return c - L'A' + 10;
  return -1;
}

// ---- Reading -------------------------------------------------------------------------------

class Parser {
 public:
  // `bad` marks the lines that are not text: they are left out, a key's with its values.
  Parser(std::vector<std::wstring> lines, std::vector<bool> bad, RegistryKey& root)
      : m_lines(std::move(lines)), m_bad(std::move(bad)), m_root(root)
  {
  }

  // Returns false at the first syntax error. The position is a member because hexValue moves it
  // over continuation lines, so an error there names the line reached, not the one where the value
  // began.
  bool run(RegistryFileError* error, std::vector<std::size_t>* skipped)
  {
    bool headerSeen = false;
    bool skippingKey = false;
    for (m_index = 0; m_index < m_lines.size(); ++m_index) {
      // Only the end is trimmed; a key or value line that starts with a blank is refused.
      std::wstring line = trimmedEnd(m_lines[m_index]);
      if (line.empty() || line.front() == L';')
        continue;
      // When a key line is unreadable, the values below it are passed over up to the next readable
      // key line; otherwise they would land in the key before it. Only the unreadable lines are
      // reported as skipped, not the values lost with their key. The rule starts after the header,
      // which has to be intact.
      if (headerSeen && (m_bad[m_index] || (skippingKey && line.front() != L'['))) {
        if (m_bad[m_index] && skipped != nullptr)
          skipped->push_back(m_index + 1);
        skippingKey = skippingKey || line.front() == L'[';
        continue;
      }
      bool ok = false;
      // The first line that is neither blank nor a comment must be the header, exactly as written.
      if (!headerSeen)
        ok = headerSeen = line == kHeader;
      else if (line.front() == L'[')
        ok = section(line);
      else if (line.front() == L'"' || line.front() == L'@')
        ok = valueLine(line);
      if (ok && line.front() == L'[')
        skippingKey = false;
      if (!ok) {
        // A message set by failWith is more precise and is kept; this one serves lines that no
        // branch above recognized.
        if (m_message.empty())
          m_message = headerSeen ? "this line is neither a key nor a value"
                                 : "the file does not begin with \"" + toUtf8(kHeader) + "\"";
        // Line numbers start at 1; 0 is what parseRegistryText reports when the file as a whole
        // cannot be decoded.
        if (error != nullptr)
          *error = {m_index + 1, m_message};
        return false;
      }
    }
    return true;
  }

 private:
  static std::wstring trimmedEnd(std::wstring line)
  {
    while (!line.empty() && std::iswspace(static_cast<wint_t>(line.back())))
      line.pop_back();
    return line;
  }

  bool failWith(std::string message)
  {
    m_message = std::move(message);
    return false;
  }

  bool section(const std::wstring& line)
  {
    // This also refuses a lone "[", so the path below is cut from at least two characters and its
    // length cannot wrap.
    if (line.back() != L']')
      return failWith("a key line must end with \"]\"");
    std::wstring_view path(line);
    path = path.substr(1, path.size() - 2);
    if (!path.empty() && path.front() == L'-')
      return failWith("deleting a key has no place in a stored hive");
    // Without a backslash the path is the root alone, the loop below does not run and the root
    // itself becomes the current key.
    std::size_t cut = path.find(L'\\');
    if (foldRegistryName(path.substr(0, cut)) != kRootName)
      return failWith("only keys of HKEY_CURRENT_USER can be stored here");
    RegistryKey* key = &m_root;
    // For "HKEY_CURRENT_USER\A\B" the first pass takes "A" at depth 1, the second takes "B" at
    // depth 2 and finds no further backslash, which ends the loop.
    for (std::size_t depth = 1; cut != std::wstring_view::npos; ++depth) {
      if (depth > kMaxKeyDepth)
        return failWith("a key lies deeper than " + std::to_string(kMaxKeyDepth) + " levels");
      path.remove_prefix(cut + 1);
      cut = path.find(L'\\');
      std::wstring_view name = path.substr(0, cut);
      // A doubled or trailing backslash in the path shows up here as an empty name.
      if (name.empty() || name.size() > kMaxKeyNameLength)
        return failWith("a key name is empty or longer than 255 characters");
      for (wchar_t c : name)
        if (isControl(c))
          return failWith("a key name holds a control character");
      // An existing key is reused, so several sections for one key add to it. Missing parents are
      // created on the way and remain even if a later part of the path is refused.
      RegistryKey* next = key->subkey(name);
      key = next != nullptr ? next : &key->addSubkey(std::wstring(name), false);
    }
    m_key = key;
    return true;
  }

  // A string in double quotes starting at `pos`, with \\ and \" as the only escapes.
  bool quoted(const std::wstring& line, std::size_t& pos, std::wstring& text)
  {
    text.clear();
    // Skips the opening quote. On success `pos` ends just behind the closing quote, where the
    // callers check what follows.
    for (++pos; pos < line.size(); ++pos) {
      wchar_t c = line[pos];
      if (c == L'"') {
        ++pos;
        return true;
      }
      if (c == L'\\') {
        // The bounds test comes first, since the backslash may be the last character of the line.
        if (pos + 1 >= line.size() || (line[pos + 1] != L'\\' && line[pos + 1] != L'"'))
          return failWith("only \\\\ and \\\" may follow a backslash in quotes");
        c = line[++pos];
      }
      text += c;
    }
    return failWith("a quoted text has no closing quote");
  }

  bool valueLine(const std::wstring& line)
  {
    if (m_key == nullptr)
      return failWith("a value comes before the first key");
    RegistryValue value;
    std::size_t pos = 0;
    // "@" stands for the value with the empty name, so the name is left as it is.
    if (line.front() == L'@')
      pos = 1;
    else if (!quoted(line, pos, value.name))
      return false;
    if (pos >= line.size() || line[pos] != L'=')
      return failWith("\"=\" must follow the value name");
    std::wstring data = line.substr(pos + 1);

    if (!data.empty() && data.front() == L'"') {
      std::size_t at = 0;
      std::wstring text;
      if (!quoted(data, at, text))
        return false;
      // Blanks at the end of the line are already gone, so whatever is left here is an error.
      if (at != data.size())
        return failWith("text follows the closing quote");
      value.type = REG_SZ;
      value.data = registryText(text);
    } else if (data.starts_with(L"dword:")) {
      std::wstring_view digits = std::wstring_view(data).substr(6);
      // Eight digits fill the 32 bits exactly; a ninth would push the first one out.
      if (digits.empty() || digits.size() > 8)
        return failWith("a dword needs one to eight hex digits");
      DWORD number = 0;
      for (wchar_t c : digits) {
        if (hexDigit(c) < 0)
          return failWith("a dword needs one to eight hex digits");
        // "1f" gives 1, then 1 * 16 + 15 = 31.
        number = number << 4 | static_cast<DWORD>(hexDigit(c));
      }
      value.type = REG_DWORD;
      // Stored with the lowest byte first: 0x1f becomes 1f 00 00 00, the order the writer expects
      // when it puts the number together again.
      for (int i = 0; i < 4; ++i)
        value.data.push_back(static_cast<BYTE>(number >> (8 * i)));
    } else if (data.starts_with(L"hex")) {
      if (!hexValue(data, value))
        return false;
    } else if (data == L"-") {
      return failWith("deleting a value has no place in a stored hive");
    } else {
      return failWith("the value data is neither text, dword nor hex");
    }
    // Reached only when the whole line was valid, so a refused line stores nothing.
    m_key->setValue(std::move(value));
    return true;
  }

  // hex:xx,xx or hex(type):xx,xx, continued on the next lines after a trailing backslash.
  bool hexValue(std::wstring data, RegistryValue& value)
  {
    std::size_t colon = data.find(L':');
    if (colon == std::wstring::npos)
      return failWith("hex data needs a \":\"");
    // The caller has checked that the data starts with "hex", so the colon is at index 3 or later
    // and the length cannot wrap.
    std::wstring_view kind = std::wstring_view(data).substr(3, colon - 3);
    value.type = REG_BINARY;
    if (!kind.empty()) {
      // Two parentheses around one to eight hex digits; "hex(2)" gives type 2, and plain "hex"
      // keeps REG_BINARY.
      if (kind.size() < 3 || kind.size() > 10 || kind.front() != L'(' || kind.back() != L')')
        return failWith("hex data has a malformed type");
      value.type = 0;
      for (wchar_t c : kind.substr(1, kind.size() - 2)) {
        if (hexDigit(c) < 0)
          return failWith("hex data has a malformed type");
        value.type = value.type << 4 | static_cast<DWORD>(hexDigit(c));
      }
    }
    std::wstring bytes = data.substr(colon + 1);
    // Joins the continuation lines before any byte is read. Each is trimmed at its end, so that
    // its own backslash is the last character, and loses its indentation. Advancing m_index here
    // keeps run() from reading these lines again as keys or values.
    while (!bytes.empty() && bytes.back() == L'\\') {
      bytes.pop_back();
      if (m_index + 1 >= m_lines.size())
        return failWith("hex data continues past the end of the file");
      std::wstring next = trimmedEnd(m_lines[++m_index]);
      std::size_t start = next.find_first_not_of(L" \t");
      bytes += start == std::wstring::npos ? std::wstring() : next.substr(start);
    }
    std::size_t pos = 0;
    // Nothing after the colon is valid and gives a value with no data, which is also how the
    // writer stores one.
    while (pos < bytes.size()) {
      std::size_t end = bytes.find(L',', pos);
      std::wstring_view item = std::wstring_view(bytes).substr(pos, end == std::wstring::npos ? end : end - pos);
      while (!item.empty() && item.front() == L' ')
        item.remove_prefix(1);
      while (!item.empty() && item.back() == L' ')
        item.remove_suffix(1);
      // For a single digit front and back are the same character, so "a" is accepted as 0x0a.
      if (item.empty() || item.size() > 2 || hexDigit(item[0]) < 0 || hexDigit(item.back()) < 0)
        return failWith("hex data must be bytes of two hex digits separated by commas");
      int byte = hexDigit(item[0]);
      if (item.size() == 2)
        byte = byte * 16 + hexDigit(item[1]);
      value.data.push_back(static_cast<BYTE>(byte));
      if (end == std::wstring::npos)
        break;
      pos = end + 1;
      // Without this test a comma at the end would simply stop the loop and go unnoticed.
      if (pos == bytes.size())
        return failWith("hex data ends with a comma");
    }
    return true;
  }

  std::vector<std::wstring> m_lines;
  std::vector<bool> m_bad;
  // Filled in place, so the tree must outlive the parser.
  RegistryKey& m_root;
  // The key that value lines go to; null until the first key line.
  RegistryKey* m_key = nullptr;
  std::size_t m_index = 0;
  std::string m_message;
};

// The file's lines as wide characters: UTF-16LE after its byte-order mark, else UTF-8. A
// UTF-16 file is text or not as a whole; a UTF-8 line that is no UTF-8 is marked bad and the
// others stand.
bool decodeLines(std::string_view bytes, std::vector<std::wstring>& lines, std::vector<bool>& bad)
{
  // Adds a line and its mark together, so both lists keep the same length and run() can use one
  // index for both. Text after the last line feed becomes a line too, even when it is empty.
  auto split = [&](std::wstring_view text, bool isBad) {
    for (std::size_t start = 0;;) {
      std::size_t end = text.find(L'\n', start);
      std::wstring line(text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
      if (!line.empty() && line.back() == L'\r')
        line.pop_back();
      lines.push_back(std::move(line));
      bad.push_back(isBad);
      if (end == std::wstring_view::npos)
        break;
      start = end + 1;
    }
  };
  if (bytes.size() >= 2 && static_cast<BYTE>(bytes[0]) == 0xFF && static_cast<BYTE>(bytes[1]) == 0xFE) {
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0)
      return false;
    std::vector<BYTE> data(bytes.begin(), bytes.end());
    std::wstring text = textFromRegistry(data.data(), data.size());
    // Converting back must give the same bytes, or the file is refused as a whole. registryText
    // appends a null of two bytes that the file does not have, so it is cut off before comparing.
    std::vector<BYTE> back = registryText(text);
    back.resize(back.size() - 2);
    if (back != data)
      return false;  // a stray null or a broken surrogate pair
    split(text, false);
    return true;
  }
  if (bytes.starts_with("\xEF\xBB\xBF"))
    bytes.remove_prefix(3);
  // Splitting the raw bytes first confines damage to one line: in UTF-8 the byte 0x0A is only ever
  // a line feed. A line is bad when decoding and encoding it again does not return its own bytes.
  for (std::size_t start = 0;;) {
    std::size_t end = bytes.find('\n', start);
    std::string_view line = bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::wstring text = fromUtf8(line);
    split(text, toUtf8(text) != line);
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  return true;
}

// ---- Writing -------------------------------------------------------------------------------

std::string quotedText(std::wstring_view text)
{
  std::wstring out = L"\"";
  // Writes exactly the two escapes that Parser::quoted accepts.
  for (wchar_t c : text) {
    if (c == L'\\' || c == L'"')
      out += L'\\';
    out += c;
  }
  out += L'"';
  return toUtf8(out);
}

// Text that reads back to the very same bytes: well-formed UTF-16 with one final null, and no
// line breaks or other control characters.
bool storableAsText(const RegistryValue& value, std::wstring& text)
{
  // An empty value cannot be written as "", which would read back with a final null; it becomes
  // "hex(1):" instead.
  if (value.type != REG_SZ || value.data.empty())
    return false;
  text = textFromRegistry(value.data.data(), value.data.size());
  // A line break would split the line in the file.
  for (wchar_t c : text)
    if (isControl(c))
      return false;
  return registryText(text) == value.data;
}

// Lower-case hex digits of `number`, at least `width` of them.
std::string hexDigits(unsigned number, std::size_t width)
{
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  // Digits are put in front, lowest first: 31 with width 8 gives "0000001f", and 0 with width 2
  // gives "00".
  for (; number != 0 || out.size() < width; number >>= 4)
    out.insert(out.begin(), kDigits[number & 0xF]);
  return out;
}

std::string valueLine(const RegistryValue& value)
{
  std::string line = value.name.empty() ? std::string("@") : quotedText(value.name);
  line += '=';
  std::wstring text;
  if (storableAsText(value, text))
    return line + quotedText(text);
  // A REG_DWORD of any other size falls through to the hex form, which keeps its bytes as they
  // are.
  if (value.type == REG_DWORD && value.data.size() == 4) {
    // The top byte is made unsigned first, because 0x80 or more shifted by 24 does not fit an int.
    unsigned number = value.data[0] | value.data[1] << 8 | value.data[2] << 16 | static_cast<unsigned>(value.data[3]) << 24;
    return line + "dword:" + hexDigits(number, 8);
  }
  line += value.type == REG_BINARY ? std::string("hex:") : "hex(" + hexDigits(value.type, 1) + "):";
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < value.data.size(); ++i) {
    line += hexDigits(value.data[i], 2);
    // No comma after the last byte, since hexValue refuses one.
    if (i + 1 == value.data.size())
      break;
    line += ',';
    // The two blanks of the indentation count toward the width, so a full continuation line holds
    // 25 bytes: 2 + 25 * 3 = 77 characters, then the backslash.
    if (line.size() - lineStart >= kHexLineWidth) {
      line += "\\\n  ";
      lineStart = line.size() - 2;
    }
  }
  return line;
}

void writeKey(const RegistryKey& key, const std::string& path, bool isRoot, std::string& out)
{
  // Returning before the subkeys leaves out everything below a volatile key as well.
  if (key.isVolatile())
    return;
  // A key without values still gets its line, or it would be missing after reading back. The root
  // exists anyway and needs one only for its values.
  if (!isRoot || !key.values().empty()) {
    out += "[" + path + "]\n";
    for (const RegistryValue& value : key.values())
      out += valueLine(value) + "\n";
    out += "\n";
  }
  for (const RegistryKey* sub : key.subkeys())
    writeKey(*sub, path + "\\" + toUtf8(sub->name()), false, out);
}

}  // namespace

// Adds to `root` in place; on failure, the keys and values read before the error remain in it.
bool parseRegistryText(std::string_view bytes, RegistryKey& root, RegistryFileError* error,
                       std::vector<std::size_t>* skipped)
{
  std::vector<std::wstring> lines;
  std::vector<bool> bad;
  if (!decodeLines(bytes, lines, bad)) {
    if (error != nullptr)
      *error = {0, "the file is not UTF-8 or UTF-16 text"};
    return false;
  }
  return Parser(std::move(lines), std::move(bad), root).run(error, skipped);
}

// The result is UTF-8 without a byte-order mark and with plain line feeds, which decodeLines
// accepts. A root with no values and no subkeys gives just the header and a blank line.
std::string formatRegistryText(const RegistryKey& root)
{
  std::string out = toUtf8(kHeader) + "\n\n";
  writeKey(root, toUtf8(kRootName), true, out);
  return out;
}
