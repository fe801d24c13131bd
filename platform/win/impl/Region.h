#pragma once
// A set of pixels as disjoint rectangles: clipping areas and visible parts of windows.

#include <vector>

#include "win/windef.h"

namespace win::detail {

bool rectEmpty(const RECT& r);
RECT intersect(const RECT& a, const RECT& b);
RECT unite(const RECT& a, const RECT& b);
RECT offset(RECT r, int dx, int dy);
bool contains(const RECT& r, int x, int y);

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);

  bool empty() const { return m_rects.empty(); }
  const std::vector<RECT>& rects() const { return m_rects; }
  RECT bounds() const;
  bool contains(int x, int y) const;

  void intersect(const RECT& r);
  void intersect(const Region& other);
  void subtract(const RECT& r);
  void offset(int dx, int dy);

 private:
  std::vector<RECT> m_rects;
};

}  // namespace win::detail
