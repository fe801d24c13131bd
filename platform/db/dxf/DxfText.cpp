/*
 * Turns values between the form they have in a drawing file and UTF-8. The two scans tell whether
 * the copying conversion would change anything, so each must look for every character its partner
 * changes. Decoding undoes caret escapes first, in either encoding, then maps bytes by code page
 * or reads UTF-8 sequences; encoding adds only the caret escapes. Nothing is shared between calls.
 */
#include "db/dxf/DxfText.h"

#include <cstdint>
#include <cstring>

namespace dxf {

namespace {

// Windows-1252 bytes 0x80..0x9F; the others are Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t kReplacement = 0xFFFD;

int hexDigit(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Reads one UTF-8 character at `i`; an invalid sequence gives U+FFFD for its first byte.
char32_t nextUtf8(std::string_view s, std::size_t& i)
{
  unsigned char b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  int extra = b >= 0xF0 && b <= 0xF4 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  // The last continuation byte sits at i + extra, so a sequence cut off by the end of the value
  // stops here, before anything past it is read.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three further
  // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t c = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((cont & 0xC0) != 0x80) {
      // Only the lead byte is passed over, so a plain character after a broken sequence is still
      // read.
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (cont & 0x3F);
  }
  bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

}  // namespace

bool needsDecoding(std::string_view raw, Encoding encoding)
{
  // Eight bytes at a time: most values are plain ASCII, and long ones (the hex of binary
  // chunks) are common. A word holds byte b when word ^ (b in every byte) has a zero byte.
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  auto holds = [](std::uint64_t word, unsigned char b) {
    std::uint64_t x = word ^ (kOnes * b);
    return ((x - kOnes) & ~x & kHighs) != 0;
  };
  const bool backslash = encoding == Encoding::Windows1252;
  std::size_t i = 0;
  for (; i + 8 <= raw.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, raw.data() + i, sizeof word);
    if ((word & kHighs) != 0 || holds(word, '^') || (backslash && holds(word, '\\')))
      return true;
  }
  for (; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '^' || static_cast<unsigned char>(c) >= 0x80 || (c == '\\' && backslash))
      return true;
  }
  return false;
}

std::string decodeValue(std::string_view raw, Encoding encoding)
{
  std::string out;
  out.reserve(raw.size());
  std::size_t i = 0;
  while (i < raw.size()) {
    char c = raw[i];
    if (c == '^' && i + 1 < raw.size()) {
      char next = raw[i + 1];
      if (next == ' ') {
        out += '^';
        i += 2;
        continue;
      }
      // '@' to '_' stand for the codes 0 to 31: "^J" is 0x4A - 0x40 = 10. A caret before anything
      // else, or at the end, stays as it is.
      if (next >= '@' && next <= '_') {
        out += static_cast<char>(next - '@');
        i += 2;
        continue;
      }
    }
    if (encoding == Encoding::Windows1252) {
      // All four hex digits must be there; otherwise the backslash is kept as text.
      if (c == '\\' && raw.substr(i, 3) == "\\U+" && i + 7 <= raw.size()) {
        char32_t code = 0;
        bool ok = true;
        for (std::size_t k = i + 3; k < i + 7 && ok; ++k) {
          int d = hexDigit(raw[k]);
          ok = d >= 0;
          code = code * 16 + static_cast<char32_t>(d < 0 ? 0 : d);
        }
        if (ok) {
          ::appendUtf8(out, code);
          i += 7;
          continue;
        }
      }
      unsigned char b = static_cast<unsigned char>(c);
      if (b >= 0x80 && b < 0xA0)
        ::appendUtf8(out, kWindows1252High[b - 0x80]);
      else
        ::appendUtf8(out, b);
      ++i;
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
      ++i;
      continue;
    }
    ::appendUtf8(out, nextUtf8(raw, i));
  }
  return out;
}

bool needsEncoding(std::string_view utf8)
{
  // The cast matters where char is signed: bytes of multi-byte characters would be negative and
  // count as below 32.
  for (char c : utf8)
    if (static_cast<unsigned char>(c) < 32 || c == '^')
      return true;
  return false;
}

std::string encodeValue(std::string_view utf8)
{
  std::string out;
  out.reserve(utf8.size() + 8);
  for (char c : utf8) {
    if (c == '^') {
      // Without its own escape, a caret followed by J in the text would read back as a line break.
      out += "^ ";
    } else if (static_cast<unsigned char>(c) < 32) {
      out += '^';
      out += static_cast<char>(c + '@');
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace dxf
