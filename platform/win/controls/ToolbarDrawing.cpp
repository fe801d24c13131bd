// Toolbar items drawn as on the desktop: a flat toolbar frames only the hot or sunk button with a
// thin edge and shows separators as etched lines; others frame every button and leave gaps.
// Pressed and checked buttons sink, their image one pixel right and down; disabled images are
// embossed; drop-down arrows are small black triangles.

#include "win/controls/ToolbarDrawing.h"

#include <initializer_list>

#include "win/sysparams.h"
#include "win/winuser.h"

namespace win::controls {

namespace {

void drawSeparator(HDC dc, const ToolbarItemLook& look)
{
  if (!look.flat)
    return;
  RECT line = look.rect;
  if (look.across) {
    int middle = (line.top + line.bottom) / 2 - 1;
    line = {line.left + 2, middle, line.right - 2, middle + 2};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
  } else {
    int middle = (line.left + line.right) / 2 - 1;
    line = {middle, line.top + 1, middle + 2, line.bottom - 1};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
  }
}

void drawFrame(HDC dc, RECT r, bool flat, bool sunk, bool hot)
{
  if (flat) {
    if (sunk)
      DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    else if (hot)
      DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    return;
  }
  DrawEdge(dc, &r, sunk ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

// A small downward triangle in the middle of the rectangle.
void drawArrow(HDC dc, RECT r, bool enabled)
{
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  HBRUSH ink = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  for (int row = 0; row < 3; ++row) {
    RECT line{cx - 2 + row, cy - 1 + row, cx + 3 - row, cy + row};
    FillRect(dc, &line, ink);
  }
}

// The image's shape embossed: highlight one pixel down and right, shadow over it.
void drawDisabled(HDC dc, const ToolbarItemLook& look, int x, int y)
{
  HDC shapeDc = CreateCompatibleDC(dc);
  HBITMAP shape = CreateCompatibleBitmap(dc, look.imageSize.cx, look.imageSize.cy);
  HGDIOBJ old = SelectObject(shapeDc, shape);
  ImageList_Draw(look.images, look.image, shapeDc, 0, 0, ILD_MASK);
  COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  for (COLORREF color : {highlight, shadow}) {
    int offset = color == highlight ? 1 : 0;
    for (int j = 0; j < look.imageSize.cy; ++j)
      for (int i = 0; i < look.imageSize.cx; ++i)
        if (GetPixel(shapeDc, i, j) == RGB(0, 0, 0))
          SetPixel(dc, x + i + offset, y + j + offset, color);
  }
  SelectObject(shapeDc, old);
  DeleteObject(shape);
  DeleteDC(shapeDc);
}

void drawButton(HDC dc, const ToolbarItemLook& look)
{
  bool hasArrow = look.arrow.right > look.arrow.left;
  RECT main = look.rect;
  if (look.separateArrow)
    main.right = look.arrow.left;
  bool sunk = look.pressed || look.checked;
  bool hot = look.hot && look.enabled;
  if (look.checked && !look.pressed) {
    RECT face = main;
    InflateRect(&face, -1, -1);
    FillRect(dc, &face, GetSysColorBrush(COLOR_3DLIGHT));
  }
  drawFrame(dc, main, look.flat, sunk, hot);
  // The arrow part sinks while its drop-down shows; on a raised toolbar with the button as well.
  bool arrowSunk = look.pressed && (look.dropped || !look.flat);
  if (look.separateArrow)
    drawFrame(dc, look.arrow, look.flat, arrowSunk, hot);

  int shift = sunk ? 1 : 0;
  int imageRight = hasArrow && !look.separateArrow ? look.arrow.left : main.right;
  int x = main.left + (imageRight - main.left - look.imageSize.cx) / 2 + shift;
  int y = main.top + (main.bottom - main.top - look.imageSize.cy) / 2 + shift;
  if (look.images != nullptr && look.image >= 0) {
    if (look.enabled)
      ImageList_Draw(look.images, look.image, dc, x, y, ILD_TRANSPARENT);
    else
      drawDisabled(dc, look, x, y);
  }
  if (hasArrow) {
    RECT glyph = look.arrow;
    int arrowShift = look.separateArrow ? (look.pressed && look.dropped ? 1 : 0) : shift;
    OffsetRect(&glyph, arrowShift, arrowShift);
    drawArrow(dc, glyph, look.enabled);
  }
}

}  // namespace

void drawToolbarItem(HDC dc, const ToolbarItemLook& look)
{
  if (look.separator)
    drawSeparator(dc, look);
  else
    drawButton(dc, look);
}

}  // namespace win::controls
