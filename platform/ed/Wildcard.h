#pragma once
// The editor's wildcard patterns, as selection filters use them for names: '*' any run of
// characters, '?' any one, '#' a digit, '@' a letter, '`' takes the next character as it is;
// letters match in either case. A comma separates patterns, and a leading '~' negates one.

#include <string>

// Whether the text matches one of the patterns. Time grows with the lengths of the text and
// the patterns, never with the number of ways a pattern could be laid on the text.
bool wildcardMatch(const std::wstring& patterns, const std::wstring& text);
