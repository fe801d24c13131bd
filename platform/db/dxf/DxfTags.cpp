/*
 * Splits DXF text into tags, reads their values and writes tags back as text. tokenize() pairs a
 * line holding the group code with the line holding its value and stores views, so the caller's
 * text must outlive the tags. The parse functions trim a value and report a bad one by returning
 * false, while kindOf() tells which sort of value a code carries. On the way out, TagWriter
 * appends a code line and a value line per tag to one buffer.
 */
#include "db/dxf/DxfTags.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "db/dxf/DxfText.h"

namespace dxf {

namespace {

// Narrows the view without copying. A carriage return is dropped only at the end, where a line end
// can leave one.
std::string_view trimmed(std::string_view v)
{
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
    v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r'))
    v.remove_suffix(1);
  return v;
}

// One line from `pos`: its text without the line end, and where the next line starts. Lines
// end at `lineEnd` ('\n', with or without '\r' before it, or '\r' alone).
bool nextLine(std::string_view text, std::size_t& pos, std::string_view& line, char lineEnd)
{
  if (pos >= text.size())
    return false;
  // For "10\r\n" the line found is three characters long, loses its '\r' to become "10", and `pos`
  // moves on by four. A last line without a line end runs to the end of the text.
  const char* start = text.data() + pos;
  const void* end = std::memchr(start, lineEnd, text.size() - pos);
  std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - start) : text.size() - pos;
  pos += length + (end ? 1 : 0);
  if (length > 0 && start[length - 1] == '\r')
    --length;
  line = std::string_view(start, length);
  return true;
}

// Group codes are small numbers: a fast path without from_chars.
bool parseCode(std::string_view line, int& code)
{
  line = trimmed(line);
  // Six characters at most keep the sum below one million, so it cannot overflow. The range check
  // at the end then rejects numbers such as 5000.
  if (line.empty() || line.size() > 6)
    return false;
  bool negative = line.front() == '-';
  if (negative)
    line.remove_prefix(1);
  if (line.empty())
    return false;
  int value = 0;
  for (char c : line) {
    if (c < '0' || c > '9')
      return false;
    value = value * 10 + (c - '0');
  }
  code = negative ? -value : value;
  return code >= -5 && code <= 1071;  // the codes files have
}

// The line end of a file: '\r' alone when its first line ends so (old Mac files), else '\n'.
char lineEndOf(std::string_view text)
{
  // The first line decides for the whole file. A '\r' followed by '\n' is an ordinary Windows line
  // end and counts as '\n'.
  std::size_t first = text.find_first_of("\r\n");
  return first != std::string_view::npos && text[first] == '\r' && (first + 1 == text.size() || text[first + 1] != '\n')
             ? '\r'
             : '\n';
}

}  // namespace

bool tokenize(std::string_view text, std::vector<Tag>& tags, ReadError& error)
{
  tags.clear();
  // Twelve bytes per tag is only an estimate that saves regrowing: 1.2 million bytes reserve
  // 100,000 tags, and more still fit.
  tags.reserve(text.size() / 12);
  std::size_t pos = 0;
  // A UTF-8 byte order mark would make the first group code unreadable, so it is skipped.
  if (text.substr(0, 3) == "\xEF\xBB\xBF")
    pos = 3;
  // The line of the current group code: 1, 3, 5 and so on. Both errors name this line, even when
  // it is the value that is missing.
  std::size_t line = 1;
  std::string_view codeLine, value;
  char lineEnd = lineEndOf(text);
  while (nextLine(text, pos, codeLine, lineEnd)) {
    if (trimmed(codeLine).empty() && pos >= text.size())
      break;  // a blank line at the very end
    int code = 0;
    if (!parseCode(codeLine, code)) {
      error = {"a group code is not a number", line};
      return false;
    }
    if (!nextLine(text, pos, value, lineEnd)) {
      error = {"the file ends inside a tag", line};
      return false;
    }
    line += 2;
    // Comments (999) are dropped, but their two lines are counted, so later line numbers stay
    // right.
    if (code != 999)
      tags.push_back({code, value});
    if (code == 0 && trimmed(value) == "EOF")
      break;  // whatever follows the end is no part of the drawing
  }
  return true;
}

std::size_t lineOf(std::string_view text, std::string_view value)
{
  // A view that does not point into the text has no line, which callers see as 0.
  if (value.data() < text.data() || value.data() > text.data() + text.size())
    return 0;
  auto upTo = static_cast<std::size_t>(value.data() - text.data());
  return static_cast<std::size_t>(std::count(text.data(), text.data() + upTo, lineEndOf(text))) + 1;
}

bool parseInt(std::string_view value, long long& out)
{
  value = trimmed(value);
  if (!value.empty() && value.front() == '+')
    value.remove_prefix(1);
  // from_chars takes no leading plus sign, hence the step above. The whole value must be used up:
  // "12x" returns false although `out` already holds 12, so callers must not use `out` after a
  // failure.
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
  return ec == std::errc() && end == value.data() + value.size() && !value.empty();
}

bool parseReal(std::string_view value, double& out)
{
  value = trimmed(value);
  if (!value.empty() && value.front() == '+')
    value.remove_prefix(1);
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
  // from_chars also accepts "inf" and "nan", which are turned down here because no coordinate or
  // size can use them.
  return ec == std::errc() && end == value.data() + value.size() && !value.empty() && std::isfinite(out);
}

bool parseHandle(std::string_view value, std::uint64_t& out)
{
  value = trimmed(value);
  // Sixteen hexadecimal digits just fill 64 bits, so a longer value is refused at once. "2F" gives
  // 47, and "0" is accepted as zero.
  if (value.empty() || value.size() > 16)
    return false;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out, 16);
  return ec == std::errc() && end == value.data() + value.size();
}

ValueKind kindOf(int code)
{
  // The tests climb through the codes and many give only an upper bound, so their order matters:
  // 330 is a reference because it has passed the test for 320 and is below 370.
  if (code < 0)
    return ValueKind::Integer;
  if (code <= 9)
    return code == 5 ? ValueKind::Reference : ValueKind::String;
  if (code < 60)
    return ValueKind::Real;
  if (code < 100)
    return ValueKind::Integer;
  if (code <= 102)
    return ValueKind::String;
  if (code == 105)
    return ValueKind::Reference;
  if (code >= 110 && code < 160)
    return ValueKind::Real;
  if (code >= 160 && code < 210)
    return ValueKind::Integer;
  if (code >= 210 && code < 240)
    return ValueKind::Real;
  if (code >= 240 && code < 300)
    return ValueKind::Integer;
  if (code < 310)
    return ValueKind::String;
  if (code < 320)
    return ValueKind::Binary;
  if (code < 370)
    return ValueKind::Reference;
  if (code < 390)
    return ValueKind::Integer;
  if (code < 400)
    return ValueKind::Reference;
  if (code < 410)
    return ValueKind::Integer;
  if (code < 420)
    return ValueKind::String;
  if (code < 430)
    return ValueKind::Integer;
  if (code < 440)
    return ValueKind::String;
  if (code < 460)
    return ValueKind::Integer;
  if (code < 470)
    return ValueKind::Real;
  if (code < 480)
    return ValueKind::String;
  if (code < 482)
    return ValueKind::Reference;
  if (code == 999)
    return ValueKind::String;
  if (code >= 1000 && code <= 1009)
    return code == 1004 ? ValueKind::Binary : code == 1005 ? ValueKind::Reference : ValueKind::String;
  if (code >= 1010 && code < 1060)
    return ValueKind::Real;
  return ValueKind::Integer;
}

// ---- Writing --------------------------------------------------------------------------------

std::string formatReal(double value)
{
  // The format has no way to write infinity or NaN, so they become 0.
  if (!std::isfinite(value))
    value = 0;
  char buffer[40];
  // Gives the shortest digits that read back as the same double. A whole number gets a decimal
  // part, so 5 becomes "5.0", while "1e+30" stays as it is.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  if (text.find_first_of(".eE") == std::string::npos)
    text += ".0";
  return text;
}

void writeFixedTags(TagWriter& out, std::initializer_list<FixedTag> tags)
{
  for (const FixedTag& tag : tags)
    out.raw(tag.code, tag.value);
}

void TagWriter::code(int code)
{
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, code);
  auto length = static_cast<std::size_t>(end - buffer);
  // Short codes are padded on the left to three characters, as is usual in DXF: 8 becomes "  8",
  // and 1071 is left alone.
  if (length < 3)
    m_out.append(3 - length, ' ');
  m_out.append(buffer, end);
  m_out += '\n';
}

void TagWriter::raw(int c, std::string_view value)
{
  // The value goes out unchanged, so it must hold no line break: one would shift the pairing of
  // codes and values for the rest of the file. Free text belongs in string().
  code(c);
  m_out.append(value);
  m_out += '\n';
}

void TagWriter::string(int c, std::string_view utf8)
{
  if (needsEncoding(utf8))
    raw(c, encodeValue(utf8));
  else
    raw(c, utf8);
}

void TagWriter::string(int c, std::wstring_view text) { string(c, toUtf8(text)); }

void TagWriter::integer(int c, long long value)
{
  code(c);
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  m_out.append(buffer, end);
  m_out += '\n';
}

void TagWriter::real(int c, double value) { raw(c, formatReal(value)); }

void TagWriter::point(int c, const AcGePoint3d& p)
{
  // The coordinates of one point lie ten codes apart: code 11 gives 11, 21 and 31.
  real(c, p.x);
  real(c + 10, p.y);
  real(c + 20, p.z);
}

void TagWriter::point2d(int c, double x, double y)
{
  real(c, x);
  real(c + 10, y);
}

void TagWriter::handle(int c, AcDbHandle h)
{
  code(c);
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, h.value(), 16);
  // to_chars writes lower-case digits, while DXF handles are customarily upper case: 47 comes out
  // as "2F".
  for (char* p = buffer; p != end; ++p)
    if (*p >= 'a' && *p <= 'f')
      *p = static_cast<char>(*p - 'a' + 'A');
  m_out.append(buffer, end);
  m_out += '\n';
}

}  // namespace dxf
