// Pop-up menus on screen: each level of an open menu is a window of the class "#32768" that draws
// its items; the first level holds the mouse while the person moves over items (a sub-menu opens
// beside its item), clicks one, or presses the arrows, Enter and Escape. A press outside every
// level closes the menu without a choice.

#include <algorithm>
#include <vector>

#include "rx/textconv.h"
#include "win/AutomationTargets.h"
#include "win/ModalLoop.h"
#include "win/controls/ControlState.h"
#include "win/menus/MenuData.h"
#include "win/sysparams.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace win::menus {

namespace {

constexpr const wchar_t* kMenuClass = L"#32768";
constexpr int kBorder = 3;
// layout() reserves the two columns and drawItem() fills them, so label and shortcut stay clear of
// the check mark and the arrow.
constexpr int kCheckColumn = 22;
constexpr int kArrowColumn = 18;
constexpr int kSeparatorHeight = 8;

// One open menu window. `items` runs parallel to the menu's own items, and `hot` indexes both, -1
// when nothing is highlighted.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  int hot = -1;
  std::vector<RECT> items;  // client coordinates
};

class Tracker;
// The tracker whose menu is open, null when there is none. menuProc gets only a window handle and
// finds its tracker here.
Tracker*& activeTracker()
{
  static Tracker* tracker = nullptr;
  return tracker;
}

HFONT menuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Runs one pop-up menu from opening to choice. The open levels form a stack, each one opened from
// an item of the level before it. Mouse messages come in through menuProc, keys through the loop's
// filter; both change the stack through highlight(), choose() and closeFrom(), and finish() ends
// the loop. The tracker must outlive its windows, because menuProc calls back into it.
class Tracker {
 public:
  Tracker(HWND owner, UINT flags) : m_owner(owner), m_flags(flags) {}

  // Runs until a choice or cancellation; the chosen command, 0 for none.
  UINT run(HMENU menu, int x, int y, const RECT* exclude)
  {
    Tracker* outer = activeTracker();
    activeTracker() = this;
    notifyOwner(WM_ENTERMENULOOP, TRUE, 0);
    open(menu, 0, nullptr, x, y, exclude);
    // open() adds no level when the window cannot be created; the loop is then skipped and the
    // result is 0, but the owner still gets WM_EXITMENULOOP to match the enter message.
    if (!m_levels.empty() && m_levels.front().window != nullptr) {
      SetCapture(m_levels.front().window);
      ModalLoop loop(m_levels.front().window);
      // The loop is a local, so the pointer is set only while it runs; finish() checks it for
      // null.
      m_loop = &loop;
      loop.filter = [this](MSG& msg) { return key(msg); };
      loop.run();
      m_loop = nullptr;
    }
    closeFrom(0);
    notifyOwner(WM_EXITMENULOOP, TRUE, 0);
    activeTracker() = outer;
    return m_chosen;
  }

  // The pointer leads into m_levels, so it must not be kept across opening or closing a level.
  Level* levelOf(HWND window)
  {
    for (Level& level : m_levels)
      if (level.window == window)
        return &level;
    return nullptr;
  }

  // Mouse messages arrive at the first level, which holds the mouse.
  void mouse(HWND window, UINT message, LPARAM lParam)
  {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // With the mouse captured the point may lie outside this window, even at negative coordinates;
    // in screen coordinates it can be tested against every level.
    ClientToScreen(window, &at);
    std::size_t depth = 0;
    int item = hit(at, depth);
    switch (message) {
      case WM_MOUSEMOVE:
        // Off the items the last highlight stays, so an open sub-menu survives the pointer
        // crossing a border or a separator.
        if (item >= 0)
          highlight(depth, item, true);
        return;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
        // A depth equal to the level count means outside every level. A press on a border or
        // separator has a real depth and closes nothing.
        if (depth == m_levels.size())
          finish(0);
        return;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
        // The choice falls on release, so one can press, drag to an item and let go. A release off
        // the items leaves the menu open.
        if (item >= 0)
          choose(depth, item);
        return;
      default: return;
    }
  }

  void cancel() { finish(0); }

 private:
  const MenuItem* itemAt(std::size_t depth, int index) const
  {
    // The handle is looked up each time, so a menu that is gone gives null. The pointer returned
    // is good only while the menu's item list stays unchanged.
    Menu* menu = menuOf(m_levels[depth].menu);
    if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->items.size()))
      return nullptr;
    return &menu->items[static_cast<std::size_t>(index)];
  }

  // The item under a screen point, and the level it is in (the level count when none).
  int hit(POINT screen, std::size_t& depth) const
  {
    // Deepest level first, because a sub-menu can cover part of its parent. The test comes before
    // the decrement, so the unsigned index reaches 0 without wrapping.
    for (std::size_t d = m_levels.size(); d-- > 0;) {
      RECT r{};
      GetWindowRect(m_levels[d].window, &r);
      if (!PtInRect(&r, screen))
        continue;
      depth = d;
      POINT client = screen;
      ScreenToClient(m_levels[d].window, &client);
      for (std::size_t i = 0; i < m_levels[d].items.size(); ++i)
        if (PtInRect(&m_levels[d].items[i], client) && !itemAt(d, static_cast<int>(i))->separator())
          return static_cast<int>(i);
      // Inside a level but on no item: `depth` is already set, which tells this from a point
      // outside them all.
      return -1;
    }
    depth = m_levels.size();
    return -1;
  }

  void notifyOwner(UINT message, WPARAM wParam, LPARAM lParam) const
  {
    // The owner can be destroyed while the menu is open, hence the check at each message.
    if ((m_flags & TPM_NONOTIFY) == 0 && m_owner != nullptr && IsWindow(m_owner))
      SendMessageW(m_owner, message, wParam, lParam);
  }

  // Measures the items, stores their rectangles in the level and returns the outer window size.
  // With a text height of 13 an item is 19 high; two items and a separator end at 3 + 19 + 8 + 19
  // = 49, so the window is 52 high.
  SIZE layout(Level& level) const
  {
    Menu* menu = menuOf(level.menu);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, menuFont());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    int itemHeight = std::max<int>(metrics.tmHeight + 6, 18);
    int textWidth = 0, shortcutWidth = 0;
    for (const MenuItem& item : menu->items) {
      std::wstring label = plainText(item.text);
      std::size_t tab = item.text.find(L'\t');
      std::wstring shortcut = tab == std::wstring::npos ? L"" : item.text.substr(tab + 1);
      SIZE a{}, b{};
      GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &a);
      GetTextExtentPoint32W(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &b);
      textWidth = std::max<int>(textWidth, a.cx);
      shortcutWidth = std::max<int>(shortcutWidth, b.cx);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    // The gap of 24 is added only when some item has a shortcut. A widest label of 60 and shortcut
    // of 40 give 22 + 60 + 64 + 18 = 164, and 170 with both borders.
    int width = kCheckColumn + textWidth + (shortcutWidth > 0 ? 24 + shortcutWidth : 0) + kArrowColumn;
    level.items.clear();
    int y = kBorder;
    for (const MenuItem& item : menu->items) {
      int h = item.separator() ? kSeparatorHeight : itemHeight;
      level.items.push_back(RECT{kBorder, y, kBorder + width, y + h});
      y += h;
    }
    // An empty menu still gets a window 10 high: max(3, 7) + 3.
    return SIZE{width + 2 * kBorder, std::max(y, kBorder + 4) + kBorder};
  }

  // Opens a level at (x, y) aligned by the flags (the first) or beside its item (the others).
  void open(HMENU menu, std::size_t depth, const RECT* besideItem, int x, int y, const RECT* exclude)
  {
    if (menuOf(menu) == nullptr)
      return;
    // Sent before the items are measured, so that changes the owner makes in answer to it are laid
    // out.
    notifyOwner(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), static_cast<LPARAM>(depth == 0 ? 0 : m_levels[depth - 1].hot));
    Level level;
    level.menu = menu;
    SIZE size = layout(level);
    SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    POINT at{x, y};
    if (besideItem != nullptr) {
      // Raised by the border so that the sub-menu's first item lines up with the item it opens
      // from. On a screen 1024 wide, an item from 700 to 900 and a sub-menu 170 wide would reach
      // 1070, so it opens on the left at 530.
      at = {besideItem->right, besideItem->top - kBorder};
      if (at.x + size.cx > screen.cx)
        at.x = std::max<LONG>(0, besideItem->left - size.cx);
    } else {
      place(at, size, screen, exclude);
    }
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires. A menu larger than the screen starts at 0.
    at.y = std::clamp<LONG>(at.y, 0, std::max<LONG>(0, screen.cy - size.cy));
    at.x = std::clamp<LONG>(at.x, 0, std::max<LONG>(0, screen.cx - size.cx));
    HWND top = m_owner != nullptr ? GetAncestor(m_owner, GA_ROOT) : nullptr;
    level.window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kMenuClass, L"", WS_POPUP,
                                   at.x, at.y, size.cx, size.cy, top, nullptr, nullptr, nullptr);
    if (level.window == nullptr)
      return;
    // A level's index is its depth, so the new one must land exactly at `depth`. Adding it may
    // move the others, which ends references into m_levels.
    m_levels.resize(depth);
    // Recorded before the window is shown, so that menuProc finds the level when it paints.
    // Messages sent during creation find none and get the default handling.
    m_levels.push_back(level);
    ShowWindow(level.window, SW_SHOWNA);
  }

  void place(POINT& at, SIZE size, SIZE screen, const RECT* exclude) const
  {
    // Left and top alignment leave the point as it is. Centred, a menu 170 wide at x 500 starts at
    // 415.
    if (m_flags & TPM_CENTERALIGN)
      at.x -= size.cx / 2;
    else if (m_flags & TPM_RIGHTALIGN)
      at.x -= size.cx;
    if (m_flags & TPM_VCENTERALIGN)
      at.y -= size.cy / 2;
    else if (m_flags & TPM_BOTTOMALIGN)
      at.y -= size.cy;
    RECT menuRect{at.x, at.y, at.x + size.cx, at.y + size.cy};
    RECT overlap{};
    bool vertical = (m_flags & TPM_VERTICAL) != 0;
    if (exclude != nullptr && IntersectRect(&overlap, &menuRect, exclude)) {
      // Beside the excluded rectangle, on the side the alignment asks for when there is room
      // (above for bottom alignment, left for right alignment), else on the other side.
      if (vertical) {
        bool above = (m_flags & TPM_BOTTOMALIGN) != 0;
        bool fitsAbove = exclude->top - size.cy >= 0, fitsBelow = exclude->bottom + size.cy <= screen.cy;
        // With 100 of height, a screen 768 high and an excluded strip from 740 to 760, below does
        // not fit, so the menu starts at 640. When neither side fits it goes above, and open()
        // then pulls it back onto the screen.
        at.y = (above && fitsAbove) || !fitsBelow ? exclude->top - size.cy : exclude->bottom;
      } else {
        bool left = (m_flags & TPM_RIGHTALIGN) != 0;
        bool fitsLeft = exclude->left - size.cx >= 0, fitsRight = exclude->right + size.cx <= screen.cx;
        at.x = (left && fitsLeft) || !fitsRight ? exclude->left - size.cx : exclude->right;
      }
      // No flipping after this, as it could carry the menu back over the excluded rectangle.
      return;
    }
    // Off the bottom or the right: flipped to the other side of the point.
    if (at.y + size.cy > screen.cy && at.y - size.cy >= 0)
      at.y -= size.cy;
    if (at.x + size.cx > screen.cx && at.x - size.cx >= 0)
      at.x -= size.cx;
  }

  void closeFrom(std::size_t depth)
  {
    while (m_levels.size() > depth) {
      HWND window = m_levels.back().window;
      // Popped before the capture is released and the window destroyed: menuProc then finds no
      // level for it, so a WM_CAPTURECHANGED sent now cannot reach cancel() and overwrite the
      // choice with 0.
      m_levels.pop_back();
      if (GetCapture() == window)
        ReleaseCapture();
      DestroyWindow(window);
    }
  }

  void highlight(std::size_t depth, int index, bool openSubMenu)
  {
    if (depth >= m_levels.size())
      return;
    Level& level = m_levels[depth];
    bool changed = level.hot != index;
    level.hot = index;
    InvalidateRect(level.window, nullptr, TRUE);
    const MenuItem* item = itemAt(depth, index);
    // Moving within an item whose sub-menu is open must not close and reopen it. With no deeper
    // level the code goes on, so the pointer can open the sub-menu of an item the arrow keys
    // highlighted.
    if (!changed && m_levels.size() > depth + 1)
      return;
    closeFrom(depth + 1);
    if (openSubMenu && item != nullptr && item->subMenu != nullptr && !item->grayed())
      openBeside(depth, index);
  }

  void openBeside(std::size_t depth, int index)
  {
    // A copy, because it is mapped to the screen in place, as two points; the level keeps its
    // client coordinates.
    RECT r = m_levels[depth].items[static_cast<std::size_t>(index)];
    MapWindowPoints(m_levels[depth].window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    open(itemAt(depth, index)->subMenu, depth + 1, &r, 0, 0, nullptr);
  }

  void choose(std::size_t depth, int index)
  {
    const MenuItem* item = itemAt(depth, index);
    if (item == nullptr || item->separator() || item->grayed())
      return;
    if (item->subMenu != nullptr) {
      // Clicking an item with a sub-menu opens it if nothing deeper is open, and never ends the
      // menu.
      if (m_levels.size() <= depth + 1)
        openBeside(depth, index);
      return;
    }
    finish(item->id);
  }

  void finish(UINT chosen)
  {
    // Only records the choice and stops the loop. run() closes the windows afterwards, so handlers
    // still on the stack keep their levels.
    m_chosen = chosen;
    if (m_loop != nullptr)
      m_loop->end();
  }

  // The keyboard belongs to the menu while it is open.
  bool key(MSG& msg)
  {
    // Claimed as well, so that the tail of a keystroke the menu took does not go on to a window.
    if (msg.message == WM_KEYUP || msg.message == WM_CHAR || msg.message == WM_SYSKEYUP || msg.message == WM_SYSCHAR)
      return true;
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
      return false;
    // Keys act on the deepest level. While the loop runs the first level is never closed, so there
    // is one.
    std::size_t depth = m_levels.size() - 1;
    Level& level = m_levels[depth];
    int count = static_cast<int>(level.items.size());
    auto step = [&](int direction) {
      int at = level.hot;
      for (int tries = 0; tries < count; ++tries) {
        // Wraps round both ends: of 5 items, down from 4 gives (4 + 1 + 5) % 5 = 0 and up from 0
        // gives 4. Adding the count keeps the sum from going negative. With nothing highlighted,
        // down starts at the first item and up at the last.
        at = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + direction + count) % count;
        // Separators are passed over, grayed items are not. At most `count` tries, so a menu of
        // separators alone ends the search with the highlight unchanged.
        if (!itemAt(depth, at)->separator()) {
          highlight(depth, at, false);
          return;
        }
      }
    };
    switch (msg.wParam) {
      case VK_DOWN: step(1); break;
      case VK_UP: step(-1); break;
      case VK_RIGHT:
        if (const MenuItem* item = itemAt(depth, level.hot); item != nullptr && item->subMenu != nullptr) {
          openBeside(depth, level.hot);
          // The sub-menu may have failed to open, so its level is checked before its first item is
          // highlighted.
          if (m_levels.size() > depth + 1)
            highlight(depth + 1, 0, false);
        }
        break;
      case VK_LEFT:
        if (depth > 0)
          closeFrom(depth);
        break;
      case VK_ESCAPE:
        // Escape goes back one level at a time and ends the menu only from the first.
        if (depth > 0)
          closeFrom(depth);
        else
          finish(0);
        break;
      case VK_RETURN:
        if (level.hot >= 0)
          choose(depth, level.hot);
        break;
      default: break;
    }
    // Key presses without a meaning here are claimed too.
    return true;
  }

  HWND m_owner;
  UINT m_flags;
  // Indexed by depth, the first level at 0; empty outside run().
  std::vector<Level> m_levels;
  // 0 stands for no choice, so an item with identifier 0 cannot be told from a cancelled menu.
  UINT m_chosen = 0;
  ModalLoop* m_loop = nullptr;
};

void drawItem(HDC dc, const MenuItem& item, RECT r, bool hot)
{
  if (item.separator()) {
    RECT line{r.left + 2, (r.top + r.bottom) / 2 - 1, r.right - 2, (r.top + r.bottom) / 2 + 1};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  bool grayed = item.grayed();
  if (hot)
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
  COLORREF ink = grayed ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  RECT mark{r.left, r.top, r.left + kCheckColumn, r.bottom};
  bool checked = (item.flags & MF_CHECKED) != 0;
  // An item may bring a picture for either state; the standard check mark is drawn only for a
  // checked item without one.
  HBITMAP picture = checked ? item.checked : item.unchecked;
  if (picture != nullptr) {
    BITMAP bm{};
    GetObjectW(picture, sizeof bm, &bm);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture);
    // Centred in the column: a picture 16 wide starts (22 - 16) / 2 = 3 from the left.
    BitBlt(dc, mark.left + (kCheckColumn - bm.bmWidth) / 2, (mark.top + mark.bottom - bm.bmHeight) / 2, bm.bmWidth,
           bm.bmHeight, source, 0, 0, SRCCOPY);
    // The picture must be out of the device context before that is deleted; it belongs to the menu
    // item and lives on.
    SelectObject(source, old);
    DeleteDC(source);
  } else if (checked) {
    RECT box{mark.left + 3, (mark.top + mark.bottom) / 2 - 7, mark.left + 17, (mark.top + mark.bottom) / 2 + 7};
    DrawFrameControl(dc, &box, DFC_MENU, DFCS_MENUCHECK);
  }
  std::size_t tab = item.text.find(L'\t');
  // The mnemonic marks stay in, since DrawTextW turns them into underlines. Without a tab, substr
  // takes the whole text.
  std::wstring label = item.text.substr(0, tab);
  HGDIOBJ old = SelectObject(dc, menuFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ink);
  // Label and shortcut share this rectangle, one aligned left and one right; the width layout()
  // chose keeps them apart.
  RECT text{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
  DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (tab != std::wstring::npos) {
    std::wstring shortcut = item.text.substr(tab + 1);
    DrawTextW(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  }
  SelectObject(dc, old);
  if (item.subMenu != nullptr) {
    RECT arrow{r.right - kArrowColumn + 4, (r.top + r.bottom) / 2 - 5, r.right - 4, (r.top + r.bottom) / 2 + 5};
    DrawFrameControl(dc, &arrow, DFC_MENU, DFCS_MENUARROW);
  }
}

LRESULT menuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  Tracker* tracker = activeTracker();
  Level* level = tracker != nullptr ? tracker->levelOf(hwnd) : nullptr;
  // Covers messages during creation, after the level is popped, and when no menu is being tracked.
  if (level == nullptr)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    // A click on the menu leaves the owner's window active.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // WM_PAINT fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r{};
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, GetSysColorBrush(COLOR_MENU));
      DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
      if (Menu* menu = menuOf(level->menu))
        for (std::size_t i = 0; i < menu->items.size() && i < level->items.size(); ++i)
          drawItem(dc, menu->items[i], level->items[i], static_cast<int>(i) == level->hot);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      tracker->mouse(hwnd, message, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      // Someone else took the mouse: the menu closes.
      if (reinterpret_cast<HWND>(lParam) != hwnd && tracker->levelOf(reinterpret_cast<HWND>(lParam)) == nullptr)
        tracker->cancel();
      return 0;
    case WM_GETAUTOMATIONPART: {
      auto* query = reinterpret_cast<AutomationPartQuery*>(lParam);
      Menu* menu = menuOf(level->menu);
      if (query == nullptr || query->part.kind != "item" || menu == nullptr)
        return FALSE;
      for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        // The name may be given as a person reads it or as stored, marks and shortcut included;
        // case does not matter. The first match wins, and its rectangle is in this level's client
        // coordinates.
        if (!item.separator() && (equalsNoCase(plainText(item.text), query->part.name) || equalsNoCase(item.text, query->part.name))) {
          query->rect = level->items[i];
          return TRUE;
        }
      }
      return FALSE;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

}  // namespace win::menus

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params)
{
  using namespace win::menus;
  // One menu at a time: a call made while another is open, say from the owner's message handler,
  // fails at once.
  if (menuOf(menu) == nullptr || win::menus::activeTracker() != nullptr)
    return FALSE;
  win::controls::ensureWindowClass(kMenuClass, menuProc, CS_SAVEBITS | CS_DROPSHADOW);
  Tracker tracker(owner, flags);
  UINT chosen = tracker.run(menu, x, y, params != nullptr ? &params->rcExclude : nullptr);
  // The caller gets the command itself and no WM_COMMAND is posted; 0 means cancelled.
  if (flags & TPM_RETURNCMD)
    return static_cast<BOOL>(chosen);
  // Posted rather than sent, so the owner acts on the command only after this call has returned
  // and the menu's windows are gone.
  if (chosen != 0 && (flags & TPM_NONOTIFY) == 0 && owner != nullptr)
    PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return chosen != 0;
}

// The unnamed int and rectangle parameters are ignored, and no area is excluded.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
