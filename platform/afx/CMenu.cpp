/*
 * Creates, loads, queries and shows menus through an owned handle, and keeps a table of temporary
 * objects for menus owned elsewhere. Temporaries are cleared out on the next FromHandle call after
 * their menu has gone, so such a pointer should not be kept.
 */
#include "afx/CMenu.h"

#include <map>
#include <memory>

namespace {

std::map<HMENU, std::unique_ptr<CMenu>>& temporaries()
{
  // Not freed, so at exit no temporary destroys a menu that belongs to someone else.
  static auto* table = new std::map<HMENU, std::unique_ptr<CMenu>>;
  return *table;
}

}  // namespace

CMenu::~CMenu()
{
  if (m_hMenu != nullptr)
    ::DestroyMenu(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU menu)
{
  auto& table = temporaries();
  // Objects over menus that are gone are let go.
  for (auto it = table.begin(); it != table.end();) {
    if (::IsMenu(it->first)) {
      ++it;
      continue;
    }
    // Detached first, or the destructor would call DestroyMenu on a value that is no longer a
    // menu.
    it->second->Detach();
    it = table.erase(it);
  }
  if (menu == nullptr || !::IsMenu(menu))
    return nullptr;
  // Indexing adds an empty slot for a new menu; later calls find it filled and return the same
  // object.
  std::unique_ptr<CMenu>& slot = table[menu];
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->m_hMenu = menu;
  }
  return slot.get();
}

BOOL CMenu::Attach(HMENU menu)
{
  if (m_hMenu != nullptr || menu == nullptr)
    return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach()
{
  HMENU menu = m_hMenu;
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
// Checked before loading, so no menu is loaded that Attach would then refuse.
BOOL CMenu::LoadMenu(LPCTSTR name) { return m_hMenu == nullptr && Attach(::LoadMenuW(nullptr, name)); }

BOOL CMenu::DestroyMenu()
{
  if (m_hMenu == nullptr)
    return FALSE;
  return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT item, std::wstring& text, UINT flags) const
{
  // The first call only measures. For "Open" it gives 4, the buffer gets 5 with the terminator,
  // and the text is cut back to 4. A failure gives 0 and empty text.
  int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
  text.assign(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetMenuStringW(m_hMenu, item, text.data(), length + 1, flags)));
  return static_cast<int>(text.size());
}

BOOL CMenu::SetMenuItemBitmaps(UINT position, UINT flags, const CBitmap* unchecked, const CBitmap* checked)
{
  // A null bitmap becomes a null handle, which Windows takes as no picture for that state.
  auto handle = [](const CBitmap* b) { return b != nullptr ? static_cast<HBITMAP>(b->m_hObject) : nullptr; };
  return ::SetMenuItemBitmaps(m_hMenu, position, flags, handle(unchecked), handle(checked));
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT) const
{
  return ::TrackPopupMenuEx(m_hMenu, flags, x, y, owner != nullptr ? owner->m_hWnd : nullptr, nullptr);
}

BOOL CMenu::TrackPopupMenuEx(UINT flags, int x, int y, CWnd* owner, LPTPMPARAMS params) const
{
  return ::TrackPopupMenuEx(m_hMenu, flags, x, y, owner != nullptr ? owner->m_hWnd : nullptr, params);
}
