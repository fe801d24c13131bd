/*
 * Compares strings without regard to case and turns a colour name into its index, trying the fixed
 * names first and then the numbered form.
 */
#include "toolbar/palettes/PaletteTables.h"

#include <cwchar>
#include <cwctype>
#include <string>

namespace {

constexpr const wchar_t* kNamedColors[] = {L"Red", L"Yellow", L"Green", L"Cyan", L"Blue", L"Magenta", L"White"};
constexpr const wchar_t* kNumberedPrefix = L"Color ";
constexpr int kLargestIndex = 256;

}  // namespace

bool EqualIgnoringCase(const wchar_t* a, const wchar_t* b)
{
  for (; *a != L'\0' && *b != L'\0'; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b))
      return false;
  // At least one string has ended here, so they are equal only if both have: "Red" against "Reds"
  // compares the terminator with 's'.
  return *a == *b;
}

int ColorIndexOfName(const wchar_t* name)
{
  if (name == nullptr)
    return -1;
  for (int i = 0; i < static_cast<int>(std::size(kNamedColors)); ++i)
    if (EqualIgnoringCase(name, kNamedColors[i]))
      return i + 1;
  const std::size_t prefix = std::wcslen(kNumberedPrefix);
  // Unlike the fixed names, the prefix must match in case.
  if (std::wcsncmp(name, kNumberedPrefix, prefix) != 0)
    return -1;
  const wchar_t* digits = name + prefix;
  if (*digits == L'\0')
    return -1;
  int index = 0;
  for (const wchar_t* d = digits; *d != L'\0'; ++d) {
    if (!std::iswdigit(*d))
      return -1;
    index = index * 10 + (*d - L'0');
    // Checking after each digit stops long numbers early: from 256, another ASCII digit gives at
    // most 2569, far from overflow.
    if (index > kLargestIndex)
      return -1;
  }
  return index;
}
