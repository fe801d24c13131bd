#pragma once
// printf-style formatting of wide text with the desktop's meaning of %s and %c in wide
// functions (a wide string and a wide character), so formats read the same on every system.

#include <cstdarg>
#include <string>

std::wstring formatWide(const wchar_t* format, ...);
std::wstring vformatWide(const wchar_t* format, va_list args);
