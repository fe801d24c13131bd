/*
 * Keeps the toolbar's button records and the images added from bitmaps. Callers name a button by
 * command or by index, and both lead to an entry of m_buttons, whose address holds only until
 * buttons are inserted or deleted. Changes that can move buttons end in layout(), while a plain
 * change of state repaints one rectangle. The hot and tracked buttons are remembered by index, so
 * inserting or deleting resets them.
 */
#include "win/impl/ToolbarControl.h"

#include <algorithm>
#include <cstring>

namespace win::controls::toolbar {

// Searches from the front, so the first of several buttons sharing a command wins; -1 means none
// has it.
int Toolbar::indexOf(int command) const
{
  auto it = std::find_if(m_buttons.begin(), m_buttons.end(), [command](const Button& b) { return b.tb.idCommand == command; });
  return it == m_buttons.end() ? -1 : static_cast<int>(it - m_buttons.begin());
}

Button* Toolbar::byCommand(int command)
{
  int i = indexOf(command);
  return i < 0 ? nullptr : &m_buttons[static_cast<std::size_t>(i)];
}

// Expects a position no greater than the button count; the callers pass the count itself or clamp
// to it.
LRESULT Toolbar::insertButtons(std::size_t at, std::size_t count, LPARAM records)
{
  if (records == 0 || count == 0)
    return FALSE;
  // Ends a press in progress while its index still refers to the right button.
  cancelTracking();
  const auto* bytes = reinterpret_cast<const unsigned char*>(records);
  std::vector<Button> added(count);
  // The caller's records are spaced by the size it declared, not by ours: with 20 bytes each, the
  // third starts at byte 40. Fields beyond a shorter record keep their initial values.
  for (std::size_t i = 0; i < count; ++i)
    std::memcpy(&added[i].tb, bytes + i * m_structSize, m_structSize);
  m_buttons.insert(m_buttons.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
  m_hot = -1;
  layout();
  return TRUE;
}

LRESULT Toolbar::deleteButton(int index)
{
  if (!validIndex(index))
    return FALSE;
  cancelTracking();
  m_buttons.erase(m_buttons.begin() + index);
  m_hot = -1;
  layout();
  return TRUE;
}

// A hidden button fails like a bad index, and the caller's rectangle is left untouched.
LRESULT Toolbar::rectOf(int index, RECT* out) const
{
  if (!validIndex(index) || out == nullptr || isHidden(m_buttons[static_cast<std::size_t>(index)].tb))
    return FALSE;
  *out = m_buttons[static_cast<std::size_t>(index)].rect;
  return TRUE;
}

Button* Toolbar::byInfo(WPARAM key, DWORD mask)
{
  if (mask & TBIF_BYINDEX)
    return validIndex(static_cast<int>(key)) ? &m_buttons[key] : nullptr;
  return byCommand(static_cast<int>(key));
}

// Fills only the fields named in the mask and returns the button's index, so the fourth button
// gives 3; -1 means failure.
LRESULT Toolbar::getInfo(WPARAM key, TBBUTTONINFOW* info)
{
  if (info == nullptr)
    return -1;
  Button* b = byInfo(key, info->dwMask);
  if (b == nullptr)
    return -1;
  if (info->dwMask & TBIF_COMMAND)
    info->idCommand = b->tb.idCommand;
  if (info->dwMask & TBIF_IMAGE)
    info->iImage = b->tb.iBitmap;
  if (info->dwMask & TBIF_STATE)
    info->fsState = b->tb.fsState;
  if (info->dwMask & TBIF_STYLE)
    info->fsStyle = b->tb.fsStyle;
  if (info->dwMask & TBIF_LPARAM)
    info->lParam = b->tb.dwData;
  // Reports the width as laid out, whereas setInfo() stores a requested width in cx for layout()
  // to work from.
  if (info->dwMask & TBIF_SIZE)
    info->cx = static_cast<WORD>(b->rect.right - b->rect.left);
  // There are no labels to return, so the caller gets an empty string if its buffer has room for
  // the terminator.
  if ((info->dwMask & TBIF_TEXT) && info->pszText != nullptr && info->cchText > 0)
    info->pszText[0] = L'\0';
  return b - m_buttons.data();
}

LRESULT Toolbar::setInfo(WPARAM key, const TBBUTTONINFOW* info)
{
  if (info == nullptr)
    return FALSE;
  Button* b = byInfo(key, info->dwMask);
  if (b == nullptr)
    return FALSE;
  if (info->dwMask & TBIF_COMMAND)
    b->tb.idCommand = info->idCommand;
  if (info->dwMask & TBIF_IMAGE)
    b->tb.iBitmap = info->iImage;
  if (info->dwMask & TBIF_STATE)
    b->tb.fsState = info->fsState;
  if (info->dwMask & TBIF_STYLE)
    b->tb.fsStyle = info->fsStyle;
  if (info->dwMask & TBIF_LPARAM)
    b->tb.dwData = info->lParam;
  if (info->dwMask & TBIF_SIZE)
    b->cx = info->cx;
  layout();
  return TRUE;
}

// An unknown command gives FALSE, the same answer as a bit that is off.
LRESULT Toolbar::stateBit(int command, BYTE bit)
{
  Button* b = byCommand(command);
  return b != nullptr && (b->tb.fsState & bit) != 0 ? TRUE : FALSE;
}

LRESULT Toolbar::changeState(int command, BYTE bit, bool on)
{
  Button* b = byCommand(command);
  if (b == nullptr)
    return FALSE;
  // Other bits survive: clearing TBSTATE_CHECKED (1) from state 5 leaves 4, still enabled.
  return setState(command, static_cast<BYTE>(on ? b->tb.fsState | bit : b->tb.fsState & ~bit));
}

LRESULT Toolbar::setState(int command, BYTE state)
{
  Button* b = byCommand(command);
  if (b == nullptr)
    return FALSE;
  // XOR leaves just the bits that differ: going from 5 to 4 gives 1, the checked bit, so no new
  // layout is needed.
  BYTE changed = b->tb.fsState ^ state;
  b->tb.fsState = state;
  if (changed & (TBSTATE_HIDDEN | TBSTATE_WRAP)) {
    layout();
  } else {
    // A button disabled in mid-press must not stay tracked.
    if ((changed & TBSTATE_ENABLED) && (state & TBSTATE_ENABLED) == 0 && m_tracking == b - m_buttons.data())
      cancelTracking();
    InvalidateRect(m_hwnd, &b->rect, TRUE);
  }
  return TRUE;
}

LRESULT Toolbar::addBitmap(int count, const TBADDBITMAP* add)
{
  if (add == nullptr)
    return -1;
  // Without a module, nID is itself a bitmap handle; otherwise it is a resource number to load.
  bool fromHandle = add->hInst == nullptr;
  HBITMAP bitmap = fromHandle ? reinterpret_cast<HBITMAP>(add->nID)
                              : LoadBitmapW(add->hInst, MAKEINTRESOURCEW(static_cast<UINT>(add->nID)));
  if (bitmap == nullptr)
    return -1;
  // The image size is fixed when the list is created, so a later change of m_bitmap doesn't affect
  // it.
  if (m_ownImages == nullptr)
    m_ownImages = ImageList_Create(m_bitmap.cx, m_bitmap.cy, ILC_COLOR24, std::max(count, 4), 4);
  // The bitmap is cut into images by width: 64 pixels at 16 each add four. The index of the first
  // is returned.
  int first = ImageList_Add(m_ownImages, bitmap, nullptr);
  // The list has its own copy of the pixels, so a bitmap loaded here can go; one passed by handle
  // remains the caller's.
  if (!fromHandle)
    DeleteObject(bitmap);
  InvalidateRect(m_hwnd, nullptr, TRUE);
  return first;
}

LRESULT Toolbar::replaceBitmap(const TBREPLACEBITMAP* replace)
{
  if (replace == nullptr || m_ownImages == nullptr)
    return FALSE;
  // Index -1 removes every image, so the replacements are numbered from 0 again.
  ImageList_Remove(m_ownImages, -1);
  TBADDBITMAP add{replace->hInstNew, replace->nIDNew};
  return addBitmap(replace->nButtons, &add) >= 0 ? TRUE : FALSE;
}

}  // namespace win::controls::toolbar
