/*
 * Picks version strings out of update list lines and ranks them. VersionOfLine filters and
 * normalises one line at a time; LatestVersion scans the collected results with CompareVersions,
 * which splits at dots and compares components as digit strings. No state is kept between calls.
 */
#include "update/UpdateList.h"

#include <algorithm>

#include "rx/textconv.h"
#include "table/CUtiCommonFunc.h"

namespace {

wchar_t lowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Control characters and the mark of bytes that were not text: what a server's junk is made of.
bool readable(wchar_t c) { return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != L'\uFFFD'; }

// The component's leading digits without leading zeros: its value, of any size, as text.
std::wstring_view numberOf(std::wstring_view component)
{
  // Digits stay text, so a long component cannot overflow an integer. "007b" gives "7"; "0" and
  // "beta" both give an empty view and so compare equal.
  std::size_t digits = 0;
  while (digits < component.size() && component[digits] >= L'0' && component[digits] <= L'9')
    ++digits;
  std::wstring_view number = component.substr(0, digits);
  while (!number.empty() && number.front() == L'0')
    number.remove_prefix(1);
  return number;
}

int compareNumbers(std::wstring_view a, std::wstring_view b)
{
  std::wstring_view x = numberOf(a), y = numberOf(b);
  // With leading zeros gone, the longer number is the larger: "10" beats "9". Only at equal length
  // does text order match numeric order.
  if (x.size() != y.size())
    return x.size() < y.size() ? -1 : 1;
  int order = x.compare(y);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

std::optional<std::wstring> VersionOfLine(std::wstring_view line)
{
  if (line.size() < kUpdateListKey.size())
    return std::nullopt;
  // The length test above keeps line[i] in range. Only the line's side is lowered, so the key
  // itself must stay lower case.
  for (std::size_t i = 0; i < kUpdateListKey.size(); ++i)
    if (lowerAscii(line[i]) != kUpdateListKey[i])
      return std::nullopt;
  std::wstring version = trimmed(line.substr(kUpdateListKey.size()));
  if (version.size() > kMaxVersionLength || !std::all_of(version.begin(), version.end(), readable))
    return std::nullopt;
  std::transform(version.begin(), version.end(), version.begin(), lowerAscii);
  return version;
}

int CompareVersions(const std::wstring& a, const std::wstring& b)
{
  std::vector<std::wstring> x, y;
  CUtiCommonFunc::SplitText(a, L'.', x);
  CUtiCommonFunc::SplitText(b, L'.', y);
  if (x.size() != y.size())
    return x.size() < y.size() ? -1 : 1;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (int order = compareNumbers(x[i], y[i]); order != 0)
      return order;
  return 0;
}

std::wstring LatestVersion(const std::vector<std::wstring>& versions)
{
  if (versions.empty())
    return {};
  std::wstring latest = versions.front();
  // The strict comparison keeps the earlier spelling on a tie: of "2.0" and "2.00", the first
  // listed stays.
  for (const std::wstring& version : versions)
    if (CompareVersions(version, latest) > 0)
      latest = version;
  return latest;
}
