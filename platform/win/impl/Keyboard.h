#pragma once
// Key names and characters. Private to platform/win.

#include <optional>
#include <string>

#include "win/windef.h"

namespace win::detail {

struct KeyStroke {
  UINT key = 0;
  bool shift = false;
};

// The virtual key of a name such as "Enter", "PageDown", "F4" or "A" (any case).
std::optional<UINT> virtualKeyNamed(const std::string& name);
// What a key types, 0 for none.
wchar_t characterOf(UINT key, bool shift, bool control);
// The key (and Shift) that types a character; nothing for characters of no key.
std::optional<KeyStroke> keyForCharacter(wchar_t c);

// Keys whose press types a character without a key of its own.
inline constexpr UINT VK_PACKET = 0xE7;

}  // namespace win::detail
