/*
 * Converts text between UTF-16 and either UTF-8 or a single-byte Windows-1252 page, following the
 * calling rules of the Windows functions of the same names. Both directions build the whole result
 * in a string first, then let copyOut apply the shared rules on buffer size. Flags are ignored,
 * and an unknown page, null text or negative buffer size returns 0.
 */
#include "win/stringapiset.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>

#include "rx/textconv.h"

namespace {

// Windows-1252 bytes 0x80..0x9F; the other bytes are Latin-1. 0 marks the five unused bytes.
constexpr wchar_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool knownPage(UINT page) { return page == CP_ACP || page == kAnsiCodePage || page == CP_UTF8; }

wchar_t fromAnsi(unsigned char b)
{
  // Unused bytes pass through with their own value: 0x81 becomes U+0081, while 0x80 becomes
  // U+20AC.
  if (b >= 0x80 && b < 0xA0)
    return kHigh[b - 0x80] != 0 ? kHigh[b - 0x80] : static_cast<wchar_t>(b);
  return static_cast<wchar_t>(b);
}

int toAnsi(wchar_t c)
{
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<int>(c);
  // The position in the table gives the byte: 0x201C stands at index 19, so it becomes 0x93.
  // Characters found nowhere return -1.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c && c != 0)
      return 0x80 + i;
  return -1;
}

template <class C>
int copyOut(const std::basic_string<C>& text, C* out, int outSize)
{
  auto n = static_cast<int>(text.size());
  // A size of 0 asks for the length needed, and out may then be null. A buffer that is too small
  // gets nothing, not a cut-off text.
  if (outSize == 0)
    return n;
  if (out == nullptr || outSize < n)
    return 0;
  std::copy(text.begin(), text.end(), out);
  return n;
}

}  // namespace

int MultiByteToWideChar(UINT page, DWORD, const char* text, int length, LPWSTR out, int outSize)
{
  if (text == nullptr || !knownPage(page) || outSize < 0)
    return 0;
  // A negative length means zero-terminated text, and the terminator is converted and counted:
  // "abc" gives 4.
  std::string_view in = length < 0 ? std::string_view(text, std::char_traits<char>::length(text) + 1)
                                   : std::string_view(text, static_cast<std::size_t>(length));
  std::wstring wide;
  if (page == CP_UTF8) {
    wide = fromUtf8(in);
  } else {
    for (char c : in)
      wide.push_back(fromAnsi(static_cast<unsigned char>(c)));
  }
  return copyOut(wide, out, outSize);
}

int WideCharToMultiByte(UINT page, DWORD, LPCWSTR text, int length, char* out, int outSize, const char* defaultChar,
                        BOOL* usedDefault)
{
  // Cleared before the checks, so the caller's flag is set even when the call fails.
  if (usedDefault != nullptr)
    *usedDefault = FALSE;
  if (text == nullptr || !knownPage(page) || outSize < 0)
    return 0;
  std::wstring_view in = length < 0 ? std::wstring_view(text, std::wcslen(text) + 1)
                                    : std::wstring_view(text, static_cast<std::size_t>(length));
  std::string bytes;
  if (page == CP_UTF8) {
    bytes = toUtf8(in);
  } else {
    for (wchar_t c : in) {
      int b = toAnsi(c);
      if (b < 0) {
        b = static_cast<unsigned char>(defaultChar != nullptr ? *defaultChar : '?');
        if (usedDefault != nullptr)
          *usedDefault = TRUE;
      }
      bytes.push_back(static_cast<char>(b));
    }
  }
  return copyOut(bytes, out, outSize);
}
