// Pixel work shared by every drawing call: raster operations, clipped fills, brushes and pens.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "win/impl/Gdi.h"
#include "win/sysparams.h"

namespace win::detail {

HBRUSH resolveBrush(HBRUSH brush)
{
  auto value = reinterpret_cast<std::uintptr_t>(brush);
  if (value >= 1 && value <= COLOR_MENUBAR + 1)
    return GetSysColorBrush(static_cast<int>(value) - 1);
  return brush;
}

std::uint32_t applyRop2(int rop2, std::uint32_t pen, std::uint32_t dest)
{
  if (rop2 == R2_COPYPEN)
    return pen;
  // The code less one is a truth table indexed by (pen bit, destination bit).
  unsigned table = static_cast<unsigned>(rop2 - 1);
  std::uint32_t out = 0;
  if (table & 8)
    out |= pen & dest;
  if (table & 4)
    out |= pen & ~dest;
  if (table & 2)
    out |= ~pen & dest;
  if (table & 1)
    out |= ~pen & ~dest;
  return out & 0xFFFFFF;
}

std::uint32_t applyRop3(DWORD rop, std::uint32_t pattern, std::uint32_t source, std::uint32_t dest)
{
  unsigned table = (rop >> 16) & 0xFF;
  switch (table) {
    case 0xCC: return source;
    case 0xF0: return pattern;
    case 0xAA: return dest;
    default: break;
  }
  std::uint32_t out = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if ((table >> i & 1) == 0)
      continue;
    std::uint32_t p = (i & 4) ? pattern : ~pattern;
    std::uint32_t s = (i & 2) ? source : ~source;
    std::uint32_t d = (i & 1) ? dest : ~dest;
    out |= p & s & d;
  }
  return out & 0xFFFFFF;
}

std::uint32_t brushPixel(const DeviceContext& dc, const BrushObject& brush, int x, int y)
{
  if (brush.style == BS_PATTERN && brush.pattern && brush.pattern->width > 0 && brush.pattern->height > 0) {
    const Image& p = *brush.pattern;
    int px = (x - dc.origin.x - dc.a.brushOrg.x) % p.width;
    int py = (y - dc.origin.y - dc.a.brushOrg.y) % p.height;
    std::uint32_t value = p.at(px < 0 ? px + p.width : px, py < 0 ? py + p.height : py);
    if (brush.monochromePattern)
      return dc.pixelOf(value != 0 ? dc.a.bkColor : dc.a.textColor);
    return value;
  }
  return dc.pixelOf(brush.dcBrush ? dc.a.dcBrushColor : brush.color);
}

namespace {

// Calls `paintRow(y, left, right)` for every row of `r` inside the clip region.
template <typename PaintRow>
void forEachClippedRow(DeviceContext& dc, const RECT& r, PaintRow paintRow)
{
  Region clip = dc.clipRegion();
  for (const RECT& c : clip.rects()) {
    RECT part = intersect(r, c);
    if (part.left >= part.right)
      continue;
    for (int y = part.top; y < part.bottom; ++y)
      paintRow(y, part.left, part.right);
  }
}

// Calls `paint(x, y, pixel)` for every target pixel of `r` inside the clip region.
template <typename Paint>
void forEachClippedPixel(DeviceContext& dc, const RECT& r, Paint paint)
{
  forEachClippedRow(dc, r, [&](int y, int left, int right) {
    for (int x = left; x < right; ++x)
      paint(x, y, dc.target->at(x, y));
  });
}

}  // namespace

void fillDeviceRect(DeviceContext& dc, const RECT& r, std::uint32_t pixel, int rop2)
{
  if (!dc.target)
    return;
  if (rop2 == R2_COPYPEN) {  // most fills: whole rows at once
    forEachClippedRow(dc, r, [&](int y, int left, int right) {
      std::fill(&dc.target->at(left, y), &dc.target->at(right - 1, y) + 1, pixel);
    });
    return;
  }
  forEachClippedPixel(dc, r, [&](int, int, std::uint32_t& d) { d = applyRop2(rop2, pixel, d); });
}

void fillDeviceRectWithBrush(DeviceContext& dc, const RECT& r, HGDIOBJ brushHandle, int rop2)
{
  BrushObject* brush = brushOf(resolveBrush(static_cast<HBRUSH>(brushHandle)));
  if (brush == nullptr || brush->style == BS_NULL || !dc.target)
    return;
  if (brush->style != BS_PATTERN) {
    fillDeviceRect(dc, r, brushPixel(dc, *brush, 0, 0), rop2);
    return;
  }
  forEachClippedPixel(dc, r, [&](int x, int y, std::uint32_t& d) {
    d = applyRop2(rop2, brushPixel(dc, *brush, x, y), d);
  });
}

void plot(DeviceContext& dc, const Region& clip, int x, int y, std::uint32_t pixel, int rop2)
{
  if (!dc.target || !clip.contains(x, y))
    return;
  std::uint32_t& d = dc.target->at(x, y);
  d = applyRop2(rop2, pixel, d);
}

namespace {

// Lengths of the dashes and gaps of the styled pens, in pixels.
std::vector<int> dashPattern(int style)
{
  switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

}  // namespace

// Whether the box lies wholly inside one of the region's rectangles.
bool holds(const Region& region, const RECT& box)
{
  return std::any_of(region.rects().begin(), region.rects().end(), [&](const RECT& r) {
    return box.left >= r.left && box.right <= r.right && box.top >= r.top && box.bottom <= r.bottom;
  });
}

// Bresenham's line from a to b without b, calling `plot(x, y, on)` for each pixel with whether
// the dashes show there.
template <typename Plot>
void walkLine(POINT a, POINT b, const std::vector<int>& dashes, Plot plot)
{
  std::size_t dash = 0;
  int leftInDash = dashes.empty() ? 0 : dashes[0];
  int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
  int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  int x = a.x, y = a.y;
  while (x != b.x || y != b.y) {
    plot(x, y, dashes.empty() || dash % 2 == 0);
    if (!dashes.empty() && --leftInDash == 0) {
      dash = (dash + 1) % dashes.size();
      leftInDash = dashes[dash];
    }
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void penLine(DeviceContext& dc, POINT from, POINT to)
{
  PenObject* pen = penOf(dc.a.pen);
  if (pen == nullptr || pen->style == PS_NULL || !dc.target)
    return;
  std::uint32_t pixel = dc.pixelOf(pen->dcPen ? dc.a.dcPenColor : pen->color);
  POINT a = dc.toDevice(from.x, from.y);
  POINT b = dc.toDevice(to.x, to.y);
  int width = pen->width;
  int half = (width - 1) / 2;
  int rop2 = dc.a.rop2;
  std::vector<int> dashes = width == 1 ? dashPattern(pen->style) : std::vector<int>{};

  // A solid line wholly inside the clip, as most lines of a picture are, needs no test per
  // pixel; the test of the box is cheaper than building the clip region.
  RECT box{std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) - half + width,
           std::max(a.y, b.y) - half + width};
  bool inside = holds(dc.visible, box) && (!dc.a.clip || holds(*dc.a.clip, box));
  if (dashes.empty() && (a.x == b.x || a.y == b.y) && (rop2 == R2_COPYPEN || width == 1)) {
    // Level and plumb lines, the most of a drawing's: the pixels walked (from a to b without
    // b), widened by the pen, make one rectangle, each pixel of it drawn once.
    if (a.x == b.x && a.y == b.y)
      return;
    auto walked = [](int start, int end) {
      return start < end ? std::pair{start, end - 1} : start > end ? std::pair{end + 1, start} : std::pair{start, start};
    };
    auto [x0, x1] = walked(a.x, b.x);
    auto [y0, y1] = walked(a.y, b.y);
    RECT pixels{x0 - half, y0 - half, x1 - half + width, y1 - half + width};
    if (!inside || rop2 != R2_COPYPEN) {
      fillDeviceRect(dc, pixels, pixel, rop2);
      return;
    }
    for (int y = pixels.top; y < pixels.bottom; ++y)
      std::fill(&dc.target->at(pixels.left, y), &dc.target->at(pixels.right - 1, y) + 1, pixel);
    return;
  }
  if (dashes.empty() && inside) {
    Image& target = *dc.target;
    walkLine(a, b, dashes, [&](int x, int y, bool) {
      for (int oy = 0; oy < width; ++oy)
        for (int ox = 0; ox < width; ++ox) {
          std::uint32_t& d = target.at(x - half + ox, y - half + oy);
          d = applyRop2(rop2, pixel, d);
        }
    });
    return;
  }

  std::uint32_t gapPixel = dc.pixelOf(dc.a.bkColor);
  Region clip = dc.clipRegion();
  walkLine(a, b, dashes, [&](int x, int y, bool on) {
    if (on) {
      for (int oy = 0; oy < width; ++oy)
        for (int ox = 0; ox < width; ++ox)
          plot(dc, clip, x - half + ox, y - half + oy, pixel, rop2);
    } else if (dc.a.bkMode == OPAQUE) {
      plot(dc, clip, x, y, gapPixel, rop2);
    }
  });
}

}  // namespace win::detail
