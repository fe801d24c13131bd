#pragma once
// The system's own mouse loops on a window's frame. Private to platform/win.

#include <functional>

#include "win/windef.h"
#include "win/winuser.h"

namespace win::detail {

// Moves (HTCAPTION) or sizes (a border hit code) the window with the pointer until the left
// button is released; Escape puts it back. Nothing happens when the button is already up.
void runSizeMoveLoop(HWND hwnd, int hitCode);
// Whether the left mouse button is down now.
bool leftButtonDown();
// Mouse and keyboard messages, client and non-client: what a mouse loop of the system reads.
bool isMouseOrKey(UINT message);
// Holds the mouse for `hwnd` and hands every mouse and key message to `onInput` until it answers
// false or the capture is lost; other messages are dispatched meanwhile. Releases the capture.
void trackWithCapture(HWND hwnd, const std::function<bool(const MSG&)>& onInput);

// Holds a caption button pressed while the left button is down; true when released over it.
bool trackCaptionButton(HWND hwnd, int hitCode);

}  // namespace win::detail
