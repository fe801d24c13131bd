// Keyboard focus, active window, mouse capture and enabled state.

#include <algorithm>

#include "win/impl/WindowState.h"
#include "win/winuser.h"

using namespace win::detail;

namespace {

// A null handle is in no tree, so focus and capture can be passed here without a test of their
// own.
bool inTree(HWND root, HWND hwnd)
{
  return hwnd != nullptr && (hwnd == root || IsChild(root, hwnd));
}

// activate() does not ask this. It only limits which windows leaveActivation() may pick by itself.
bool activatable(HWND hwnd)
{
  Window* w = find(hwnd);
  return w != nullptr && !w->destroying && isVisible(*w) && (w->style & WS_DISABLED) == 0 &&
         (w->exStyle & WS_EX_NOACTIVATE) == 0;
}

}  // namespace

namespace win::detail {

// Returns the window that was active before. Null means either that none was or that hwnd is no
// known window.
HWND activate(HWND hwnd, bool byClick)
{
  State& s = state();
  if (hwnd != nullptr)
    hwnd = topLevelOf(hwnd);
  HWND old = s.active;
  if (old == hwnd)
    return old;
  if (hwnd != nullptr && find(hwnd) == nullptr)
    return nullptr;
  // The old window hears of its loss while s.active still names it.
  if (old != nullptr && find(old) != nullptr) {
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)), reinterpret_cast<LPARAM>(hwnd));
  }
  s.active = hwnd;
  // Looked up again, because the handlers that just ran may have destroyed it.
  if (hwnd != nullptr && find(hwnd) != nullptr) {
    // SWP_NOACTIVATE keeps the raise from asking for activation in turn.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(byClick ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(hwnd)),
                 reinterpret_cast<LPARAM>(old));
  }
  // The focus belongs to the active window or one of its children.
  if (s.active == hwnd && s.focus != nullptr && (hwnd == nullptr || !inTree(hwnd, s.focus)))
    SetFocus(nullptr);
  return old;
}

// Passes activation to the owner if that can take it, else to the first fit window in s.topLevel.
// With none left, activate(nullptr) clears the active window and the focus.
void leaveActivation(HWND hwnd)
{
  State& s = state();
  if (s.active != hwnd)
    return;
  Window* w = find(hwnd);
  HWND next = nullptr;
  if (w != nullptr && activatable(w->owner))
    next = w->owner;
  for (HWND h : s.topLevel) {
    if (next != nullptr)
      break;
    if (h != hwnd && activatable(h))
      next = h;
  }
  activate(next, false);
}

void dropFocusAndCaptureIn(HWND root)
{
  State& s = state();
  if (inTree(root, s.capture))
    ReleaseCapture();
  // Read after the capture handler has run, so a focus it moved is judged where it is now.
  if (inTree(root, s.focus))
    SetFocus(nullptr);
}

}  // namespace win::detail

HWND SetFocus(HWND hwnd)
{
  State& s = state();
  HWND old = s.focus;
  if (hwnd == old)
    return old;
  if (hwnd != nullptr) {
    if (find(hwnd) == nullptr)
      return nullptr;
    HWND top = topLevelOf(hwnd);
    if (s.active != top) {
      // May run WM_ACTIVATE handlers. One that already gave hwnd the focus has done the work.
      activate(top, false);
      if (s.focus == hwnd)
        return old;
    }
  }
  // Read afresh, since activation may have cleared or moved the focus. It can therefore differ
  // from old.
  HWND losing = s.focus;
  if (losing != nullptr && find(losing) != nullptr) {
    SendMessageW(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (s.focus != losing)
      return old;  // the handler moved the focus itself
  }
  // The WM_KILLFOCUS handler may have destroyed hwnd. The focus is then null.
  s.focus = hwnd != nullptr && find(hwnd) != nullptr ? hwnd : nullptr;
  if (s.focus != nullptr)
    SendMessageW(s.focus, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
  return old;
}

HWND GetFocus() { return state().focus; }

HWND SetActiveWindow(HWND hwnd) { return activate(hwnd, false); }
HWND GetActiveWindow() { return state().active; }
BOOL SetForegroundWindow(HWND hwnd) { return find(hwnd) != nullptr && (activate(hwnd, false), TRUE); }

HWND SetCapture(HWND hwnd)
{
  State& s = state();
  HWND old = s.capture;
  if (find(hwnd) == nullptr)
    return old;
  s.capture = hwnd;
  if (old != nullptr && old != hwnd && find(old) != nullptr)
    SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture()
{
  State& s = state();
  HWND old = s.capture;
  // Cleared before the message, so a handler that calls ReleaseCapture() again sends nothing more.
  s.capture = nullptr;
  if (old != nullptr && find(old) != nullptr)
    SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return state().capture; }

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // Nothing to change: enabling an enabled window gives true != false and returns FALSE, its
  // earlier disabled state.
  if ((enable != FALSE) != wasDisabled)
    return wasDisabled;
  if (!enable) {
    SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
    // The WM_CANCELMODE handler may destroy the window, so the old pointer must not be used.
    if ((w = find(hwnd)) == nullptr)
      return FALSE;
    w->style |= WS_DISABLED;
    if (inTree(hwnd, state().focus))
      SetFocus(nullptr);
  } else {
    w->style &= ~WS_DISABLED;
  }
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}
