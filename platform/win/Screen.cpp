/*
 * Builds pictures from the pixel surfaces that top-level windows draw into, and looks up windows
 * by caption or class. A capture of the screen or of a window first runs the pending paint work,
 * so the surfaces are up to date before they are read. The paint handlers can change the window
 * tree, which is why window data is fetched after that step. WriteSnapshot joins the parts: it
 * finds a window, captures it and writes the PNG, or takes the whole screen when no caption is
 * given.
 */
#include "win/Screen.h"

#include <algorithm>

#include "rx/textconv.h"
#include "win/impl/Gdi.h"
#include "win/impl/Painting.h"
#include "win/impl/WindowState.h"
#include "win/sysparams.h"

using namespace win::detail;

void SetScreenSize(int width, int height)
{
  State& s = state();
  // Sizes outside the range are adjusted rather than refused: a width of 10 becomes 64.
  s.screenWidth = std::clamp(width, 64, 8192);
  s.screenHeight = std::clamp(height, 64, 8192);
}

Image CaptureScreen()
{
  paintPendingWindows();
  State& s = state();
  Image screen(s.screenWidth, s.screenHeight, fromColorRef(GetSysColor(COLOR_DESKTOP)));
  // The list runs front to back, so it is walked in reverse and windows in front overwrite those
  // behind.
  for (auto it = s.topLevel.rbegin(); it != s.topLevel.rend(); ++it) {
    Window& w = get(*it);
    if ((w.style & WS_VISIBLE) == 0 || !surfaceOf(w))
      continue;
    const Image& pixels = *w.surface;
    for (int y = 0; y < pixels.height; ++y) {
      int sy = w.rect.top + y;
      // A window may hang over the screen's edge: with left = -5, its first five columns are
      // skipped.
      if (sy < 0 || sy >= screen.height)
        continue;
      for (int x = 0; x < pixels.width; ++x) {
        int sx = w.rect.left + x;
        if (sx >= 0 && sx < screen.width)
          screen.at(sx, sy) = pixels.at(x, y);
      }
    }
  }
  return screen;
}

std::optional<Image> CaptureWindow(HWND hwnd)
{
  if (find(hwnd) == nullptr)
    return std::nullopt;
  paintPendingWindows();
  // A handler may have destroyed the window during painting, so the earlier check isn't enough.
  Window* w = find(hwnd);
  if (w == nullptr)
    return std::nullopt;
  Window& top = get(topLevelOf(hwnd));
  if (!surfaceOf(top))
    return std::nullopt;
  // A child has no pixels of its own; its rectangle is cut out of the top-level window's surface.
  POINT at = offsetInTopLevel(*w);
  return top.surface->crop(RECT{at.x, at.y, at.x + (w->rect.right - w->rect.left), at.y + (w->rect.bottom - w->rect.top)});
}

std::optional<Image> CaptureBitmap(HBITMAP bitmap)
{
  BitmapObject* b = bitmapOf(bitmap);
  if (b == nullptr)
    return std::nullopt;
  return *b->pixels;
}

HWND FindVisibleWindow(const std::wstring& caption)
{
  std::vector<HWND> order = state().topLevel;
  // Top-level windows first, front to back; then everything inside them.
  for (HWND top : order)
    if (IsWindowVisible(top) && get(top).text == caption)
      return top;
  for (HWND top : order)
    for (HWND h : subtree(top))
      if (IsWindowVisible(h) && get(h).text == caption)
        return h;
  return nullptr;
}

bool WriteSnapshot(const std::string& path, const std::wstring& caption, std::string* error)
{
  if (caption.empty())
    return writePng(CaptureScreen(), path, error);
  HWND hwnd = FindVisibleWindow(caption);
  std::optional<Image> picture = hwnd != nullptr ? CaptureWindow(hwnd) : std::nullopt;
  if (!picture) {
    if (error != nullptr)
      *error = "no window \"" + toUtf8(caption) + "\" is on screen";
    return false;
  }
  return writePng(*picture, path, error);
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
  std::shared_ptr<WindowClass> wanted = className != nullptr ? classByName(className) : nullptr;
  // An unknown class must end the search here, because further down an empty class pointer means
  // that any class will do.
  if (className != nullptr && !wanted)
    return nullptr;
  for (HWND top : state().topLevel) {
    Window& w = get(top);
    if (wanted && w.windowClass != wanted)
      continue;
    // The caption must match exactly. Unlike in FindVisibleWindow, hidden windows count too.
    if (windowName != nullptr && w.text != windowName)
      continue;
    return top;
  }
  return nullptr;
}
