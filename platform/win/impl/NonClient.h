#pragma once
// The frame the system draws around a window's client area: borders, edges and the caption.

#include "win/windef.h"

namespace win::detail {

// How far the client area lies inside the window rectangle on each side.
RECT frameInsets(DWORD style, DWORD exStyle);
// The caption bar in window coordinates (empty without a caption).
RECT captionRect(HWND hwnd);
// The caption's close, maximise and minimise buttons in window coordinates (empty when absent).
RECT captionButtonRect(HWND hwnd, int hitCode);
LRESULT defaultNcHitTest(HWND hwnd, POINT screenPoint);
void defaultNcPaint(HWND hwnd);
// Draws a caption button up or pressed (while the person holds it).
void paintCaptionButton(HWND hwnd, int hitCode, bool pushed);

}  // namespace win::detail
