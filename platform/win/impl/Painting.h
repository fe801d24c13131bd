#pragma once
// The paint cycle's pieces other files use. Private to platform/win.

#include "win/impl/Region.h"
#include "win/impl/WindowState.h"

namespace win::detail {

// What a window may draw on its top-level window's surface, in that surface's coordinates.
Region visibleRegion(const Window& w, bool clientOnly);
// A device context for a window's client area (or the whole window); `paintArea` (client
// coordinates) narrows it for BeginPaint.
HDC windowDC(HWND hwnd, bool clientOnly, const RECT* paintArea);
// Adds to the window's update area (null: all of it); without WS_CLIPCHILDREN, or with
// `allChildren`, the children under it need painting too.
void invalidate(HWND hwnd, const RECT* clientArea, bool erase, bool frame, bool allChildren);
// The next visible window whose frame or client area needs painting, parents first.
HWND nextWindowToPaint();
// Sends WM_NCPAINT and WM_PAINT as needed.
void paintWindowNow(HWND hwnd);
void paintPendingWindows();
// Whether the message queue hands out WM_PAINT (else only showing the screen paints).
bool paintsFromQueue();

}  // namespace win::detail
