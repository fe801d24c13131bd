/*
 * Arithmetic on half-open rectangles, and regions kept as lists of them. Clipping and subtracting
 * work rectangle by rectangle into a fresh list that leaves out empty pieces, so an empty list
 * means an empty region. Rectangles that start disjoint stay disjoint through these operations.
 */
#include "win/impl/Region.h"

#include <algorithm>

namespace win::detail {

bool rectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT intersect(const RECT& a, const RECT& b)
{
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Disjoint inputs give inverted edges: 0..10 and 20..30 yield left 20, right 10. Such results
  // all become the zero rectangle.
  return rectEmpty(r) ? RECT{} : r;
}

RECT unite(const RECT& a, const RECT& b)
{
  // Without these checks a zero rectangle would stretch the result to the origin; bounds() starts
  // its union from one.
  if (rectEmpty(a))
    return b;
  if (rectEmpty(b))
    return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT offset(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The right and bottom edges lie outside, so touching rectangles share no pixel.
bool contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

Region::Region(const RECT& r)
{
  if (!rectEmpty(r))
    m_rects.push_back(r);
}

RECT Region::bounds() const
{
  RECT b{};
  for (const RECT& r : m_rects)
    b = unite(b, r);
  return b;
}

bool Region::contains(int x, int y) const
{
  return std::any_of(m_rects.begin(), m_rects.end(), [&](const RECT& r) { return detail::contains(r, x, y); });
}

void Region::intersect(const RECT& clip)
{
  std::vector<RECT> kept;
  for (const RECT& r : m_rects) {
    RECT i = detail::intersect(r, clip);
    if (!rectEmpty(i))
      kept.push_back(i);
  }
  m_rects = std::move(kept);
}

void Region::intersect(const Region& other)
{
  std::vector<RECT> kept;
  for (const RECT& a : m_rects)
    for (const RECT& b : other.m_rects) {
      RECT i = detail::intersect(a, b);
      if (!rectEmpty(i))
        kept.push_back(i);
    }
  m_rects = std::move(kept);
}

void Region::subtract(const RECT& hole)
{
  if (rectEmpty(hole))
    return;
  std::vector<RECT> kept;
  for (const RECT& r : m_rects) {
    RECT i = detail::intersect(r, hole);
    if (rectEmpty(i)) {
      kept.push_back(r);
      continue;
    }
    // What is left of r: a band above, a band below, and the two sides between them.
    if (i.top > r.top)
      kept.push_back({r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom)
      kept.push_back({r.left, i.bottom, r.right, r.bottom});
    // The sides span only the hole's height, so they never overlap the bands. Taking {2,2,4,4}
    // from {0,0,10,10} leaves {0,0,10,2}, {0,4,10,10}, {0,2,2,4} and {4,2,10,4}.
    if (i.left > r.left)
      kept.push_back({r.left, i.top, i.left, i.bottom});
    if (i.right < r.right)
      kept.push_back({i.right, i.top, r.right, i.bottom});
  }
  m_rects = std::move(kept);
}

void Region::offset(int dx, int dy)
{
  for (RECT& r : m_rects)
    r = detail::offset(r, dx, dy);
}

}  // namespace win::detail
