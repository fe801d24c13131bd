#pragma once
// The screen: a desktop of a chosen size with the top-level windows composed on it in z-order.
// Pictures of the screen or of one window are what a person would see; PNG files hold them.

#include <optional>
#include <string>

#include "win/Image.h"
#include "win/winuser.h"

void SetScreenSize(int width, int height);

// Paints what waits to be painted, then composes the screen.
Image CaptureScreen();
// One window as it drew itself (a top-level window whole, a child window's rectangle within its
// top-level window); nothing for a window that does not exist.
std::optional<Image> CaptureWindow(HWND hwnd);
// A copy of a bitmap's pixels.
std::optional<Image> CaptureBitmap(HBITMAP bitmap);
// A visible window with this caption, top-level windows front to back first, then their children.
HWND FindVisibleWindow(const std::wstring& caption);
// Writes the screen (empty caption) or the window with that caption as a PNG file.
bool WriteSnapshot(const std::string& path, const std::wstring& caption, std::string* error = nullptr);

// A top-level window by class and/or caption (either may be null).
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
