// The system's 3-D edges and frame controls (caption buttons, push buttons, check boxes, radio
// buttons, scroll arrows, menu marks), drawn in the system colours.

#include <algorithm>

#include "win/impl/Gdi.h"
#include "win/sysparams.h"

using namespace win::detail;

namespace {

// Draws 3-D edges and frame controls out of filled rectangles. DrawEdge and DrawFrameControl look
// up the context, wrap it in a Painter and pass it down; the Painter converts logical rectangles
// and colours to device form at the moment of filling, so the helpers work in the caller's
// coordinates throughout. Framed controls call edge() first, which returns the rectangle left
// inside, and then place a glyph or mark in that rectangle. Later fills cover earlier ones, so the
// order of drawing decides which colour ends up on top. The Painter holds a reference to the
// context and must not outlive it.
struct Painter {
  DeviceContext& dc;
  void fill(RECT r, COLORREF color) { fillDeviceRect(dc, dc.toDevice(r), dc.pixelOf(color)); }
  void fillSys(RECT r, int index) { fill(r, GetSysColor(index)); }
  void pixel(int x, int y, COLORREF color) { fill({x, y, x + 1, y + 1}, color); }
};

// Holds system colour indices for GetSysColor, not colours.
struct EdgeColors {
  int topLeft;
  int bottomRight;
};

// One line of edge around `r` on the sides asked for; returns the rectangle inside it.
RECT drawEdgeLine(Painter& p, RECT r, UINT sides, EdgeColors c)
{
  COLORREF tl = GetSysColor(c.topLeft);
  COLORREF br = GetSysColor(c.bottomRight);
  // The light lines stop short of the far corners; the dark lines run the whole length.
  if (sides & BF_TOP)
    p.fill({r.left, r.top, r.right - ((sides & BF_RIGHT) ? 1 : 0), r.top + 1}, tl);
  if (sides & BF_LEFT)
    p.fill({r.left, r.top, r.left + 1, r.bottom - ((sides & BF_BOTTOM) ? 1 : 0)}, tl);
  if (sides & BF_BOTTOM)
    p.fill({r.left, r.bottom - 1, r.right, r.bottom}, br);
  if (sides & BF_RIGHT)
    p.fill({r.right - 1, r.top, r.right, r.bottom}, br);
  // The rectangle shrinks after all four lines are drawn, since each line is placed from the
  // original sides. A 10 by 10 rectangle with all sides gives (1, 1, 9, 9); with the bottom alone
  // it gives (0, 0, 10, 9).
  if (sides & BF_TOP)
    ++r.top;
  if (sides & BF_LEFT)
    ++r.left;
  if (sides & BF_BOTTOM)
    --r.bottom;
  if (sides & BF_RIGHT)
    --r.right;
  return r;
}

// The order of the tests sets the priority: BF_MONO wins over BF_FLAT, and both win over raised or
// sunken. What isn't raised gets the sunken colours.
EdgeColors outerColors(UINT edge, UINT flags)
{
  if (flags & BF_MONO)
    return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
  if (flags & BF_FLAT)
    return {COLOR_3DSHADOW, COLOR_3DSHADOW};
  if (edge & BDR_RAISEDOUTER)
    return {COLOR_3DLIGHT, COLOR_3DDKSHADOW};
  return {COLOR_3DSHADOW, COLOR_3DHILIGHT};
}

EdgeColors innerColors(UINT edge, UINT flags)
{
  if (flags & BF_MONO)
    return {COLOR_WINDOW, COLOR_WINDOW};
  if (flags & BF_FLAT)
    return {COLOR_3DFACE, COLOR_3DFACE};
  if (edge & BDR_RAISEDINNER)
    return {COLOR_3DHILIGHT, COLOR_3DSHADOW};
  return {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

// The inner line is drawn in what the outer one leaves, so EDGE_RAISED on all sides of a 20 by 20
// rectangle returns (2, 2, 18, 18). An edge kind with one line takes a single pixel from each
// side. BF_MIDDLE fills just the remaining part.
RECT edge(Painter& p, RECT r, UINT edgeKind, UINT flags)
{
  UINT sides = flags & BF_RECT;
  if (edgeKind & BDR_OUTER)
    r = drawEdgeLine(p, r, sides, outerColors(edgeKind, flags));
  if (edgeKind & BDR_INNER)
    r = drawEdgeLine(p, r, sides, innerColors(edgeKind, flags));
  if (flags & BF_MIDDLE)
    p.fillSys(r, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
  return r;
}

// ---- Glyphs ----------------------------------------------------------------------------------

void closeGlyph(Painter& p, RECT box, COLORREF color)
{
  int w = box.right - box.left, h = box.bottom - box.top;
  int size = std::max(2, std::min(w, h) - 2);
  // The strokes are two pixels wide, so the cross covers size + 1 columns, which is where the
  // extra 1 comes from. In a 12 by 10 box the size is 8, the left margin 1, and the cross takes 9
  // columns.
  int x0 = box.left + (w - size - 1) / 2;
  int y0 = box.top + (h - size) / 2;
  for (int i = 0; i < size; ++i) {
    // Two pixels wide: the classic close cross.
    p.fill({x0 + i, y0 + i, x0 + i + 2, y0 + i + 1}, color);
    p.fill({x0 + size - 1 - i, y0 + i, x0 + size + 1 - i, y0 + i + 1}, color);
  }
}

void minimizeGlyph(Painter& p, RECT box, COLORREF color)
{
  int w = box.right - box.left;
  int x0 = box.left + (w - 6) / 2;
  // A bar six pixels wide and two high that leaves one free row at the bottom of the box.
  p.fill({x0, box.bottom - 3, x0 + 6, box.bottom - 1}, color);
}

void maximizeGlyph(Painter& p, RECT box, COLORREF color)
{
  int w = box.right - box.left, h = box.bottom - box.top;
  // One less than the shorter side, but at least 4, so that a tiny box still gets an outline with
  // a visible inside.
  int size = std::max(4, std::min(w, h) - 1);
  RECT r{box.left + (w - size) / 2, box.top + (h - size) / 2, 0, 0};
  r.right = r.left + size;
  r.bottom = r.top + size;
  // The top line is two pixels thick, like the title bar of a small window.
  p.fill({r.left, r.top, r.right, r.top + 2}, color);
  p.fill({r.left, r.bottom - 1, r.right, r.bottom}, color);
  p.fill({r.left, r.top, r.left + 1, r.bottom}, color);
  p.fill({r.right - 1, r.top, r.right, r.bottom}, color);
}

// A filled triangle pointing `direction` (0 up, 1 down, 2 left, 3 right).
void arrowGlyph(Painter& p, RECT box, int direction, COLORREF color)
{
  int w = box.right - box.left, h = box.bottom - box.top;
  // In a 10 by 10 box this gives 10 / 3 + 1 = 4 rows with widths 1, 3, 5 and 7.
  int size = std::max(2, std::min(w, h) / 3 + 1);  // rows of the triangle
  int cx = box.left + w / 2, cy = box.top + h / 2;
  // The loop runs from the tip to the base: each step moves one pixel away from the tip and adds
  // one pixel on either side of the centre line.
  for (int i = 0; i < size; ++i) {
    int half = i;
    switch (direction) {
      case 0: p.fill({cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1}, color); break;
      case 1: p.fill({cx - half, cy + size / 2 - i, cx + half + 1, cy + size / 2 - i + 1}, color); break;
      case 2: p.fill({cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1}, color); break;
      default: p.fill({cx + size / 2 - i, cy - half, cx + size / 2 - i + 1, cy + half + 1}, color); break;
    }
  }
}

void checkGlyph(Painter& p, RECT box, COLORREF color)
{
  int w = box.right - box.left, h = box.bottom - box.top;
  // The tick takes 7 by 7 pixels: seven columns, each three pixels high, with the lowest starting
  // at row 4 and ending in row 6.
  int x0 = box.left + (w - 7) / 2, y0 = box.top + (h - 7) / 2;
  static const int drop[7] = {2, 3, 4, 3, 2, 1, 0};  // the tick's top row at each column
  for (int i = 0; i < 7; ++i)
    p.fill({x0 + i, y0 + drop[i], x0 + i + 1, y0 + drop[i] + 3}, color);
}

// Centres a square of fixed size in `r`. It isn't cut to fit: 13 pixels in a width of 10 start one
// pixel left of the rectangle and end two pixels past its right side.
RECT square(RECT r, int size)
{
  int w = r.right - r.left, h = r.bottom - r.top;
  RECT s{r.left + (w - size) / 2, r.top + (h - size) / 2, 0, 0};
  s.right = s.left + size;
  s.bottom = s.top + size;
  return s;
}

// Draws `glyph` in the text colour, or engraved (white below grey) when inactive.
template <class Glyph>
void glyphInState(Painter& p, RECT box, UINT state, Glyph glyph)
{
  // The glyph moves with the button when it is pressed. This comes first so that both copies of an
  // engraved glyph move too.
  if (state & DFCS_PUSHED)
    box = offset(box, 1, 1);
  if (state & DFCS_INACTIVE) {
    // The light copy has to come first: the grey one is drawn over it and leaves just its
    // lower-right rim showing.
    glyph(p, offset(box, 1, 1), GetSysColor(COLOR_3DHILIGHT));
    glyph(p, box, GetSysColor(COLOR_3DSHADOW));
    return;
  }
  glyph(p, box, GetSysColor(COLOR_BTNTEXT));
}

// Flat wins over pressed or checked. The flat frame has one line and the others have two, so the
// returned inside is one pixel larger on each side when flat.
RECT buttonFrame(Painter& p, RECT r, UINT state)
{
  if (state & DFCS_FLAT)
    return edge(p, r, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE | BF_FLAT);
  if (state & (DFCS_PUSHED | DFCS_CHECKED))
    return edge(p, r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
  return edge(p, r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

void caption(Painter& p, RECT r, UINT state)
{
  // The checked flag is removed because buttonFrame would draw the caption button sunken for it.
  RECT inside = buttonFrame(p, r, state & ~DFCS_CHECKED);
  // The low byte tells which button it is; the flags for its state are in the higher bits. A kind
  // without a case gets its frame and no glyph.
  switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE: glyphInState(p, inside, state, closeGlyph); break;
    case DFCS_CAPTIONMIN: glyphInState(p, inside, state, minimizeGlyph); break;
    case DFCS_CAPTIONMAX:
    case DFCS_CAPTIONRESTORE: glyphInState(p, inside, state, maximizeGlyph); break;
    default: break;
  }
}

void checkBox(Painter& p, RECT r, UINT state)
{
  RECT box = square(r, 13);
  bool grey = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
  // The edge takes two pixels on each side of the 13, which leaves 9 by 9 for the field and a
  // margin of one around the 7 by 7 tick.
  RECT inside = edge(p, box, EDGE_SUNKEN, BF_RECT);
  p.fillSys(inside, grey ? COLOR_3DFACE : COLOR_WINDOW);
  if (state & DFCS_CHECKED)
    checkGlyph(p, inside, GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
}

void radioButton(Painter& p, RECT r, UINT state)
{
  RECT box = square(r, 12);
  // A round well: dark upper-left arc, light lower-right arc, white inside.
  bool grey = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
  // One character is one pixel of the ring. Dots are left alone in the first pass, both outside
  // the circle and within it.
  static const char* rows[12] = {"....ssss....", "..ssddddss..", ".sdd....ddh.", ".sd......lh.",
                                 "sd........lh", "sd........lh", "sd........lh", "sd........lh",
                                 ".sl......lh.", ".hll....llh.", "..hhllllhh..", "....hhhh...."};
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      char c = rows[y][x];
      int index = c == 's' ? COLOR_3DSHADOW
                : c == 'd' ? COLOR_3DDKSHADOW
                : c == 'h' ? COLOR_3DHILIGHT
                : c == 'l' ? COLOR_3DLIGHT
                           : -1;
      if (index >= 0)
        p.pixel(box.left + x, box.top + y, GetSysColor(index));
    }
  // Fills the inside of the ring. The dots before the first and after the last ring pixel of a row
  // lie outside the circle and keep the background. In row 2 the ring spans columns 1 to 10, so
  // the dots at 4 to 7 are filled and those at 0 and 11 are not. The two rows at the top and at
  // the bottom have no inside.
  for (int y = 2; y < 10; ++y) {
    int from = 0, to = 12;
    while (from < 12 && rows[y][from] == '.')
      ++from;
    while (to > 0 && rows[y][to - 1] == '.')
      --to;
    for (int x = from; x < to; ++x)
      if (rows[y][x] == '.')
        p.pixel(box.left + x, box.top + y, GetSysColor(grey ? COLOR_3DFACE : COLOR_WINDOW));
  }
  if (state & DFCS_CHECKED) {
    COLORREF dot = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    // Two crossed bars, 2 by 4 and 4 by 2, make a 4 by 4 dot without its corners.
    p.fill({box.left + 5, box.top + 4, box.left + 7, box.top + 8}, dot);
    p.fill({box.left + 4, box.top + 5, box.left + 8, box.top + 7}, dot);
  }
}

void scrollArrow(Painter& p, RECT r, UINT state)
{
  RECT inside = buttonFrame(p, r, state);
  // Down is the default, so DFCS_SCROLLDOWN and any kind without a case of its own draw a down
  // arrow.
  int direction = 1;
  switch (state & 0xFF) {
    case DFCS_SCROLLUP: direction = 0; break;
    case DFCS_SCROLLLEFT: direction = 2; break;
    case DFCS_SCROLLRIGHT: direction = 3; break;
    default: break;
  }
  // The lambda fixes the direction, because glyphInState calls its glyph with the painter, the box
  // and the colour alone.
  glyphInState(p, inside, state, [direction](Painter& q, RECT box, COLORREF c) { arrowGlyph(q, box, direction, c); });
}

// Draws just the mark in the menu text colour, without a frame or a background, so the caller has
// to fill the area beforehand if it needs one.
void menuMark(Painter& p, RECT r, UINT state)
{
  COLORREF color = GetSysColor(COLOR_MENUTEXT);
  switch (state & 0xFF) {
    case DFCS_MENUARROW: arrowGlyph(p, r, 3, color); break;
    case DFCS_MENUCHECK: checkGlyph(p, r, color); break;
    case DFCS_MENUBULLET: {
      RECT dot = square(r, 4);
      p.fill({dot.left + 1, dot.top, dot.right - 1, dot.bottom}, color);
      p.fill({dot.left, dot.top + 1, dot.right, dot.bottom - 1}, color);
      break;
    }
    default: break;
  }
}

}  // namespace

BOOL DrawEdge(HDC handle, LPRECT rect, UINT edgeKind, UINT flags)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || rect == nullptr)
    return FALSE;
  Painter p{*dc};
  RECT inside = edge(p, *rect, edgeKind, flags);
  // The caller's rectangle changes just on request; it then holds the inside left by the edge,
  // ready for drawing the content.
  if (flags & BF_ADJUST)
    *rect = inside;
  return TRUE;
}

BOOL DrawFrameControl(HDC handle, LPRECT rect, UINT type, UINT state)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || rect == nullptr)
    return FALSE;
  Painter p{*dc};
  switch (type) {
    case DFC_CAPTION: caption(p, *rect, state); return TRUE;
    case DFC_SCROLL: scrollArrow(p, *rect, state); return TRUE;
    case DFC_MENU: menuMark(p, *rect, state); return TRUE;
    case DFC_BUTTON:
      // The kinds are tested as bits, push before radio. What has neither bit is drawn as a check
      // box, since DFCS_BUTTONCHECK is zero and can't be tested for.
      if (state & DFCS_BUTTONPUSH) {
        buttonFrame(p, *rect, state);
        return TRUE;
      }
      if (state & DFCS_BUTTONRADIO)
        radioButton(p, *rect, state);
      else
        checkBox(p, *rect, state);
      return TRUE;
    default: return FALSE;
  }
}
