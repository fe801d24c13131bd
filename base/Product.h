#pragma once
// The product's own names and numbers, in one place for every folder of the plug-in.

// The version the About box and the version check show.
inline constexpr const wchar_t* kGrivetVersion = L"2.4.1.0";

// Settings live under this key of the current user's software settings, in these sections.
inline constexpr const wchar_t* kSettingsKey = L"Norvo\\Norvo2007";
inline constexpr const wchar_t* kGrivetSection = L"Grivet";  // template database, update server
inline constexpr const wchar_t* kToolbarSection = L"Grivet\\ToolBar";

// Where the maker's pages and support mail live. The reserved .example domain: no real site is
// ever opened from a build of this repository.
inline constexpr const wchar_t* kMakerSite = L"https://www.norvo.example/";
inline constexpr const wchar_t* kSupportMail = L"support@norvo.example";
