// Lines, rectangles, ellipses, polygons, fills and single pixels.

#include <algorithm>
#include <cmath>

#include "win/impl/Gdi.h"

using namespace win::detail;

namespace {

// Fills the brush over the given spans (target coordinates), one row at a time.
void fillSpan(DeviceContext& dc, int y, int x0, int x1, const Region& clip)
{
  // The span is half-open: x0 is painted and x1 is not, so two spans that meet do not paint the
  // same pixel twice. With x1 <= x0 nothing is drawn, and a missing or BS_NULL brush leaves the
  // interior as it was.
  BrushObject* brush = brushOf(dc.a.brush);
  if (brush == nullptr || brush->style == BS_NULL)
    return;
  for (int x = x0; x < x1; ++x)
    plot(dc, clip, x, y, brushPixel(dc, *brush, x, y), dc.a.rop2);
}

// Rectangle and Ellipse use this to decide whether the border pixels belong to the outline or to
// the fill.
bool hasPen(const DeviceContext& dc)
{
  PenObject* pen = penOf(dc.a.pen);
  return pen != nullptr && pen->style != PS_NULL;
}

}  // namespace

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr)
    return FALSE;
  // The old position has to be copied out before the new one replaces it; both are logical
  // coordinates.
  if (previous != nullptr)
    *previous = dc->a.current;
  dc->a.current = {x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr)
    return FALSE;
  // penLine leaves out the end point and the current position then moves there, so a following
  // LineTo begins with that pixel and the joint is not painted twice.
  penLine(*dc, dc->a.current, {x, y});
  dc->a.current = {x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || points == nullptr || count < 2)
    return FALSE;
  // The current position is neither read nor moved here.
  for (int i = 1; i < count; ++i)
    penLine(*dc, points[i - 1], points[i]);
  return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || points == nullptr || count < 2)
    return FALSE;
  Region clip = dc->clipRegion();
  std::vector<POINT> p(points, points + count);
  // The fill works in target coordinates on this copy; the caller's points stay logical for the
  // outline below.
  for (POINT& q : p)
    q = dc->toDevice(q.x, q.y);
  auto [minY, maxY] = std::minmax_element(p.begin(), p.end(), [](POINT a, POINT b) { return a.y < b.y; });
  // Alternate filling: pixel centres between pairs of edge crossings.
  for (int y = minY->y; y <= maxY->y; ++y) {
    // Vertices are whole numbers, so a row centre at y + 0.5 never falls on one. Horizontal edges
    // therefore never pass the crossing test, which also keeps the division by b.y - a.y away from
    // zero.
    double cy = y + 0.5;
    std::vector<double> xs;
    for (int i = 0; i < count; ++i) {
      POINT a = p[static_cast<std::size_t>(i)];
      POINT b = p[static_cast<std::size_t>((i + 1) % count)];
      if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy))
        xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings are taken in pairs, entering and leaving. A pixel belongs to the span when
    // its centre does: crossings at 2.0 and 5.0 give ceil(1.5) = 2 and ceil(4.5) = 5, which paints
    // pixels 2, 3 and 4.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      fillSpan(*dc, y, static_cast<int>(std::ceil(xs[i] - 0.5)), static_cast<int>(std::ceil(xs[i + 1] - 0.5)), clip);
  }
  // Drawn after the fill so that the outline stays on top. It takes the logical points because
  // penLine converts them itself; passing p would shift them twice. The modulo closes the figure.
  for (int i = 0; i < count; ++i)
    penLine(*dc, points[i], points[(i + 1) % count]);
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr)
    return FALSE;
  bool pen = hasPen(*dc);
  // Without a pen the fill reaches one pixel further, as on the desktop.
  RECT inside = pen ? RECT{left + 1, top + 1, right - 1, bottom - 1} : RECT{left, top, right - 1, bottom - 1};
  // For (0, 0, 10, 10) the pen takes pixels 0 and 9 and the fill 1 to 8; without a pen the fill
  // takes 0 to 8.
  fillDeviceRectWithBrush(*dc, dc->toDevice(inside), dc->a.brush, dc->a.rop2);
  if (pen) {
    // Right and bottom are exclusive, hence the - 1. Each side omits its last point, which the
    // next side starts with, so neighbouring sides do not paint a corner twice; an inverting rop2
    // would otherwise undo it.
    POINT corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
    for (int i = 0; i < 4; ++i)
      penLine(*dc, corners[i], corners[(i + 1) % 4]);
  }
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom)
{
  DeviceContext* dc = dcOf(handle);
  // Sizes below 1 are refused because the radii are divisors in the inside test.
  if (dc == nullptr || right - left < 1 || bottom - top < 1)
    return FALSE;
  Region clip = dc->clipRegion();
  // The centre is measured in pixel indexes: for 0 to 10 it is 4.5 with radius 5, so pixels 0 and
  // 9 both lie 0.9 of the radius away and the shape is symmetrical.
  double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
  double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  auto inside = [&](int x, int y) {
    double nx = (x - cx) / rx, ny = (y - cy) / ry;
    return nx * nx + ny * ny <= 1.0;
  };
  PenObject* pen = penOf(dc->a.pen);
  bool outline = hasPen(*dc);
  // The pen is followed only when hasPen has found one, so a null pen is not dereferenced.
  std::uint32_t penPixel = outline ? dc->pixelOf(pen->dcPen ? dc->a.dcPenColor : pen->color) : 0;
  BrushObject* brush = brushOf(dc->a.brush);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      if (!inside(x, y))
        continue;
      POINT d = dc->toDevice(x, y);
      // An inside pixel is on the edge when one of its four direct neighbours is outside. Without
      // a pen, edge pixels fall through to the brush like the others.
      bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      if (edge && outline)
        plot(*dc, clip, d.x, d.y, penPixel, dc->a.rop2);
      else if (brush != nullptr && brush->style != BS_NULL)
        plot(*dc, clip, d.x, d.y, brushPixel(*dc, *brush, d.x, d.y), dc->a.rop2);
    }
  return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || rect == nullptr || brushOf(resolveBrush(brush)) == nullptr)
    return 0;
  fillDeviceRectWithBrush(*dc, dc->toDevice(*rect), brush);
  return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || rect == nullptr || brushOf(resolveBrush(brush)) == nullptr)
    return 0;
  RECT r = dc->toDevice(*rect);
  if (rectEmpty(r))
    return 1;
  // The four one-pixel strips lie inside the rectangle and overlap at the corners. That does no
  // harm, as the default R2_COPYPEN gives the same result when repeated.
  fillDeviceRectWithBrush(*dc, {r.left, r.top, r.right, r.top + 1}, brush);
  fillDeviceRectWithBrush(*dc, {r.left, r.bottom - 1, r.right, r.bottom}, brush);
  fillDeviceRectWithBrush(*dc, {r.left, r.top, r.left + 1, r.bottom}, brush);
  fillDeviceRectWithBrush(*dc, {r.right - 1, r.top, r.right, r.bottom}, brush);
  return 1;
}

BOOL InvertRect(HDC handle, const RECT* rect)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || rect == nullptr)
    return FALSE;
  // R2_NOT looks only at the destination, so the pixel value 0 has no effect, and a second call
  // restores the picture.
  fillDeviceRect(*dc, dc->toDevice(*rect), 0, R2_NOT);
  return TRUE;
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || !dc->target)
    return FALSE;
  // A negative width or height extends the other way: x = 10 with width -4 covers 6 to 10.
  RECT r = dc->toDevice(RECT{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
                             std::max(y, y + height)});
  BrushObject* brush = brushOf(dc->a.brush);
  Region clip = dc->clipRegion();
  for (const RECT& c : clip.rects()) {
    RECT part = intersect(r, c);
    for (int py = part.top; py < part.bottom; ++py)
      for (int px = part.left; px < part.right; ++px) {
        // Without a usable brush the pattern is 0, so operations that ignore the pattern, such as
        // DSTINVERT, still work.
        std::uint32_t pattern = brush != nullptr && brush->style != BS_NULL ? brushPixel(*dc, *brush, px, py) : 0;
        std::uint32_t& d = dc->target->at(px, py);
        d = applyRop3(rop, pattern, 0, d);
      }
  }
  return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr)
    return CLR_INVALID;
  POINT d = dc->toDevice(x, y);
  Region clip = dc->clipRegion();
  if (!clip.contains(d.x, d.y))
    return CLR_INVALID;
  // The context's rop2 is deliberately not used. The result is read back from the target because
  // pixelOf may have changed the colour, for instance to black or white on a monochrome target.
  plot(*dc, clip, d.x, d.y, dc->pixelOf(color), R2_COPYPEN);
  return toColorRef(dc->target->at(d.x, d.y));
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC handle, int x, int y)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || !dc->target)
    return CLR_INVALID;
  POINT d = dc->toDevice(x, y);
  // Reading obeys the clip as drawing does: a point outside it gives CLR_INVALID.
  if (!dc->clipRegion().contains(d.x, d.y))
    return CLR_INVALID;
  return toColorRef(dc->target->at(d.x, d.y));
}

BOOL DrawFocusRect(HDC handle, const RECT* rect)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || rect == nullptr)
    return FALSE;
  RECT r = dc->toDevice(*rect);
  Region clip = dc->clipRegion();
  // A dotted frame drawn by inverting, so drawing it twice removes it.
  auto dot = [&](int x, int y) {
    // The pattern depends on target coordinates alone, so a second call at the same place inverts
    // the same pixels.
    if (((x + y) & 1) == 0)
      plot(*dc, clip, x, y, 0, R2_NOT);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    // In a frame one pixel high the top and bottom rows coincide, and a second inversion would
    // erase the first. The columns below have the same guard and leave out the corner rows.
    if (r.bottom - 1 > r.top)
      dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left)
      dot(r.right - 1, y);
  }
  return TRUE;
}
