#pragma once
// Conversions between the interface's wide text and UTF-8 (files, terminal, libraries).

#include <string>
#include <string_view>

// Characters UTF-8 cannot hold (surrogates, values past U+10FFFF) become U+FFFD.
std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t c);

// Letter case for names that compare without regard to case (commands, variables, modules).
std::wstring toUpper(std::wstring text);
std::wstring toLower(std::wstring text);
bool equalsNoCase(std::wstring_view a, std::wstring_view b);
// The text without the blanks (spaces, tabs, line ends) at either end.
std::wstring trimmed(std::wstring_view text);
