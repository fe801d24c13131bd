// The system drag: a window follows the pointer while the person holds the left button on its
// caption (or on a sizing border), and caption buttons that stay pressed while held.

#include "win/impl/SizeMove.h"

#include <algorithm>

#include "win/ModalLoop.h"
#include "win/impl/NonClient.h"
#include "win/impl/Region.h"
#include "win/impl/WindowState.h"
#include "win/sysparams.h"
#include "win/winuser.h"

namespace win::detail {

// GetKeyState reports a held key in its high bit, 0x8000; the low bit is a toggle and must not
// count as held.
bool leftButtonDown() { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

bool isMouseOrKey(UINT message)
{
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Pumps messages in a nested loop and hands mouse and key input to onInput until that returns
// false or another window takes the capture. It returns only after the loop ends, so callbacks may
// safely refer to the caller's locals.
void trackWithCapture(HWND hwnd, const std::function<bool(const MSG&)>& onInput)
{
  SetCapture(hwnd);
  ModalLoop loop(hwnd);
  loop.filter = [&](MSG& m) {
    // Tested before the message is judged, so input that arrives after the capture has gone is
    // never handed to onInput.
    if (GetCapture() != hwnd) {
      loop.end();
      return false;
    }
    if (!isMouseOrKey(m.message))
      return false;
    if (!onInput(m))
      loop.end();
    return true;
  };
  loop.run();
  // If the capture has passed to another window, it is that window's to release.
  if (GetCapture() == hwnd)
    ReleaseCapture();
}

namespace {

// The new rectangle (parent coordinates) for a pointer moved by (dx, dy).
RECT dragged(RECT start, int hit, int dx, int dy)
{
  if (hit == HTCAPTION)
    return offset(start, dx, dy);
  int minWidth = GetSystemMetrics(SM_CXMINTRACK), minHeight = GetSystemMetrics(SM_CYMINTRACK);
  // Only the edges named by the hit code move, each stopped by the minimum distance from its
  // opposite edge. With a minimum width of 112 and a window from 100 to 300, pulling the left edge
  // right by 150 gives min(250, 188), so it stops at 188.
  RECT r = start;
  if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT)
    r.left = std::min(start.left + dx, start.right - minWidth);
  if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT)
    r.right = std::max(start.right + dx, start.left + minWidth);
  if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT)
    r.top = std::min(start.top + dy, start.bottom - minHeight);
  if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
    r.bottom = std::max(start.bottom + dy, start.top + minHeight);
  return r;
}

void place(HWND hwnd, const RECT& r)
{
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void runSizeMoveLoop(HWND hwnd, int hit)
{
  Window* w = find(hwnd);
  if (w == nullptr || !leftButtonDown())
    return;
  // The starting rectangle and pointer stay fixed for the whole drag. Each move is worked out from
  // them rather than from the last step, so clamping leaves no drift and Escape can put the window
  // back.
  RECT start = w->rect;
  POINT from;
  GetCursorPos(&from);
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  trackWithCapture(hwnd, [&](const MSG& m) {
    if (m.message == WM_MOUSEMOVE) {
      RECT next = dragged(start, hit, m.pt.x - from.x, m.pt.y - from.y);
      // The sizing codes follow the order of the hit codes, so HTLEFT gives 1 and HTRIGHT gives 2.
      // The handler receives the address of next and can adjust it before the window is placed.
      SendMessageW(hwnd, hit == HTCAPTION ? WM_MOVING : WM_SIZING, hit == HTCAPTION ? 0 : static_cast<WPARAM>(hit - HTLEFT + 1),
                   reinterpret_cast<LPARAM>(&next));
      place(hwnd, next);
    } else if (m.message == WM_LBUTTONUP || (m.message == WM_KEYDOWN && m.wParam == VK_RETURN)) {
      return false;
    } else if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
      place(hwnd, start);
      return false;
    }
    return true;
  });
  // Sent however the drag ended, including Escape and lost capture, to pair with WM_ENTERSIZEMOVE.
  SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

bool trackCaptionButton(HWND hwnd, int hit)
{
  if (find(hwnd) == nullptr || !leftButtonDown())
    return false;
  // The button rectangle counts from the window's outer corner, so it is shifted to screen
  // coordinates, read afresh at each test.
  auto over = [&](POINT screen) {
    RECT button = captionButtonRect(hwnd, hit);
    RECT outer;
    GetWindowRect(hwnd, &outer);
    return contains(offset(button, outer.left, outer.top), screen.x, screen.y);
  };
  bool pushed = true;
  // Becomes true only through a release over the button; Escape or lost capture leaves it false.
  bool chosen = false;
  paintCaptionButton(hwnd, hit, true);
  trackWithCapture(hwnd, [&](const MSG& m) {
    // Repaints only when the pointer crosses the button's edge, not on every move.
    if (m.message == WM_MOUSEMOVE && over(m.pt) != pushed) {
      pushed = !pushed;
      paintCaptionButton(hwnd, hit, pushed);
    } else if (m.message == WM_LBUTTONUP) {
      chosen = over(m.pt);
      return false;
    } else if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
      return false;
    }
    return true;
  });
  // A handler may have destroyed the window while the loop ran.
  if (find(hwnd) != nullptr)
    paintCaptionButton(hwnd, hit, false);
  return chosen;
}

}  // namespace win::detail
