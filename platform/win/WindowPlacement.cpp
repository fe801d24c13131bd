// Where windows are: rectangles, coordinates, z-order, showing and hiding, and finding the window
// under a point.

#include <algorithm>

#include "win/impl/NonClient.h"
#include "win/impl/Region.h"
#include "win/impl/WindowState.h"
#include "win/winuser.h"

using namespace win::detail;

namespace {

bool isTopmost(HWND h)
{
  Window* w = find(h);
  return w != nullptr && (w->exStyle & WS_EX_TOPMOST) != 0;
}

// Moves a window within its z-order list; returns whether the order changed.
bool reorder(Window& w, HWND insertAfter)
{
  // The list runs front to back. For top-level windows the topmost ones form a band at the front,
  // and the window is taken out first so that the positions below are found without it.
  std::vector<HWND>& list = siblingList(w);
  std::vector<HWND> before = list;
  std::erase(list, w.handle);
  if (!w.isChild()) {
    if (insertAfter == HWND_TOPMOST)
      w.exStyle |= WS_EX_TOPMOST;
    else if (insertAfter == HWND_NOTOPMOST)
      w.exStyle &= ~WS_EX_TOPMOST;
  }
  // Read after the style change above, so a window just made topmost is placed in its new band.
  bool topmost = !w.isChild() && (w.exStyle & WS_EX_TOPMOST) != 0;
  // The first window that is not topmost; for a child, which has no bands, simply the front. With
  // topmost T1 and T2 ahead of A and B, raising an ordinary window puts it between T2 and A.
  auto bandStart = std::find_if(list.begin(), list.end(), [&](HWND h) { return w.isChild() || !isTopmost(h); });
  auto position = topmost ? list.begin() : bandStart;
  // The bottom of a topmost window is the end of its own band, still ahead of the ordinary
  // windows.
  if (insertAfter == HWND_BOTTOM) {
    position = topmost ? bandStart : list.end();
  } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
    auto after = std::find(list.begin(), list.end(), insertAfter);
    // If insertAfter is not in this list, the window goes to the front of its band.
    if (after != list.end())
      position = after + 1;
  }
  list.insert(position, w.handle);
  return list != before;
}

// Owned windows stay above their owner.
void raiseOwnedWindows(HWND owner)
{
  // Gathered first because the loop below rearranges topLevel.
  std::vector<HWND> owned;
  for (HWND h : state().topLevel)
    if (get(h).owner == owner)
      owned.push_back(h);
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    std::vector<HWND>& list = state().topLevel;
    auto ownerAt = std::find(list.begin(), list.end(), owner);
    auto mine = std::find(list.begin(), list.end(), *it);
    // A later place in the list is further back, so only windows behind their owner are moved.
    if (mine > ownerAt) {
      list.erase(mine);
      // The erase invalidated the iterators, so the owner is looked up again.
      list.insert(std::find(list.begin(), list.end(), owner), *it);
    }
    // Owned windows may own others, which have to follow in turn.
    raiseOwnedWindows(*it);
  }
}

constexpr int kMostCoordinate = 32767;

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// The one path for moving, sizing, reordering, showing and hiding; MoveWindow, ShowWindow and
// BringWindowToTop all end here. State is changed between the two position messages, and
// activation comes last. A handler may destroy the window, so w is looked up again after each
// message before further use.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return FALSE;
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  // Fills the place or size that the flags say to ignore with the current values, so the handler
  // and the code below see real numbers.
  auto settle = [&](const Window& win) {
    if ((pos.flags & SWP_NOMOVE) != 0) {
      pos.x = win.rect.left;
      pos.y = win.rect.top;
    }
    if ((pos.flags & SWP_NOSIZE) != 0) {
      pos.cx = width(win.rect);
      pos.cy = height(win.rect);
    }
  };
  settle(*w);
  // A request to show what is shown, or hide what is hidden, is dropped.
  if ((w->style & WS_VISIBLE) != 0)
    pos.flags &= ~SWP_SHOWWINDOW;
  else
    pos.flags &= ~SWP_HIDEWINDOW;
  if ((pos.flags & SWP_NOSENDCHANGING) == 0) {
    // The handler can rewrite pos, flags included. Hence the second settle and the fresh read of
    // flags.
    SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if ((w = find(hwnd)) == nullptr)
      return FALSE;
    settle(*w);
  }
  flags = pos.flags;

  RECT oldRect = w->rect;
  bool wasVisible = isVisible(*w);
  // Places and sizes are kept within 16 bits, as the desktop keeps them: a stored place of any
  // size cannot overflow the rectangle.
  pos.x = std::clamp(pos.x, -kMostCoordinate, kMostCoordinate);
  pos.y = std::clamp(pos.y, -kMostCoordinate, kMostCoordinate);
  pos.cx = std::clamp(pos.cx, 0, kMostCoordinate);
  pos.cy = std::clamp(pos.cy, 0, kMostCoordinate);
  // Each sum is at most 32767 + 32767 = 65534, well within an int.
  RECT newRect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  bool sized = width(newRect) != width(oldRect) || height(newRect) != height(oldRect);
  w->rect = newRect;
  // A plain move keeps the client area's size, so the frame is worked out again only for a new
  // size or on request.
  if (sized || (flags & SWP_FRAMECHANGED) != 0) {
    recalcClient(hwnd);
    if ((w = find(hwnd)) == nullptr)
      return FALSE;
    fitSurface(*w);
  }
  bool reordered = false;
  if ((flags & SWP_NOZORDER) == 0) {
    reordered = reorder(*w, pos.hwndInsertAfter);
    if (!w->isChild())
      raiseOwnedWindows(hwnd);
  }
  if ((flags & SWP_SHOWWINDOW) != 0)
    w->style |= WS_VISIBLE;
  if ((flags & SWP_HIDEWINDOW) != 0)
    w->style &= ~WS_VISIBLE;
  // Must follow the style changes above; the comparison with wasVisible drives repainting and
  // activation.
  bool nowVisible = isVisible(*w);

  if ((flags & SWP_NOREDRAW) == 0) {
    // A child is also repainted when it moves or changes order, whereas a top-level window is not
    // repainted for those alone.
    if (nowVisible && (!wasVisible || sized || (flags & SWP_FRAMECHANGED) != 0 || (w->isChild() && (moved || reordered))))
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    // The parent has to paint the area the child has left, given by its old rectangle.
    if (w->isChild() && wasVisible && (!nowVisible || moved || sized))
      invalidateParentArea(w->parent, oldRect);
  }

  // Reports what really happened rather than what was asked: a request for the place the window
  // already has is marked SWP_NOMOVE.
  WINDOWPOS done{hwnd, pos.hwndInsertAfter, newRect.left, newRect.top, width(newRect), height(newRect), flags};
  if (!moved)
    done.flags |= SWP_NOMOVE;
  if (!sized)
    done.flags |= SWP_NOSIZE;
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  // The placement was carried out, so this is still a success, unlike a window lost before the
  // change.
  if ((w = find(hwnd)) == nullptr)
    return TRUE;
  if (!w->isChild()) {
    if (wasVisible && !nowVisible)
      leaveActivation(hwnd);
    else if (nowVisible && (flags & SWP_NOACTIVATE) == 0 && (w->exStyle & WS_EX_NOACTIVATE) == 0)
      SetActiveWindow(hwnd);
  }
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL repaint)
{
  return SetWindowPos(hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Returns whether the window was visible before, not whether the call succeeded, so showing a
// hidden window gives FALSE.
BOOL ShowWindow(HWND hwnd, int command)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return FALSE;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  if (command == SW_HIDE) {
    if (!wasVisible)
      return FALSE;
    SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
  }
  bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
                  command != SW_MINIMIZE;
  // Only the style bits change here; the rectangle stays as it is.
  if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
    w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
  else if (command == SW_RESTORE || command == SW_SHOWNORMAL)
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  if (!wasVisible) {
    SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (find(hwnd) == nullptr)
      return FALSE;
  }
  UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE;
  // Showing without activation still brings a hidden top-level window to the front, but one
  // already visible keeps its order. A child keeps its order and is not activated.
  if (!activate || w->isChild())
    flags |= SWP_NOACTIVATE | (wasVisible || w->isChild() ? SWP_NOZORDER : 0);
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
  return wasVisible;
}

// SWP_NOACTIVATE is left out, so a visible top-level window is also activated unless its style
// forbids it.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
  if (rect == nullptr)
    return FALSE;
  if (hwnd == GetDesktopWindow()) {
    *rect = {0, 0, state().screenWidth, state().screenHeight};
    return TRUE;
  }
  Window* w = find(hwnd);
  if (w == nullptr)
    return FALSE;
  *rect = screenWindowRect(*w);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
  if (rect == nullptr)
    return FALSE;
  if (hwnd == GetDesktopWindow())
    return GetWindowRect(hwnd, rect);
  Window* w = find(hwnd);
  if (w == nullptr)
    return FALSE;
  *rect = {0, 0, width(w->client), height(w->client)};
  return TRUE;
}

namespace {

// An unknown or null window gives (0, 0), which lets MapWindowPoints take null to mean screen
// coordinates.
POINT clientOrigin(HWND hwnd)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return {};
  RECT r = screenClientRect(*w);
  return {r.left, r.top};
}

}  // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
  if (point == nullptr || !IsWindow(hwnd))
    return FALSE;
  POINT origin = clientOrigin(hwnd);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
  if (point == nullptr || !IsWindow(hwnd))
    return FALSE;
  POINT origin = clientOrigin(hwnd);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
  // With client origins (100, 50) and (30, 20) the shift is (70, 30), so the point (5, 5) becomes
  // (75, 35).
  POINT a = clientOrigin(from);
  POINT b = clientOrigin(to);
  int dx = a.x - b.x;
  int dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The shift comes back with x in the low word and y in the high word, each cut to 16 bits.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle)
{
  if (rect == nullptr)
    return FALSE;
  // Grows a client rectangle to the window rectangle around it. The menu argument is ignored, so
  // no menu height is added.
  RECT insets = frameInsets(style, exStyle);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

// Looks at direct children only, front to back. A point in the client area that meets no child
// gives the parent itself; one outside it gives null.
HWND ChildWindowFromPointEx(HWND parent, POINT clientPoint, UINT flags)
{
  Window* w = find(parent);
  if (w == nullptr)
    return nullptr;
  RECT client{0, 0, width(w->client), height(w->client)};
  if (!contains(client, clientPoint.x, clientPoint.y))
    return nullptr;
  for (HWND child : w->children) {
    Window& c = get(child);
    if ((flags & CWP_SKIPINVISIBLE) != 0 && (c.style & WS_VISIBLE) == 0)
      continue;
    if ((flags & CWP_SKIPDISABLED) != 0 && (c.style & WS_DISABLED) != 0)
      continue;
    if ((flags & CWP_SKIPTRANSPARENT) != 0 && (c.exStyle & WS_EX_TRANSPARENT) != 0)
      continue;
    // A child's rect is in its parent's client coordinates, so it compares with the point
    // directly.
    if (contains(c.rect, clientPoint.x, clientPoint.y))
      return child;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) { return ChildWindowFromPointEx(parent, clientPoint, CWP_ALL); }

namespace win::detail {

HWND deepestWindowAt(POINT screenPoint, const std::vector<HWND>& skipped)
{
  auto skip = [&](HWND h) { return std::find(skipped.begin(), skipped.end(), h) != skipped.end(); };
  // Children first, front to back, below the window itself.
  auto search = [&](auto& self, HWND hwnd) -> HWND {
    Window& w = get(hwnd);
    if ((w.style & WS_VISIBLE) == 0 || !contains(screenWindowRect(w), screenPoint.x, screenPoint.y))
      return nullptr;
    // A disabled child is passed over with everything inside it, and the search goes on to its
    // siblings and then its parent.
    if ((w.style & WS_DISABLED) != 0)
      return nullptr;
    // Children are reached only through the client area; a point on the frame belongs to the
    // window itself.
    if (contains(screenClientRect(w), screenPoint.x, screenPoint.y)) {
      for (HWND child : w.children)
        if (HWND found = self(self, child))
          return found;
    }
    // A skipped window is refused only after its children were tried, so they can still be found.
    return skip(hwnd) ? nullptr : hwnd;
  };
  for (HWND top : state().topLevel) {
    Window& w = get(top);
    if ((w.style & WS_VISIBLE) == 0 || !contains(w.rect, screenPoint.x, screenPoint.y))
      continue;
    // A layered, transparent window (a tooltip) lets the pointer through to what lies below.
    if ((w.exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT))
      continue;
    // The first top-level window under the point settles the answer, even when that is null;
    // windows behind it are not searched.
    return search(search, top);
  }
  return nullptr;
}

}  // namespace win::detail

HWND WindowFromPoint(POINT screenPoint)
{
  // A window whose hit test answers HTTRANSPARENT (a group box, a plain label) shows what lies
  // below it, as the pointer finds it.
  std::vector<HWND> passedOver;
  // Each pass adds the transparent window to the skipped list, so the next one finds a sibling or
  // parent beneath it. The count bounds the search, which ends in null after 32 such answers.
  for (int tries = 0; tries < 32; ++tries) {
    HWND found = deepestWindowAt(screenPoint, passedOver);
    if (found == nullptr || SendMessageW(found, WM_NCHITTEST, 0, MAKELPARAM(screenPoint.x, screenPoint.y)) != HTTRANSPARENT)
      return found;
    passedOver.push_back(found);
  }
  return nullptr;
}
