// The person's input: queued as the hardware gives it, routed to a window when it is taken
// (capture first, then the window under the pointer by hit testing; keys to the focus).

#include "win/Input.h"


#include "win/impl/Keyboard.h"
#include "win/impl/WindowState.h"
#include "win/winuser.h"

using namespace win::detail;

namespace {

// The order left, right, middle is shared with buttonIndex(), State::buttons and the message
// tables below. Change them together.
constexpr UINT kButtonKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

int buttonIndex(MouseButton b) { return b == MouseButton::Left ? 0 : (b == MouseButton::Right ? 1 : 2); }

void queue(InputEvent e) { state().input.push_back(e); }

// A second press becomes a double click only if the window class has CS_DBLCLKS. Otherwise it is a
// plain press.
UINT clientMessage(const InputEvent& e, bool doubleClicks)
{
  static const UINT down[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static const UINT up[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  static const UINT dbl[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
  switch (e.kind) {
    case InputEvent::Kind::Press: return e.doubleClick && doubleClicks ? dbl[e.button] : down[e.button];
    case InputEvent::Kind::Release: return up[e.button];
    default: return WM_MOUSEMOVE;
  }
}

// Outside the client area the class style is not asked, so a marked second press is always a
// double click.
UINT nonClientMessage(const InputEvent& e)
{
  static const UINT down[3] = {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN};
  static const UINT up[3] = {WM_NCLBUTTONUP, WM_NCRBUTTONUP, WM_NCMBUTTONUP};
  static const UINT dbl[3] = {WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDBLCLK, WM_NCMBUTTONDBLCLK};
  switch (e.kind) {
    case InputEvent::Kind::Press: return e.doubleClick ? dbl[e.button] : down[e.button];
    case InputEvent::Kind::Release: return up[e.button];
    default: return WM_NCMOUSEMOVE;
  }
}

void noteWindowUnderPointer(HWND target)
{
  State& s = state();
  if (s.lastPointerWindow == target)
    return;
  HWND left = s.lastPointerWindow;
  // Recorded even when target is null, so moving off all windows counts as leaving.
  s.lastPointerWindow = target;
  Window* w = find(left);
  if (w != nullptr && w->trackLeave) {
    // A request serves once: the window must call TrackMouseEvent() again for another
    // WM_MOUSELEAVE.
    w->trackLeave = false;
    PostMessageW(left, WM_MOUSELEAVE, 0, 0);
  }
}

// Key state is updated before a target is sought, so it stays right even when no window takes the
// key.
std::optional<MSG> routeKey(const InputEvent& e, MSG m)
{
  State& s = state();
  bool down = e.kind == InputEvent::Kind::KeyDown;
  UINT key = e.key & 0xFF;
  bool wasDown = s.keys[key];
  s.keys[key] = down;
  // Only a fresh press flips a lock key. A repeated key down without a key up between leaves it
  // alone.
  if (down && !wasDown && (key == VK_CAPITAL || key == VK_NUMLOCK || key == VK_SCROLL))
    s.toggled[key] = !s.toggled[key];
  if (down) {
    s.charKey = e.key;
    // A character given with the event wins. Otherwise Shift and Caps Lock cancel each other out.
    s.charTyped = e.character != 0 ? e.character : characterOf(e.key, s.keys[VK_SHIFT] != s.toggled[VK_CAPITAL], s.keys[VK_CONTROL]);
  }
  HWND target = s.focus != nullptr ? s.focus : s.active;
  if (target == nullptr)
    return std::nullopt;
  // With Alt held other keys become system keys, but Alt itself still arrives as WM_KEYDOWN.
  bool system = s.keys[VK_MENU] && key != VK_MENU;
  m.hwnd = target;
  m.message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  m.wParam = e.key;
  // The low bits are a repeat count of 1, bit 30 says the key was down before and bit 31 marks a
  // release. A first press gives 1, a repeat 0x40000001 and a release 0xC0000001.
  LPARAM flags = 1;
  if (wasDown)
    flags |= LPARAM{1} << 30;
  if (!down)
    flags |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  m.lParam = flags;
  return m;
}

}  // namespace

namespace win::detail {

// Reflects events already routed, not those still waiting in the queue.
WPARAM mouseKeyFlags()
{
  const State& s = state();
  WPARAM flags = 0;
  if (s.buttons[0])
    flags |= MK_LBUTTON;
  if (s.buttons[1])
    flags |= MK_RBUTTON;
  if (s.buttons[2])
    flags |= MK_MBUTTON;
  if (s.keys[VK_SHIFT])
    flags |= MK_SHIFT;
  if (s.keys[VK_CONTROL])
    flags |= MK_CONTROL;
  return flags;
}

// Turns one event into the message for its window, or nothing if no window takes it. Handlers run
// on the way and may destroy windows, so the target is looked up again after them.
std::optional<MSG> routeInput(const InputEvent& e)
{
  State& s = state();
  // Time is counted in events, 10 for each, and not taken from a real clock.
  s.clock += 10;
  MSG m;
  m.time = s.clock;
  if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
    m.pt = s.cursorPos;
    return routeKey(e, m);
  }
  s.cursorPos = e.point;
  m.pt = e.point;
  // Set before the message is built: a left press carries MK_LBUTTON in its own wParam, and the
  // release no longer does.
  if (e.kind == InputEvent::Kind::Press)
    s.buttons[e.button] = true;
  if (e.kind == InputEvent::Kind::Release)
    s.buttons[e.button] = false;
  LPARAM screenPoint = MAKELPARAM(e.point.x, e.point.y);
  if (e.kind == InputEvent::Kind::Wheel) {
    // The wheel follows the focus, not the pointer, and skips hit testing and activation.
    HWND target = s.focus != nullptr ? s.focus : s.active;
    if (target == nullptr)
      return std::nullopt;
    return MSG{target, WM_MOUSEWHEEL, MAKEWPARAM(mouseKeyFlags(), e.wheelDelta), screenPoint, m.time, m.pt};
  }

  HWND target = s.capture;
  LRESULT hit = HTCLIENT;
  if (target == nullptr) {
    std::vector<HWND> passedOver;
    // A window that answers HTTRANSPARENT is set aside and the search goes on without it. After 32
    // such answers the event goes to no window.
    for (int tries = 0; tries < 32; ++tries) {
      target = deepestWindowAt(e.point, passedOver);
      if (target == nullptr)
        break;
      hit = SendMessageW(target, WM_NCHITTEST, 0, screenPoint);
      if (hit != HTTRANSPARENT)
        break;
      passedOver.push_back(target);
      target = nullptr;
    }
  }
  noteWindowUnderPointer(target);
  if (target == nullptr || find(target) == nullptr)
    return std::nullopt;
  Window& w = get(target);
  // With the mouse captured, events count as client ones even outside the window.
  bool client = s.capture != nullptr || hit == HTCLIENT;
  UINT message = client ? clientMessage(e, (w.windowClass->style & CS_DBLCLKS) != 0) : nonClientMessage(e);

  if (e.kind == InputEvent::Kind::Press && s.capture == nullptr) {
    HWND top = topLevelOf(target);
    if (s.active != top && (get(top).exStyle & WS_EX_NOACTIVATE) == 0) {
      LRESULT answer = SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                    MAKELPARAM(static_cast<WORD>(hit), message));
      if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
        activate(top, true);
      // The press is swallowed, but s.buttons already shows the button as down.
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
        return std::nullopt;
      if (find(target) == nullptr)
        return std::nullopt;
    }
  }
  // Asked again, since an activation handler may have taken the capture.
  if (s.capture == nullptr)
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(static_cast<WORD>(hit), message));
  if (find(target) == nullptr)
    return std::nullopt;

  m.hwnd = target;
  m.message = message;
  if (client) {
    // Measured after the handlers, which may have moved the window. With the client corner at
    // (100, 50), the point (130, 45) becomes (30, -5).
    RECT c = screenClientRect(get(target));
    m.wParam = mouseKeyFlags();
    m.lParam = MAKELPARAM(e.point.x - c.left, e.point.y - c.top);
  } else {
    m.wParam = static_cast<WPARAM>(hit);
    m.lParam = screenPoint;
  }
  return m;
}

}  // namespace win::detail

namespace input {

// The values are given by position: kind, button, double click, point, wheel delta, key,
// character. The functions here only queue; routeInput() does the rest later.
void moveTo(POINT screen) { queue({InputEvent::Kind::Move, 0, false, screen, 0, 0, 0}); }

void press(MouseButton button, POINT screen, bool secondOfDoubleClick)
{
  queue({InputEvent::Kind::Press, buttonIndex(button), secondOfDoubleClick, screen, 0, 0, 0});
}

void release(MouseButton button, POINT screen)
{
  queue({InputEvent::Kind::Release, buttonIndex(button), false, screen, 0, 0, 0});
}

void doubleClick(MouseButton button, POINT screen)
{
  press(button, screen);
  release(button, screen);
  press(button, screen, true);
  release(button, screen);
}

void turnWheel(int notches, POINT screen)
{
  // Negative notches turn the other way: with a WHEEL_DELTA of 120, -2 gives -240.
  queue({InputEvent::Kind::Wheel, 0, false, screen, notches * WHEEL_DELTA, 0, 0});
}

// With typed 0 the character is worked out from the key state when the event is routed.
void keyDown(UINT virtualKey, wchar_t typed)
{
  queue({InputEvent::Kind::KeyDown, 0, false, {}, 0, virtualKey, typed});
}

void keyUp(UINT virtualKey) { queue({InputEvent::Kind::KeyUp, 0, false, {}, 0, virtualKey, 0}); }

// All names are resolved before anything is queued, so a wrong name leaves no key held down.
bool pressKey(const std::string& name, std::string* error)
{
  std::vector<UINT> keys;
  // "Shift+Tab": the modifiers first; a lone "+" is the plus key.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < name.size()) {
    // Searching from start + 1 lets a piece begin with "+": "Ctrl++" splits at index 4 into "Ctrl"
    // and "+".
    std::size_t plus = name.find('+', start + 1);
    pieces.push_back(name.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
    if (plus == std::string::npos)
      break;
    start = plus + 1;
  }
  for (const std::string& piece : pieces) {
    std::optional<UINT> key = virtualKeyNamed(piece);
    if (!key) {
      if (error != nullptr)
        *error = "there is no key \"" + piece + "\"";
      return false;
    }
    keys.push_back(*key);
  }
  if (keys.empty()) {
    if (error != nullptr)
      *error = "no key was named";
    return false;
  }
  for (UINT k : keys)
    keyDown(k);
  // Released in reverse: Shift+Tab gives Shift down, Tab down, Tab up, Shift up.
  for (auto it = keys.rbegin(); it != keys.rend(); ++it)
    keyUp(*it);
  return true;
}

void typeText(const std::wstring& text)
{
  for (wchar_t c : text) {
    std::optional<KeyStroke> stroke = keyForCharacter(c);
    if (!stroke) {
      // A character without a key of its own travels in a VK_PACKET stroke.
      keyDown(VK_PACKET, c);
      keyUp(VK_PACKET);
      continue;
    }
    // If routed state already has Shift down, no pair is added, so typing does not release a Shift
    // held by someone else.
    bool shift = stroke->shift && !state().keys[VK_SHIFT];
    if (shift)
      keyDown(VK_SHIFT);
    keyDown(stroke->key, c);
    keyUp(stroke->key);
    if (shift)
      keyUp(VK_SHIFT);
  }
}

POINT pointerPosition()
{
  const State& s = state();
  // The newest queued mouse event tells where the pointer will be once the queue is taken.
  // GetCursorPos() knows only routed events.
  for (auto it = s.input.rbegin(); it != s.input.rend(); ++it)
    if (it->kind != InputEvent::Kind::KeyDown && it->kind != InputEvent::Kind::KeyUp)
      return it->point;
  return s.cursorPos;
}

}  // namespace input

BOOL GetCursorPos(LPPOINT point)
{
  if (point == nullptr)
    return FALSE;
  *point = state().cursorPos;
  return TRUE;
}

SHORT GetKeyState(int virtualKey)
{
  const State& s = state();
  UINT key = static_cast<UINT>(virtualKey) & 0xFF;
  bool down = s.keys[key];
  // Mouse buttons are kept in s.buttons, so their key codes are answered from there.
  for (int b = 0; b < 3; ++b)
    if (kButtonKeys[b] == key)
      down = s.buttons[b];
  return static_cast<SHORT>((down ? 0x8000 : 0) | (s.toggled[key] ? 1 : 0));
}

HCURSOR SetCursor(HCURSOR cursor)
{
  HCURSOR previous = state().cursor;
  state().cursor = cursor;
  return previous;
}

HCURSOR GetCursor() { return state().cursor; }

namespace win::detail {
// There is one request for the whole system: a new one replaces the last.
void requestHover(HWND watcher, HWND over)
{
  state().hoverWatcher = watcher;
  state().hoverOver = over;
}
}  // namespace win::detail

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
  if (track == nullptr || find(track->hwndTrack) == nullptr)
    return FALSE;
  Window& w = get(track->hwndTrack);
  if (track->dwFlags & TME_CANCEL) {
    // Cancelling hover alone keeps the leave request. Cancelling with neither flag drops it.
    if ((track->dwFlags & TME_HOVER) == 0 || (track->dwFlags & TME_LEAVE) != 0)
      w.trackLeave = false;
    if ((track->dwFlags & TME_HOVER) && state().hoverWatcher == track->hwndTrack)
      state().hoverWatcher = state().hoverOver = nullptr;
    return TRUE;
  }
  if (track->dwFlags & TME_HOVER)
    requestHover(track->hwndTrack, track->hwndTrack);
  if (track->dwFlags & TME_LEAVE) {
    // If the pointer is already elsewhere, no later move would count as leaving this window, so
    // the message is posted at once.
    if (state().lastPointerWindow != track->hwndTrack)
      PostMessageW(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    else
      w.trackLeave = true;
  }
  return TRUE;
}
