// Drawing into 32-bit pixels: edges and frame controls to the pixel, rectangles, lines, pens,
// brushes, palettes and what the display says of itself.

#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <new>

#include "Canvas.h"
#include "afx/CDC.h"
#include "support/WindowFixture.h"
#include "win/Screen.h"
#include "win/WindowSystem.h"
#include "win/WindowSystemTestApi.h"
#include "win/sysparams.h"

namespace {

// Draws into the memory bitmap of a Canvas and judges the result as rows of letters, by single
// GetPixel reads or against a golden picture. The edge cases are parameters of one test, which
// spells each picture with the letters returned here. The other tests stand alone. A pen, brush or
// palette declared after its canvas is destroyed before it, so these tests select the old object
// back before the scope ends.
const std::map<char, COLORREF>& edgeColors()
{
  // Built on the first call and then shared. Canvas::rows tries the letters in key order and lets
  // a later match overwrite an earlier one, so the five colours have to differ: if F and L were
  // equal, F would never appear in a picture.
  static const std::map<char, COLORREF> names = {
      {'L', GetSysColor(COLOR_3DLIGHT)},  {'H', GetSysColor(COLOR_3DHILIGHT)},
      {'S', GetSysColor(COLOR_3DSHADOW)}, {'D', GetSysColor(COLOR_3DDKSHADOW)},
      {'F', GetSysColor(COLOR_3DFACE)},
  };
  return names;
}

struct EdgeCase {
  // Also becomes the last part of the test's name, where GoogleTest accepts only letters, digits
  // and underscores.
  const char* name;
  UINT edge;
  UINT flags;
  // One string a row, five strings of six letters, to fit the 6 by 5 canvas of the test.
  std::vector<std::string> picture;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const EdgeCase& edge, std::ostream* out) { *out << edge.name; }

// WindowTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class DrawEdgeTest : public WindowTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(DrawEdgeTest, DrawsEveryPixelAsTheClassicDesktopDoes)
{
  Canvas canvas(6, 5);
  CRect r(0, 0, 6, 5);
  canvas.dc.DrawEdge(&r, GetParam().edge, GetParam().flags);
  EXPECT_EQ(canvas.rows(edgeColors()), GetParam().picture);
}

// Each edge is up to two rings, the outer drawn around the inner. Raised has L outside and H
// inside at the top left, D and S at the bottom right. The right and bottom sides own the corners
// they share with the top and left, hence "LLLLLD" above and "DDDDDD" below. With BF_TOPLEFT no
// right side takes the corner, so the top row runs the full width as "LLLLLL". Two rings leave an
// interior of 2 by 1 pixels, which stays background unless BF_MIDDLE fills it with F.
INSTANTIATE_TEST_SUITE_P(
    Edges, DrawEdgeTest,
    ::testing::Values(
        EdgeCase{"Raised", EDGE_RAISED, BF_RECT, {"LLLLLD", "LHHHSD", "LH..SD", "LSSSSD", "DDDDDD"}},
        EdgeCase{"Sunken", EDGE_SUNKEN, BF_RECT, {"SSSSSH", "SDDDLH", "SD..LH", "SLLLLH", "HHHHHH"}},
        EdgeCase{"RaisedInner", BDR_RAISEDINNER, BF_RECT, {"HHHHHS", "H....S", "H....S", "H....S", "SSSSSS"}},
        EdgeCase{"SunkenOuter", BDR_SUNKENOUTER, BF_RECT, {"SSSSSH", "S....H", "S....H", "S....H", "HHHHHH"}},
        EdgeCase{"Etched", EDGE_ETCHED, BF_RECT, {"SSSSSH", "SHHHSH", "SH..SH", "SSSSSH", "HHHHHH"}},
        EdgeCase{"RaisedWithMiddle", EDGE_RAISED, BF_RECT | BF_MIDDLE,
                 {"LLLLLD", "LHHHSD", "LHFFSD", "LSSSSD", "DDDDDD"}},
        EdgeCase{"TopLeftOnly", EDGE_RAISED, BF_TOPLEFT, {"LLLLLL", "LHHHHH", "LH....", "LH....", "LH...."}},
        EdgeCase{"BottomRightOnly", EDGE_SUNKEN, BF_BOTTOMRIGHT, {"....LH", "....LH", "....LH", "LLLLLH", "HHHHHH"}},
        EdgeCase{"Flat", EDGE_SUNKEN, BF_RECT | BF_FLAT, {"SSSSSS", "SFFFFS", "SF..FS", "SFFFFS", "SSSSSS"}}),
    [](const auto& edge) { return std::string(edge.param.name); });

class DrawingTest : public WindowTest {};

TEST_F(DrawingTest, AdjustingLeavesTheRectangleInsideTheEdge)
{
  Canvas canvas(10, 10);
  CRect r(0, 0, 10, 10);
  // EDGE_RAISED is two rings thick, so BF_ADJUST moves each of the four sides in by 2.
  canvas.dc.DrawEdge(&r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  EXPECT_EQ(r, CRect(2, 2, 8, 8));
  CRect single(0, 0, 10, 10);
  // One ring on two sides: only left and top move, each by 1, while right and bottom stay at 10.
  canvas.dc.DrawEdge(&single, BDR_SUNKENOUTER, BF_TOP | BF_LEFT | BF_ADJUST);
  EXPECT_EQ(single, CRect(1, 1, 10, 10));
}

TEST_F(DrawingTest, ThreeDRectanglesGiveTheFarCornersToTheSecondColour)
{
  Canvas canvas(4, 3);
  // A colour that no drawing call here uses, so a fill that left its own colour behind as the
  // background would show at the end.
  canvas.dc.SetBkColor(RGB(9, 9, 9));
  canvas.dc.Draw3dRect(0, 0, 4, 3, RGB(255, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(canvas.rows({{'A', RGB(255, 0, 0)}, {'B', RGB(0, 0, 255)}}),
            (std::vector<std::string>{"AAAB", "A..B", "BBBB"}));
  EXPECT_EQ(canvas.dc.GetBkColor(), RGB(9, 9, 9)) << "filling leaves the context's colours alone";
}

TEST_F(DrawingTest, GoldenCaptionCloseButtonsNormalAndPushed)
{
  Canvas canvas(34, 14);
  // Two buttons of 16 by 14, with columns 16 and 17 left free between them.
  CRect normal(0, 0, 16, 14), pushed(18, 0, 34, 14);
  canvas.dc.DrawFrameControl(&normal, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  canvas.dc.DrawFrameControl(&pushed, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
  EXPECT_EQ(canvas.dc.GetPixel(0, 0), GetSysColor(COLOR_3DLIGHT)) << "raised: light top left";
  EXPECT_EQ(canvas.dc.GetPixel(15, 13), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(canvas.dc.GetPixel(18, 0), GetSysColor(COLOR_3DSHADOW)) << "pushed: sunken";
  // The glyph moves one pixel right and down when pushed.
  auto glyphBox = [&](int from, int to) {
    // Starts inside out, so the first matching pixel sets all four sides. Right and bottom are the
    // last pixel itself here, not one past it as in Canvas::boundsOf. If neither button had a
    // glyph, both boxes would stay at (100, 100, -1, -1) and the comparison with the shifted box
    // would still fail.
    CRect box(100, 100, -1, -1);
    for (int y = 0; y < 14; ++y)
      for (int x = from; x < to; ++x)
        if (canvas.dc.GetPixel(x, y) == GetSysColor(COLOR_BTNTEXT))
          box = CRect(std::min<int>(box.left, x - from), std::min<int>(box.top, y), std::max<int>(box.right, x - from),
                      std::max<int>(box.bottom, y));
    return box;
  };
  // Columns are counted from each button's own left side, so the two boxes can be compared
  // directly.
  CRect up = glyphBox(0, 16), down = glyphBox(18, 34);
  EXPECT_EQ(down, up + CPoint(1, 1));
  expectMatchesGolden(*CaptureBitmap(canvas.bitmap), "caption-close-buttons");
}

TEST_F(DrawingTest, LinesLeaveOutTheirLastPointAndPensHaveStylesAndWidths)
{
  Canvas canvas(8, 4);
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* old = canvas.dc.SelectObject(&red);
  canvas.dc.MoveTo(0, 0);
  // Paints columns 0 to 4; the end point 5 only becomes the current position.
  canvas.dc.LineTo(5, 0);
  CPen dotted(PS_DOT, 1, RGB(0, 0, 255));
  canvas.dc.SelectObject(&dotted);
  // In the opaque mode the gaps between the dots would be painted in the background colour and
  // read as '?' instead of '.'.
  canvas.dc.SetBkMode(TRANSPARENT);
  canvas.dc.MoveTo(0, 2);
  // The expected row shows three pixels on and three off, so the eight columns end with two pixels
  // of the second dot.
  canvas.dc.LineTo(8, 2);
  canvas.dc.SelectObject(old);
  EXPECT_EQ(canvas.rows({{'R', RGB(255, 0, 0)}, {'B', RGB(0, 0, 255)}}),
            (std::vector<std::string>{"RRRRR...", "........", "BBB...BB", "........"}));
}

// Level, plumb and slanted lines each way, a wide pen, and a line the clip cuts: the same
// pixels whether or not the line lies wholly inside the clip.
TEST_F(DrawingTest, LinesEachWayAndWidePensLeaveOutTheLastPointInsideAndAcrossTheClip)
{
  Canvas canvas(10, 6);
  CPen red(PS_SOLID, 1, RGB(255, 0, 0)), blue(PS_SOLID, 1, RGB(0, 0, 255)), green(PS_SOLID, 3, RGB(0, 255, 0));
  CPen* old = canvas.dc.SelectObject(&red);
  auto line = [&](int x0, int y0, int x1, int y1) {
    canvas.dc.MoveTo(x0, y0);
    canvas.dc.LineTo(x1, y1);
  };
  line(0, 0, 4, 0);  // right
  line(7, 0, 5, 0);  // left
  // Paints (7,5) and (8,4), and leaves out (9,3).
  line(7, 5, 9, 3);  // slanted
  line(9, 5, 9, 5);  // no pixel at all
  canvas.dc.SelectObject(&blue);
  // Paints rows 5 down to 2, so row 1 stays free in column 0.
  line(0, 5, 0, 1);  // up
  line(2, 1, 2, 3);  // down
  canvas.dc.SelectObject(&green);
  // The line's own points are 4 and 5. The pen reaches one pixel round each of them, which gives
  // columns 3 to 6 in rows 2 to 4.
  line(4, 3, 6, 3);  // three pixels wide about its middle
  const std::map<char, COLORREF> names = {{'R', RGB(255, 0, 0)}, {'B', RGB(0, 0, 255)}, {'G', RGB(0, 255, 0)}};
  EXPECT_EQ(canvas.rows(names), (std::vector<std::string>{"RRRR..RR..", "..B.......", "B.BGGGG...", "B..GGGG...",
                                                            "B..GGGG.R.", "B......R.."}));

  Canvas clipped(10, 3);
  // Saved before clipping, so that RestoreDC lifts the clip again and the picture can be read in
  // full.
  int saved = clipped.dc.SaveDC();
  clipped.dc.IntersectClipRect(2, 0, 5, 3);
  clipped.dc.SelectObject(&red);
  clipped.dc.MoveTo(0, 0);
  clipped.dc.LineTo(10, 0);
  clipped.dc.SelectObject(&green);
  clipped.dc.MoveTo(4, 1);
  // Of columns 3 to 8 only 3 and 4 lie inside the clip. The pen also covers row 0, where it
  // replaces the red drawn before it.
  clipped.dc.LineTo(8, 1);
  clipped.dc.SelectObject(old);
  clipped.dc.RestoreDC(saved);  // pixels outside the clip read as no colour
  canvas.dc.SelectObject(old);
  EXPECT_EQ(clipped.rows(names), (std::vector<std::string>{"..RGG.....", "...GG.....", "...GG....."}));
}

TEST_F(DrawingTest, RasterOperationsCombinePenAndPicture)
{
  Canvas canvas(3, 1);
  canvas.dc.FillSolidRect(0, 0, 3, 1, RGB(0xF0, 0x0F, 0x00));
  CPen pen(PS_SOLID, 1, RGB(0xFF, 0xFF, 0x00));
  CPen* old = canvas.dc.SelectObject(&pen);
  // Each channel is combined bit by bit: F0 with FF gives 0F, 0F with FF gives F0, and 00 with 00
  // stays 00.
  canvas.dc.SetROP2(R2_XORPEN);
  canvas.dc.MoveTo(0, 0);
  canvas.dc.LineTo(1, 0);
  canvas.dc.SetROP2(R2_NOT);
  // Starts at (1,0), where the last line ended, and inverts that one pixel without regard to the
  // pen: F0, 0F, 00 becomes 0F, F0, FF. Pixel 2 is the end point and keeps its colour.
  canvas.dc.LineTo(2, 0);
  canvas.dc.SelectObject(old);
  EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(0x0F, 0xF0, 0x00));
  EXPECT_EQ(canvas.dc.GetPixel(1, 0), RGB(0x0F, 0xF0, 0xFF));
  EXPECT_EQ(canvas.dc.GetPixel(2, 0), RGB(0xF0, 0x0F, 0x00));
}

TEST_F(DrawingTest, RectanglesAreOutlinedByThePenAndFilledByTheBrush)
{
  Canvas canvas(5, 4);
  CBrush green(RGB(0, 255, 0));
  CBrush* oldBrush = canvas.dc.SelectObject(&green);
  // The outline is black because the context still has its default pen.
  canvas.dc.Rectangle(0, 0, 5, 4);
  canvas.dc.SelectStockObject(NULL_PEN);
  canvas.dc.SelectStockObject(WHITE_BRUSH);
  // Two by two, less one on the right and bottom, leaves the single white pixel at the top left.
  canvas.dc.Rectangle(0, 0, 2, 2);
  canvas.dc.SelectStockObject(BLACK_PEN);
  canvas.dc.SelectObject(oldBrush);
  EXPECT_EQ(canvas.rows({{'K', RGB(0, 0, 0)}, {'G', RGB(0, 255, 0)}, {'W', RGB(255, 255, 255)}}),
            (std::vector<std::string>{"WKKKK", "KGGGK", "KGGGK", "KKKKK"}))
      << "without a pen the fill stops one pixel short on the right and bottom";
}

TEST_F(DrawingTest, PaletteColoursComeFromTheSelectedPaletteOnADisplayWithoutOne)
{
  Canvas canvas(2, 1);
  EXPECT_EQ(canvas.dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(canvas.dc.GetDeviceCaps(SIZEPALETTE), 0);
  CClientDC screen(nullptr);
  EXPECT_EQ(screen.GetDeviceCaps(BITSPIXEL), 32);
  EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSY), 96);

  // LOGPALETTE declares room for one entry, so the storage is made one entry longer.
  alignas(LOGPALETTE) BYTE storage[sizeof(LOGPALETTE) + sizeof(PALETTEENTRY)];
  auto* logical = new (storage) LOGPALETTE;
  logical->palVersion = 0x300;
  logical->palNumEntries = 2;
  logical->palPalEntry[0] = {76, 0, 0, 0};
  PALETTEENTRY second{204, 51, 0, 0};
  // The second entry lies past the declared array, so its bytes are copied into the extra storage
  // instead of being assigned through the index.
  std::memcpy(&logical->palPalEntry[1], &second, sizeof second);
  CPalette palette;
  ASSERT_TRUE(palette.CreatePalette(logical));
  EXPECT_EQ(palette.GetEntryCount(), 2);
  // Entry 1 is off by 4, 1 and 1, entry 0 by 124, 50 and 1.
  EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(200, 50, 1)), 1u);
  CPalette* old = canvas.dc.SelectPalette(&palette, FALSE);
  canvas.dc.RealizePalette();
  // The index is looked up when the pixel is drawn, so the colour stays after the palette is
  // deselected.
  canvas.dc.SetPixel(0, 0, PALETTEINDEX(1));
  canvas.dc.SetPixel(1, 0, PALETTERGB(10, 20, 30));
  canvas.dc.SelectPalette(old, FALSE);
  EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(204, 51, 0));
  EXPECT_EQ(canvas.dc.GetPixel(1, 0), RGB(10, 20, 30));
}

TEST_F(DrawingTest, SelectedObjectsCannotBeDeletedAndDeviceContextsAreCounted)
{
  // Compared with a starting count, not with zero, as other contexts may be open already.
  std::size_t open = OpenDeviceContextCount();
  {
    Canvas canvas(2, 2);
    CBrush brush(RGB(1, 1, 1));
    CBrush* old = canvas.dc.SelectObject(&brush);
    // Called on the raw handle, so the CBrush keeps it and can delete it later, once it is no
    // longer selected.
    EXPECT_FALSE(::DeleteObject(brush.m_hObject)) << "still selected";
    canvas.dc.SelectObject(old);
    EXPECT_EQ(OpenDeviceContextCount(), open + 1);
  }
  EXPECT_EQ(OpenDeviceContextCount(), open);
}

TEST_F(DrawingTest, SystemColoursMetricsAndTheMessageAndCaptionFonts)
{
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  EXPECT_NE(GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTION));
  NONCLIENTMETRICSW metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  EXPECT_STREQ(metrics.lfMessageFont.lfFaceName, L"Microsoft Sans Serif");
  EXPECT_EQ(metrics.lfCaptionFont.lfWeight, FW_BOLD);
  NONCLIENTMETRICSW old;
  old.cbSize = NONCLIENTMETRICSW_V1_SIZE;
  EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, old.cbSize, &old, 0)) << "the older, shorter record";
  NONCLIENTMETRICSW wrong;
  // The field and the argument agree on 12, so it is the size itself that is refused.
  wrong.cbSize = 12;
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 12, &wrong, 0));
}

}  // namespace
