#pragma once
// The window system's own records: classes, windows, z-order, focus, capture and the queue.
// Private to platform/win.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win/Image.h"
#include "win/winuser.h"

namespace win::detail {

struct WindowClass {
  std::wstring name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::wstring menuName;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> windowClass;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;        // the parent of a child window
  HWND owner = nullptr;         // the owner of a top-level window
  std::vector<HWND> children;   // top of the z-order first
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  std::wstring text;
  RECT rect;                    // in the parent's client coordinates; screen for top-level windows
  RECT client;                  // relative to the window's own top-left corner
  RECT update;                  // the part of the client area to paint, client coordinates
  bool erase = false;           // the update area needs its background erased
  bool frameDirty = false;      // the non-client area needs painting
  unsigned invalidations = 0;   // counts invalidations, to tell whether a paint handler validated
  LONG_PTR userData = 0;
  std::vector<BYTE> extra;      // the class's extra window bytes
  std::map<std::wstring, HANDLE> props;
  std::shared_ptr<Image> surface;   // the pixels of a top-level window
  bool destroying = false;
  bool trackLeave = false;      // TrackMouseEvent asked for WM_MOUSELEAVE
  bool ncActive = false;        // the frame is drawn as active (WM_NCACTIVATE)
  bool pointerInside = false;

  // A child lives in its parent's client area; every other window is top-level.
  bool isChild() const { return parent != nullptr; }
};

// Input the person gave, routed to a window only when it is taken from the queue, so that a
// capture taken by an earlier message applies to it.
struct InputEvent {
  enum class Kind { Move, Press, Release, Wheel, KeyDown, KeyUp };
  Kind kind = Kind::Move;
  int button = 0;            // 0 left, 1 right, 2 middle
  bool doubleClick = false;  // the second press of a double click
  POINT point;               // screen
  int wheelDelta = 0;
  UINT key = 0;
  wchar_t character = 0;     // what the key types, if anything
};

struct State {
  std::map<HWND, std::unique_ptr<Window>> windows;
  std::map<std::wstring, std::shared_ptr<WindowClass>> classes;  // upper-case names
  std::vector<HWND> topLevel;  // top of the z-order first
  Window desktop;
  std::uintptr_t nextHandle = 0x10010;
  ATOM nextAtom = 0xC000;
  int screenWidth = 1024;
  int screenHeight = 768;

  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  HCURSOR cursor = nullptr;
  POINT cursorPos{512, 384};
  bool buttons[3] = {false, false, false};
  bool keys[256] = {};
  bool toggled[256] = {};
  HWND lastPointerWindow = nullptr;
  HWND hoverWatcher = nullptr;  // told WM_MOUSEHOVER when the input runs out over hoverOver
  HWND hoverOver = nullptr;

  std::deque<MSG> posted;
  std::deque<InputEvent> input;   // as the person gave it
  std::deque<MSG> routed;         // input already routed to a window, not yet taken
  UINT charKey = 0;               // the last key pressed and the character it types
  wchar_t charTyped = 0;
  MSG lastTaken;
  DWORD clock = 0;  // message time in milliseconds, advanced by each input
};

State& state();

// A registered class by name or atom; null when there is none.
std::shared_ptr<WindowClass> classByName(LPCWSTR name);

// The window's record, or null when the handle is not a live window.
Window* find(HWND hwnd);
// The record of a window that must exist (internal callers that checked already).
Window& get(HWND hwnd);
// The z-order list a window belongs to: its parent's children or the top-level list.
std::vector<HWND>& siblingList(const Window& w);
// The top-level window a window belongs to (itself for a top-level window).
HWND topLevelOf(HWND hwnd);
// Window rectangle and client rectangle in screen coordinates.
RECT screenWindowRect(const Window& w);
RECT screenClientRect(const Window& w);
// Offset of the window's own top-left corner inside its top-level window's surface.
POINT offsetInTopLevel(const Window& w);
// Calls the window procedure, keeping the message as the last one for GetMessagePos.
LRESULT callProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Recomputes the client rectangle through WM_NCCALCSIZE.
void recalcClient(HWND hwnd);
// WS_VISIBLE on the window and all its parents.
bool isVisible(const Window& w);
// The window and its descendants, each before its own children.
std::vector<HWND> subtree(HWND hwnd);
// The deepest visible, enabled window under a screen point, passing over the skipped ones.
HWND deepestWindowAt(POINT screenPoint, const std::vector<HWND>& skipped);

// Routes one input event to a window: capture, hit testing, activation. Nothing when the input
// falls on no window or a disabled one (Input.cpp).
std::optional<MSG> routeInput(const InputEvent& event);
// Asks for WM_MOUSEHOVER to `watcher` once the person's input has run out with the pointer still
// over `over`: the pointer rested there. Replaces an earlier request.
void requestHover(HWND watcher, HWND over);
// The mouse-button and modifier flags of mouse messages now.
WPARAM mouseKeyFlags();

// ---- Shared between the window system's files ----
// Focus and activation leave a window that is hidden or destroyed (focus.cpp).
void leaveActivation(HWND hwnd);
// Makes a top-level window active; `byClick` tells WM_ACTIVATE it came from a mouse click.
HWND activate(HWND hwnd, bool byClick);
void dropFocusAndCaptureIn(HWND root);
// The surface of a top-level window follows its size (painting.cpp).
void fitSurface(Window& w);
// The pixels of a top-level window, white until it paints; made on first use (painting.cpp).
const std::shared_ptr<Image>& surfaceOf(Window& top);
// Marks the area a child covered in its parent as needing paint (painting.cpp).
void invalidateParentArea(HWND parent, const RECT& areaInParentClient);
// Forgets queued messages of a destroyed window (messages.cpp).
void dropQueuedMessages(HWND hwnd);
// Upper-case copy for case-blind names.
// A short description for messages: the caption in quotes, or the class.
std::string describe(HWND hwnd);

}  // namespace win::detail
