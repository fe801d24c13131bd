// Rectangle helpers of the window system.

#include <algorithm>

#include "win/winuser.h"

// Negative amounts shrink, and edges may cross: 0 to 10 shrunk by 6 becomes 6 to 4, which
// IsRectEmpty reports as empty.
BOOL InflateRect(LPRECT r, int dx, int dy)
{
  if (r == nullptr)
    return FALSE;
  r->left -= dx;
  r->top -= dy;
  r->right += dx;
  r->bottom += dy;
  return TRUE;
}

BOOL OffsetRect(LPRECT r, int dx, int dy)
{
  if (r == nullptr)
    return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}

BOOL IsRectEmpty(LPCRECT r) { return r == nullptr || r->right <= r->left || r->bottom <= r->top; }

BOOL IntersectRect(LPRECT out, LPCRECT a, LPCRECT b)
{
  if (out == nullptr || a == nullptr || b == nullptr)
    return FALSE;
  // Computed in a local first, so out may be the same rectangle as a or b. Rectangles that only
  // touch, such as 0 to 10 and 10 to 20, give an empty result.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *out = {};
    return FALSE;
  }
  *out = r;
  return TRUE;
}

BOOL UnionRect(LPRECT out, LPCRECT a, LPCRECT b)
{
  if (out == nullptr || a == nullptr || b == nullptr)
    return FALSE;
  // An empty rectangle is ignored, so its coordinates don't stretch the union.
  if (IsRectEmpty(a)) {
    *out = IsRectEmpty(b) ? RECT{} : *b;
  } else if (IsRectEmpty(b)) {
    *out = *a;
  } else {
    *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(out);
}

BOOL PtInRect(LPCRECT r, POINT p)
{
  // The right and bottom edges are outside, so adjoining rectangles never share a point.
  return r != nullptr && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL EqualRect(LPCRECT a, LPCRECT b)
{
  return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}
