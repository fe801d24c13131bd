#pragma once
// Where the maker's pages and support mail live. The reserved .example domain: no real site is
// ever opened from a build of this repository.

inline constexpr const wchar_t* kMakerSite = L"https://www.norvo.example/";
inline constexpr const wchar_t* kSupportMail = L"support@norvo.example";
