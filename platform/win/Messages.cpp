// Sending, posting and taking messages; the queue holds posted messages and the person's input.

#include <algorithm>

#include "win/impl/Painting.h"
#include "win/impl/WindowState.h"
#include "win/winuser.h"

using namespace win::detail;

namespace {

bool matches(const MSG& m, HWND hwnd, UINT first, UINT last)
{
  if (hwnd == reinterpret_cast<HWND>(-1) ? m.hwnd != nullptr : (hwnd != nullptr && m.hwnd != hwnd))
    return false;
  return (first == 0 && last == 0) || (m.message >= first && m.message <= last);
}

bool takeFrom(std::deque<MSG>& queue, LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove)
{
  auto it = std::find_if(queue.begin(), queue.end(), [&](const MSG& m) { return matches(m, hwnd, first, last); });
  if (it == queue.end())
    return false;
  *msg = *it;
  if (remove & PM_REMOVE)
    queue.erase(it);
  return true;
}

// Nothing else waits: a hover asked for is due if the pointer is still where it was asked.
bool postHoverIfResting()
{
  State& s = state();
  HWND watcher = s.hoverWatcher, over = s.hoverOver;
  if (watcher == nullptr)
    return false;
  s.hoverWatcher = s.hoverOver = nullptr;
  if (find(watcher) == nullptr || find(over) == nullptr || s.lastPointerWindow != over)
    return false;
  POINT at = s.cursorPos;
  ScreenToClient(watcher, &at);
  return PostMessageW(watcher, WM_MOUSEHOVER, mouseKeyFlags(), MAKELPARAM(at.x, at.y)) != FALSE;
}

}  // namespace

namespace win::detail {

void dropQueuedMessages(HWND hwnd)
{
  State& s = state();
  std::erase_if(s.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(s.routed, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

}  // namespace win::detail

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (find(hwnd) == nullptr)
    return 0;
  return callProc(hwnd, message, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (hwnd != nullptr && find(hwnd) == nullptr)
    return FALSE;
  State& s = state();
  MSG m;
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = s.clock;
  m.pt = s.cursorPos;
  s.posted.push_back(m);
  return TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove)
{
  if (msg == nullptr)
    return FALSE;
  State& s = state();
  bool found = takeFrom(s.posted, msg, hwnd, first, last, remove);
  // The person's input is routed as it is taken, so that what earlier messages did (a capture,
  // a new window under the pointer) applies to it.
  while (!found) {
    // What routing posted (a WM_MOUSELEAVE) comes before the input that caused it.
    found = takeFrom(s.posted, msg, hwnd, first, last, remove) || takeFrom(s.routed, msg, hwnd, first, last, remove);
    if (found || s.input.empty())
      break;
    InputEvent event = s.input.front();
    s.input.pop_front();
    if (std::optional<MSG> routed = routeInput(event))
      s.routed.push_back(*routed);
  }
  if (!found && paintsFromQueue() && (first == 0 || (first <= WM_PAINT && WM_PAINT <= last))) {
    for (int guard = 0; guard < 1000 && !found; ++guard) {
      HWND next = nextWindowToPaint();
      if (next == nullptr || (hwnd != nullptr && next != hwnd))
        break;
      Window& w = get(next);
      if (rectEmpty(w.update)) {
        paintWindowNow(next);  // only the frame
        continue;
      }
      if (w.frameDirty) {
        w.frameDirty = false;
        SendMessageW(next, WM_NCPAINT, 1, 0);
      }
      *msg = MSG{next, WM_PAINT, 0, 0, s.clock, s.cursorPos};
      found = find(next) != nullptr;
    }
  }
  if (!found && hwnd == nullptr && first == 0 && last == 0 && postHoverIfResting())
    found = takeFrom(s.posted, msg, hwnd, first, last, remove);
  if (found && (remove & PM_REMOVE))
    s.lastTaken = *msg;
  return found ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg)
{
  State& s = state();
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
    return FALSE;
  if (msg->wParam != s.charKey || s.charTyped == 0)
    return FALSE;
  MSG m = *msg;
  m.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  m.wParam = static_cast<WPARAM>(s.charTyped);
  s.posted.push_front(m);
  s.charTyped = 0;
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
  if (msg == nullptr || msg->hwnd == nullptr)
    return 0;
  Window* w = find(msg->hwnd);
  if (w == nullptr)
    return 0;
  if (msg->message != WM_PAINT)
    return callProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  unsigned before = w->invalidations;
  LRESULT result = callProc(msg->hwnd, WM_PAINT, msg->wParam, msg->lParam);
  // A paint handler that validated nothing is taken as done, so the queue never repeats it.
  if ((w = find(msg->hwnd)) != nullptr && w->invalidations == before) {
    w->update = {};
    w->erase = false;
  }
  return result;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  return proc == nullptr ? 0 : proc(hwnd, message, wParam, lParam);
}

DWORD GetMessagePos()
{
  POINT p = state().lastTaken.pt;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}
