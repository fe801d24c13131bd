/*
 * Gives the Win32 SIZE, POINT and RECT structures value semantics: arithmetic, comparison and
 * conversion between corner, size and edge forms. The classes add no data members, so an object
 * can go straight to an API that takes the plain structure. A rectangle's right and bottom lie
 * just outside it, which makes width and height plain differences. Nothing here normalises or
 * clamps, so a rectangle whose edges cross keeps a negative width or height.
 */
#pragma once
// Points, sizes and rectangles with the framework's conveniences.

#include "win/winuser.h"

class CSize : public SIZE {
 public:
  CSize() = default;
  CSize(int cx_, int cy_) { cx = cx_, cy = cy_; }
  CSize(SIZE s) : SIZE(s) {}
  bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(const SIZE& o) const { return !(*this == o); }
};

class CPoint : public POINT {
 public:
  CPoint() = default;
  CPoint(int x_, int y_) { x = x_, y = y_; }
  CPoint(POINT p) : POINT(p) {}
  // The signed coordinates packed into a mouse message's lParam.
  explicit CPoint(LPARAM packed) { x = GET_X_LPARAM(packed), y = GET_Y_LPARAM(packed); }
  void Offset(int dx, int dy) { x += dx, y += dy; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  CPoint operator+(POINT p) const { return {x + p.x, y + p.y}; }
  CPoint operator-(POINT p) const { return {x - p.x, y - p.y}; }
  CPoint operator-() const { return {-x, -y}; }
  CPoint& operator+=(POINT p) { Offset(p); return *this; }
  CPoint& operator-=(POINT p) { Offset(-p.x, -p.y); return *this; }
  bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
  bool operator!=(const POINT& o) const { return !(*this == o); }
};

class CRect : public RECT {
 public:
  CRect() = default;
  CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  CRect(const RECT& r) : RECT(r) {}
  CRect(POINT topLeft, SIZE size) : CRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy) {}
  CRect(POINT topLeft, POINT bottomRight) : CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return {Width(), Height()}; }
  // Views left and top as a point, which relies on RECT storing them next to each other in x, y
  // order. Writing through the reference moves only that corner, so the size changes with it.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  // Integer division drops the fraction: (0, 0, 5, 3) has its centre at (2, 1).
  CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }

  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  // Edges may cross: a width of 10 deflated by 6 on both sides leaves left at 6, right at 4 and a
  // width of -2.
  void DeflateRect(int l, int t, int r, int b) { left += l, top += t, right -= r, bottom -= b; }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT p) { ::OffsetRect(this, p.x, p.y); }
  BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
  BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
  bool operator==(const RECT& o) const { return ::EqualRect(this, &o) != FALSE; }
  bool operator!=(const RECT& o) const { return !(*this == o); }
  CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
  CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
  CRect operator+(POINT p) const { CRect r(*this); r += p; return r; }
  CRect operator-(POINT p) const { CRect r(*this); r -= p; return r; }
  CRect operator&(const RECT& o) const { CRect r; r.IntersectRect(this, &o); return r; }
  // An empty operand adds nothing, so (0, 0, 0, 0) joined with (5, 5, 8, 8) is (5, 5, 8, 8), and a
  // union can be gathered starting from an empty rectangle.
  CRect operator|(const RECT& o) const { CRect r; r.UnionRect(this, &o); return r; }
};
