// Menu handles and their items.

#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>

#include "res/resources.h"
#include "win/WindowSystemTestApi.h"
#include "win/menus/MenuData.h"

namespace win::menus {

namespace {

// Keeps each menu as a record in one process-wide table, keyed by a handle that is a made-up
// number rather than an address. Calls that touch a single item look it up through findItem and
// then read or change the record in place. A parent refers to a sub-menu by its handle only: the
// table owns both, and DestroyMenu follows the handles downwards. The table is allocated once and
// never freed, so it still exists while other static objects are being destroyed at exit.
std::map<HMENU, std::unique_ptr<Menu>>& menus()
{
  static auto* table = new std::map<HMENU, std::unique_ptr<Menu>>;
  return *table;
}

// Handles run 0x20010, 0x20014, 0x20018 and are not reused after DestroyMenu, so a stale one finds
// no entry.
HMENU makeMenu(bool popup)
{
  static std::uintptr_t next = 0x20010;
  auto handle = reinterpret_cast<HMENU>(next);
  next += 4;
  auto menu = std::make_unique<Menu>();
  menu->popup = popup;
  menus()[handle] = std::move(menu);
  return handle;
}

// The item a caller means: by position, or by command anywhere in the menu and its sub-menus.
MenuItem* findItem(HMENU handle, UINT item, UINT flags, HMENU* owner = nullptr, std::size_t* index = nullptr)
{
  Menu* menu = menuOf(handle);
  if (menu == nullptr)
    return nullptr;
  // A position counts only within this menu. The owner and index outputs are written only when an
  // item is found.
  if (flags & MF_BYPOSITION) {
    if (item >= menu->items.size())
      return nullptr;
    if (owner != nullptr)
      *owner = handle;
    if (index != nullptr)
      *index = item;
    return &menu->items[item];
  }
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    MenuItem& candidate = menu->items[i];
    // The search goes depth first and the first match wins. An item that opens a sub-menu is never
    // itself the answer to a command search.
    if (candidate.subMenu != nullptr) {
      if (MenuItem* inner = findItem(candidate.subMenu, item, flags, owner, index))
        return inner;
      continue;
    }
    // Separators are passed over, so that looking for command 0 does not stop at one appended with
    // id 0.
    if (!candidate.separator() && candidate.id == item) {
      if (owner != nullptr)
        *owner = handle;
      if (index != nullptr)
        *index = i;
      return &candidate;
    }
  }
  return nullptr;
}

MenuItem makeItem(UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text)
{
  MenuItem item;
  // MF_BYPOSITION says how to look an item up and is no part of its state.
  item.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP)
    item.subMenu = reinterpret_cast<HMENU>(idOrSubMenu);
  else
    item.id = static_cast<UINT>(idOrSubMenu);
  // For these kinds the text argument need not point to a string, so it must not be read as one.
  if (text != nullptr && !(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)))
    item.text = text;
  return item;
}

HMENU build(const std::vector<res::MenuItem>& items, bool popup)
{
  HMENU handle = makeMenu(popup);
  for (const res::MenuItem& source : items) {
    if (source.flags & res::kMenuPopup) {
      // The sub-menu is complete before its handle is attached to the parent.
      HMENU sub = build(source.children, true);
      AppendMenuW(handle, MF_POPUP | (source.flags & (MF_GRAYED | MF_CHECKED)), reinterpret_cast<UINT_PTR>(sub),
                  source.text.c_str());
    } else {
      // Template bits are used directly as MF_ bits. The mask keeps out MF_BITMAP and
      // MF_OWNERDRAW, which would make makeItem drop the text.
      AppendMenuW(handle, source.flags & (MF_GRAYED | MF_CHECKED | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK),
                  source.id, source.text.c_str());
    }
  }
  return handle;
}

}  // namespace

// The pointer is borrowed. It stays valid while other menus come and go, until this one is
// destroyed.
Menu* menuOf(HMENU menu)
{
  auto it = menus().find(menu);
  return it == menus().end() ? nullptr : it->second.get();
}

// Drops the mnemonic marks and everything from the tab on: "&Save\tCtrl+S" gives "Save", "A && B"
// gives "A & B", and a lone '&' at the end is kept.
std::wstring plainText(const std::wstring& text)
{
  std::wstring plain;
  for (std::size_t i = 0; i < text.size() && text[i] != L'\t'; ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) {
      ++i;
      // The loop condition has not seen this character, as the '&' before it was just skipped.
      if (text[i] == L'\t')
        break;
    }
    plain += text[i];
  }
  return plain;
}

}  // namespace win::menus

using namespace win::menus;

HMENU CreateMenu() { return makeMenu(false); }
HMENU CreatePopupMenu() { return makeMenu(true); }
BOOL IsMenu(HMENU menu) { return menuOf(menu) != nullptr; }
std::size_t LiveMenuCount() { return menus().size(); }

BOOL DestroyMenu(HMENU handle)
{
  auto it = menus().find(handle);
  if (it == menus().end())
    return FALSE;
  // Leaving the table before the walk ends the recursion if a sub-menu leads back here, because
  // the second lookup fails.
  std::unique_ptr<Menu> menu = std::move(it->second);
  menus().erase(it);
  for (const MenuItem& item : menu->items)
    if (item.subMenu != nullptr)
      DestroyMenu(item.subMenu);
  return TRUE;
}

HMENU LoadMenuW(HINSTANCE module, LPCWSTR name)
{
  std::optional<res::MenuTemplate> loaded = LoadMenuTemplate(module, name);
  return loaded ? build(loaded->items, false) : nullptr;
}

BOOL AppendMenuW(HMENU handle, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text)
{
  Menu* menu = menuOf(handle);
  if (menu == nullptr)
    return FALSE;
  menu->items.push_back(makeItem(flags, idOrSubMenu, text));
  return TRUE;
}

BOOL RemoveMenu(HMENU handle, UINT position, UINT flags)
{
  HMENU owner = nullptr;
  std::size_t index = 0;
  if (findItem(handle, position, flags, &owner, &index) == nullptr)
    return FALSE;
  // A command may sit in a nested sub-menu, so the erase goes to the menu that holds it. A removed
  // item's sub-menu stays alive.
  Menu* menu = menuOf(owner);
  menu->items.erase(menu->items.begin() + static_cast<std::ptrdiff_t>(index));
  return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags)
{
  MenuItem* item = findItem(handle, position, flags);
  if (item == nullptr)
    return FALSE;
  // Read before RemoveMenu, whose erase invalidates the item pointer.
  HMENU sub = item->subMenu;
  RemoveMenu(handle, position, flags);
  if (sub != nullptr)
    DestroyMenu(sub);
  return TRUE;
}

int GetMenuItemCount(HMENU handle)
{
  Menu* menu = menuOf(handle);
  return menu == nullptr ? -1 : static_cast<int>(menu->items.size());
}

UINT GetMenuItemID(HMENU handle, int position)
{
  MenuItem* item = position < 0 ? nullptr : findItem(handle, static_cast<UINT>(position), MF_BYPOSITION);
  if (item == nullptr || item->subMenu != nullptr)
    return static_cast<UINT>(-1);
  return item->id;
}

HMENU GetSubMenu(HMENU handle, int position)
{
  MenuItem* item = position < 0 ? nullptr : findItem(handle, static_cast<UINT>(position), MF_BYPOSITION);
  return item == nullptr ? nullptr : item->subMenu;
}

int GetMenuStringW(HMENU handle, UINT position, LPWSTR buffer, int size, UINT flags)
{
  MenuItem* item = findItem(handle, position, flags);
  if (item == nullptr)
    return 0;
  if (buffer == nullptr || size <= 0)
    return static_cast<int>(item->text.size());
  // One place is kept for the terminator: "Open" with size 3 stores "Op" and returns 2.
  int n = std::min(static_cast<int>(item->text.size()), size - 1);
  std::wmemcpy(buffer, item->text.c_str(), static_cast<std::size_t>(n));
  buffer[n] = L'\0';
  return n;
}

UINT GetMenuState(HMENU handle, UINT position, UINT flags)
{
  MenuItem* item = findItem(handle, position, flags);
  if (item == nullptr)
    return static_cast<UINT>(-1);
  // The item count goes above the low byte: three items and no other flags give 0x310.
  if (item->subMenu != nullptr)
    return (item->flags & 0xFF) | MF_POPUP | (static_cast<UINT>(GetMenuItemCount(item->subMenu)) << 8);
  return item->flags;
}

DWORD CheckMenuItem(HMENU handle, UINT position, UINT check)
{
  MenuItem* item = findItem(handle, position, check);
  if (item == nullptr)
    return static_cast<DWORD>(-1);
  // The one argument carries both the lookup mode and the new mark, and the old mark is returned.
  DWORD previous = item->flags & MF_CHECKED;
  item->flags = (item->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU handle, UINT position, UINT enable)
{
  MenuItem* item = findItem(handle, position, enable);
  if (item == nullptr)
    return -1;
  BOOL previous = static_cast<BOOL>(item->flags & (MF_GRAYED | MF_DISABLED));
  item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

BOOL SetMenuItemBitmaps(HMENU handle, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked)
{
  MenuItem* item = findItem(handle, position, flags);
  if (item == nullptr)
    return FALSE;
  item->unchecked = unchecked;
  item->checked = checked;
  return TRUE;
}
