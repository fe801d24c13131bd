#pragma once
// Names of records and dictionary entries: compared without regard to case.

#include <string>
#include <string_view>

namespace dbinternal {

std::wstring upperName(std::wstring_view name);
bool sameName(std::wstring_view a, std::wstring_view b);
// A record name: not empty, at most 255 characters, none of the characters that files and
// commands reserve, no blank at either end. Control characters and line breaks are allowed:
// files write them escaped. A leading '*' is allowed only where asked for
// (anonymous and layout blocks).
bool isValidSymbolName(std::wstring_view name, bool allowLeadingStar);
// "*Model_Space", "*Paper_Space", "*Paper_Space0"...
bool isLayoutBlockName(std::wstring_view name);

}  // namespace dbinternal
