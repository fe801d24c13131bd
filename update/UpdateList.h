#pragma once
// The update list: which of its lines name a version of Grivet, and which version is the latest.
// Pure functions of text, so that whatever a server sends can be tried on them directly.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The key a version line begins with, in lower case.
inline constexpr std::wstring_view kUpdateListKey = L"grivet:";

// The version a line of the list publishes: the line is read in lower case, and only a line that
// begins with the key counts; the version is the rest of it without blanks at either end. Text
// no person could read as a version (control characters, undecodable bytes, more than
// kMaxVersionLength characters) is no version.
std::optional<std::wstring> VersionOfLine(std::wstring_view line);
inline constexpr std::size_t kMaxVersionLength = 64;

// Compares two versions: components separated by dots, each the number its leading digits
// spell (0 without any); a trailing empty component does not count. The version with more
// components is greater whatever their values; otherwise the first component that differs
// decides. Negative, zero or positive as a is less than, equal to or greater than b.
int CompareVersions(const std::wstring& a, const std::wstring& b);

// The first version, replaced by every later one that compares greater; empty for none.
std::wstring LatestVersion(const std::vector<std::wstring>& versions);
