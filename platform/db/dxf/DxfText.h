#pragma once
// Text in drawing files. Files of the 2007 generation on are UTF-8; older ones use a code page
// (Windows-1252 here) with \U+XXXX for other characters. In every generation a control
// character is written as a caret and a letter ("^J" a line break) and a caret itself as
// "^ ", so that no value ever spans lines.

#include <string>
#include <string_view>

#include "rx/textconv.h"

namespace dxf {

enum class Encoding { Utf8, Windows1252 };

// A value as the file has it, turned into UTF-8 with the escapes undone.
std::string decodeValue(std::string_view raw, Encoding encoding);
// Whether a value needs decodeValue at all (it holds a caret, a backslash or a byte above 127).
bool needsDecoding(std::string_view raw, Encoding encoding);
// UTF-8 text with control characters and carets escaped, ready for a value line.
std::string encodeValue(std::string_view utf8);
bool needsEncoding(std::string_view utf8);


}  // namespace dxf
