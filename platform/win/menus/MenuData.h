#pragma once
// The records behind menu handles. Private to platform/win.

#include <string>
#include <vector>

#include "win/winmenu.h"

namespace win::menus {

struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  HMENU subMenu = nullptr;
  std::wstring text;  // "&File\tCtrl+F": the mnemonic marked, the shortcut after a tab
  HBITMAP unchecked = nullptr;
  HBITMAP checked = nullptr;
  bool separator() const { return (flags & MF_SEPARATOR) != 0; }
  bool grayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu {
  std::vector<MenuItem> items;
  bool popup = true;
};

// The menu's record, or null for a handle that is no live menu.
Menu* menuOf(HMENU menu);
// The text a person reads: without the mnemonic marks and the shortcut.
std::wstring plainText(const std::wstring& text);

}  // namespace win::menus
