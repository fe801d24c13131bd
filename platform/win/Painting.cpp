// What needs painting, device contexts for windows, and the paint cycle (WM_NCPAINT, WM_PAINT,
// WM_ERASEBKGND).

#include <algorithm>

#include "win/impl/Gdi.h"
#include "win/impl/Painting.h"
#include "win/impl/WindowState.h"
#include "win/WindowSystem.h"
#include "win/winuser.h"

using namespace win::detail;

namespace win::detail {

// Called with the window's current rectangle, it drops a surface that no longer fits; surfaceOf
// then makes a new white one on demand. An unchanged size keeps the pixels. Child windows hold no
// surface, since windowDC lets them draw into that of their top-level window.
void fitSurface(Window& w)
{
  if (w.isChild()) {
    w.surface.reset();
    return;
  }
  // The pixels are made when the window is first drawn or shown: a screen nobody looks at
  // costs no memory for windows that never paint.
  int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
  if (w.surface && (w.surface->width != width || w.surface->height != height))
    w.surface.reset();
}

// Makes the surface on first need. The result is empty for a child window, so callers pass the
// top-level window.
const std::shared_ptr<Image>& surfaceOf(Window& top)
{
  if (!top.surface && !top.isChild())
    top.surface = std::make_shared<Image>(top.rect.right - top.rect.left, top.rect.bottom - top.rect.top, 0xFFFFFF);
  return top.surface;
}

// The region is in the coordinates of the top-level window's surface, the same space as the origin
// set in windowDC. It starts as the window's own rectangle and is then cut down by the surface,
// the ancestors, the siblings in front and, on request, the children.
Region visibleRegion(const Window& w, bool clientOnly)
{
  if (!isVisible(w))
    return {};
  const Window& top = get(topLevelOf(w.handle));
  RECT topScreen = screenWindowRect(top);
  auto local = [&](const RECT& screen) { return offset(screen, -topScreen.left, -topScreen.top); };
  Region r(local(clientOnly ? screenClientRect(w) : screenWindowRect(w)));
  r.intersect(RECT{0, 0, topScreen.right - topScreen.left, topScreen.bottom - topScreen.top});
  // Each step up clips to one more parent's client area, so a grandchild can't draw outside any of
  // its ancestors. The clipping style is read from the window at each level, not just from w.
  for (const Window* c = &w; c->isChild(); c = find(c->parent)) {
    const Window& parent = get(c->parent);
    r.intersect(local(screenClientRect(parent)));
    if ((c->style & WS_CLIPSIBLINGS) != 0) {
      for (HWND sibling : parent.children) {
        // Siblings stand front to back in the list, so those before this window cover it and the
        // ones after it don't matter.
        if (sibling == c->handle)
          break;
        if ((get(sibling).style & WS_VISIBLE) != 0)
          r.subtract(local(screenWindowRect(get(sibling))));
      }
    }
  }
  if ((w.style & WS_CLIPCHILDREN) != 0)
    for (HWND child : w.children)
      if ((get(child).style & WS_VISIBLE) != 0)
        r.subtract(local(screenWindowRect(get(child))));
  return r;
}

HDC windowDC(HWND hwnd, bool clientOnly, const RECT* paintArea)
{
  auto dc = std::make_unique<DeviceContext>();
  dc->window = hwnd;
  Window* w = find(hwnd);
  // For an unknown handle a device context is still handed out, but no target, origin or visible
  // region is set here.
  if (w != nullptr) {
    Window& top = get(topLevelOf(hwnd));
    dc->target = surfaceOf(top);
    POINT at = offsetInTopLevel(*w);
    if (clientOnly) {
      at.x += w->client.left;
      at.y += w->client.top;
    }
    dc->origin = at;
    dc->visible = visibleRegion(*w, clientOnly);
    // The paint area is in client coordinates and is moved by the same origin, so it fits only
    // together with clientOnly.
    if (paintArea != nullptr)
      dc->visible.intersect(offset(*paintArea, at.x, at.y));
  }
  return addDeviceContext(std::move(dc));
}

void invalidate(HWND hwnd, const RECT* clientArea, bool erase, bool frame, bool allChildren)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return;
  RECT bounds{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  RECT area = clientArea != nullptr ? intersect(*clientArea, bounds) : bounds;
  if (!rectEmpty(area)) {
    // The pending area is a single rectangle, so separate areas merge into one that covers both.
    // The erase flag likewise stays set until painting or validation clears it.
    w->update = unite(w->update, area);
    w->erase = w->erase || erase;
    // paintWindowNow compares this count to learn whether a paint handler asked for more.
    ++w->invalidations;
  }
  if (frame)
    w->frameDirty = true;
  // A parent with WS_CLIPCHILDREN doesn't draw over its children, so they keep their pixels and
  // need no repaint unless the caller insists.
  if (!allChildren && (w->style & WS_CLIPCHILDREN) != 0)
    return;
  for (HWND child : std::vector<HWND>(w->children)) {
    Window& c = get(child);
    RECT covered = intersect(area, c.rect);
    if (rectEmpty(covered))
      continue;
    // A child's rectangle is relative to the parent's client area, and its client rectangle to its
    // own corner. For a child at 10 with a client offset of 2, an area starting at 10 touches the
    // frame and becomes -2 in the child's coordinates; the nested call clips that to 0.
    bool touchesFrame = !(covered.left >= c.rect.left + c.client.left && covered.top >= c.rect.top + c.client.top &&
                          covered.right <= c.rect.left + c.client.right &&
                          covered.bottom <= c.rect.top + c.client.bottom);
    RECT inChild = offset(covered, -(c.rect.left + c.client.left), -(c.rect.top + c.client.top));
    invalidate(child, &inChild, erase, touchesFrame, allChildren);
  }
}

void invalidateParentArea(HWND parent, const RECT& areaInParentClient)
{
  invalidate(parent, &areaInParentClient, true, false, true);
}

HWND nextWindowToPaint()
{
  State& s = state();
  // Bottom of the z-order first; a parent before its children.
  for (auto top = s.topLevel.rbegin(); top != s.topLevel.rend(); ++top) {
    for (HWND h : subtree(*top)) {
      Window& w = get(h);
      // Hidden windows are passed over but keep their pending area until they are visible.
      if (isVisible(w) && (w.frameDirty || !rectEmpty(w.update)))
        return h;
    }
  }
  return nullptr;
}

void paintWindowNow(HWND hwnd)
{
  Window* w = find(hwnd);
  if (w == nullptr || !isVisible(*w))
    return;
  if (w->frameDirty) {
    // Cleared before the message is sent, so that a frame request made by the handler isn't lost.
    // The handler may also destroy the window, hence the new lookup after each message.
    w->frameDirty = false;
    SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    if ((w = find(hwnd)) == nullptr)
      return;
  }
  if (rectEmpty(w->update))
    return;
  unsigned before = w->invalidations;
  SendMessageW(hwnd, WM_PAINT, 0, 0);
  // A handler that neither painted nor asked for more is taken as done, so painting never loops.
  if ((w = find(hwnd)) != nullptr && w->invalidations == before && !rectEmpty(w->update)) {
    w->update = {};
    w->erase = false;
  }
}

namespace {
// UpdateWindow reads this through paintsFromQueue to decide whether the ancestors must be painted
// first.
bool g_paintWhenShownOnly = false;
}  // namespace

bool paintsFromQueue() { return !g_paintWhenShownOnly; }

void paintPendingWindows()
{
  // The search restarts after each window, since handlers may create, destroy or invalidate
  // others. The limit ends the loop if a handler keeps invalidating its own window.
  for (int guard = 0; guard < 100000; ++guard) {
    HWND h = nextWindowToPaint();
    if (h == nullptr)
      return;
    paintWindowNow(h);
  }
}

}  // namespace win::detail

void SetPaintWhenShownOnly(bool onlyWhenShown) { g_paintWhenShownOnly = onlyWhenShown; }

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase)
{
  if (find(hwnd) == nullptr)
    return FALSE;
  invalidate(hwnd, rect, erase != FALSE, false, false);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return FALSE;
  // The pending area is dropped only if the given rectangle covers all of it. With 0 to 100
  // pending, validating 0 to 50 changes nothing. A dirty frame is left alone.
  if (rect == nullptr || (rect->left <= w->update.left && rect->top <= w->update.top &&
                          rect->right >= w->update.right && rect->bottom >= w->update.bottom)) {
    w->update = {};
    w->erase = false;
  }
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN, UINT flags)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return FALSE;
  // The flags act in a fixed order: invalidate, validate, then paint, so one call can mark an area
  // and have it painted before returning.
  if (flags & RDW_INVALIDATE)
    invalidate(hwnd, rect, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0, (flags & RDW_ALLCHILDREN) != 0);
  if (flags & RDW_VALIDATE) {
    ValidateRect(hwnd, rect);
    if (flags & RDW_NOFRAME)
      w->frameDirty = false;
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    for (HWND h : subtree(hwnd))
      if (h == hwnd || (flags & RDW_ALLCHILDREN) != 0)
        paintWindowNow(h);
  }
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return FALSE;
  // Painted only when shown, a parent may still wait to paint the area under its child: it goes
  // first, as the queue would have had it, so that it does not paint over the child later.
  if (!paintsFromQueue()) {
    std::vector<HWND> waiting;
    // Ancestors are collected from the nearest outwards and painted in reverse, outermost first.
    // paintWindowNow looks up each handle again, so one destroyed on the way is skipped.
    for (HWND up = w->parent; up != nullptr; up = find(up) ? get(up).parent : nullptr)
      waiting.push_back(up);
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it)
      paintWindowNow(*it);
  }
  paintWindowNow(hwnd);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return FALSE;
  if (rect != nullptr)
    *rect = w->update;
  return !rectEmpty(w->update);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
  Window* w = find(hwnd);
  if (w == nullptr || paint == nullptr)
    return nullptr;
  RECT area = w->update;
  bool erase = w->erase;
  // The pending area is taken over and cleared before any message goes out. Whatever the erase or
  // paint handler invalidates from here on therefore counts as new and leads to another paint.
  w->update = {};
  w->erase = false;
  HDC dc = windowDC(hwnd, true, &area);
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = area;
  paint->fErase = FALSE;
  // A result of 0 from WM_ERASEBKGND means the background wasn't erased, and fErase then tells the
  // caller to do it.
  if (erase && !rectEmpty(area))
    paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
  if (paint == nullptr || dcOf(paint->hdc) == nullptr)
    return FALSE;
  // Only the device context is given up here; BeginPaint already cleared the pending area.
  removeDeviceContext(paint->hdc);
  return TRUE;
}

HDC GetDC(HWND hwnd) { return windowDC(hwnd, true, nullptr); }

HDC GetWindowDC(HWND hwnd) { return windowDC(hwnd, false, nullptr); }

int ReleaseDC(HWND, HDC dc)
{
  DeviceContext* d = dcOf(dc);
  // Memory device contexts are refused, because they don't come from GetDC or GetWindowDC.
  if (d == nullptr || d->memory)
    return 0;
  removeDeviceContext(dc);
  return 1;
}
