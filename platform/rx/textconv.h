#pragma once
// Conversions between the interface's wide text and UTF-8 (files, terminal, libraries).

#include <string>
#include <string_view>

std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view text);
