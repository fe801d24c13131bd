#include "rx/wformat.h"

#include <cwchar>
#include <vector>

namespace {

// %s -> %ls and %c -> %lc unless a size is given; %S and %C name narrow arguments.
std::wstring translate(const wchar_t* format)
{
  std::wstring out;
  for (const wchar_t* p = format; *p != L'\0'; ++p) {
    out += *p;
    if (*p != L'%')
      continue;
    ++p;
    if (*p == L'%') {
      out += *p;
      continue;
    }
    bool sized = false;
    while (*p != L'\0' && std::wcschr(L"-+ #0123456789.*hlLqjzt", *p) != nullptr) {
      if (std::wcschr(L"hlLqjzt", *p) != nullptr)
        sized = true;
      out += *p++;
    }
    if (*p == L'\0')
      break;
    if (!sized && (*p == L's' || *p == L'c'))
      out += L'l';
    if (*p == L'S' || *p == L'C')
      out += static_cast<wchar_t>(*p == L'S' ? L's' : L'c');
    else
      out += *p;
  }
  return out;
}

}  // namespace

std::wstring vformatWide(const wchar_t* format, va_list args)
{
  if (format == nullptr)
    return {};
  std::wstring fmt = translate(format);
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vswprintf(buffer.data(), buffer.size(), fmt.c_str(), copy);
    va_end(copy);
    if (n >= 0 && static_cast<std::size_t>(n) < buffer.size())
      return std::wstring(buffer.data(), static_cast<std::size_t>(n));
    if (buffer.size() > (1u << 24))
      return {};
    buffer.resize(buffer.size() * 4);
  }
}

std::wstring formatWide(const wchar_t* format, ...)
{
  va_list args;
  va_start(args, format);
  std::wstring text = vformatWide(format, args);
  va_end(args);
  return text;
}
