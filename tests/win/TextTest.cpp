// Text through the real fonts: metrics and extents, DrawText's placement, prefixes, underlines.

#include <gmock/gmock.h>

#include <cstring>
#include <string>

#include "Canvas.h"
#include "support/WindowFixture.h"

namespace {

// A negative height asks for the size of the characters, a positive one for the whole cell. For
// Arial, -11 gives a 13-pixel cell (11 plus 2 of internal leading), while 16 gives a cell of 16.
LOGFONTW logFont(const wchar_t* face, LONG height, LONG weight = FW_NORMAL, BYTE underline = 0)
{
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfUnderline = underline;
  std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

class TextTest : public WindowTest {
 protected:
  // The old font goes back before `font` is destroyed, because a device context must not be left
  // holding a deleted font. So a test may also call this while its own font is selected.
  CSize extent(const LOGFONTW& lf, const std::wstring& text)
  {
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = canvas.dc.SelectObject(&font);
    CSize size = canvas.dc.GetTextExtent(text);
    canvas.dc.SelectObject(old);
    return size;
  }
  // A row between the baseline and the bottom of the cell (text drawn at `top`) that is all
  // of the colour from `from` to `to`; -1 when there is none.
  int fullRowBelowBaseline(int from, int to, COLORREF color, int top = 0)
  {
    // Fits only the 11-pixel Arial of these tests: ascent 10 and height 13 leave rows 10, 11 and
    // 12 under the baseline. `to` is exclusive.
    for (int y = top + 10; y < top + 13; ++y) {
      bool full = true;
      for (int x = from; x < to; ++x)
        full = full && canvas.dc.GetPixel(x, y) == color;
      if (full)
        return y;
    }
    return -1;
  }
  // Selects the font made from `lf`, with red ink on a transparent background; the font that
  // was selected comes back.
  CFont* selectRedInk(CFont& font, const LOGFONTW& lf)
  {
    // The caller owns `font` and must select the returned one back before `font` goes out of
    // scope.
    font.CreateFontIndirect(&lf);
    CFont* old = canvas.dc.SelectObject(&font);
    // With a transparent background only ink turns red, so tests can look for strokes by colour.
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetTextColor(RGB(255, 0, 0));
    return old;
  }
  Canvas canvas{120, 40};
};

TEST_F(TextTest, ExtentsAndMetricsComeFromTheRealFont)
{
  LOGFONTW arial = logFont(L"Arial", -11);
  EXPECT_EQ(extent(arial, L"More Colors..."), CSize(69, 13));
  EXPECT_EQ(extent(arial, L"ByBlock"), CSize(40, 13));
  CFont font;
  font.CreateFontIndirect(&arial);
  CFont* old = canvas.dc.SelectObject(&font);
  TEXTMETRICW tm;
  canvas.dc.GetTextMetrics(&tm);
  canvas.dc.SelectObject(old);
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmAscent, 10);
  EXPECT_EQ(tm.tmDescent, 3);
  EXPECT_EQ(tm.tmInternalLeading, 2);
}

TEST_F(TextTest, TheDesktopsDialogFacesMeasureAsArialDoes)
{
  CSize arial = extent(logFont(L"Arial", -11), L"Drag to make this menu float");
  EXPECT_EQ(extent(logFont(L"MS Sans Serif", -11), L"Drag to make this menu float"), arial);
  EXPECT_EQ(extent(logFont(L"Microsoft Sans Serif", -11), L"Drag to make this menu float"), arial);
  EXPECT_GT(extent(logFont(L"Arial", -11, FW_BOLD), L"Drag to make this menu float").cx, arial.cx);
  EXPECT_GT(extent(logFont(L"Arial", -16), L"Drag to make this menu float").cx, arial.cx);
}

TEST_F(TextTest, WidthsAddUpWithoutKerningAndAFixedFaceHasOneWidth)
{
  LOGFONTW arial = logFont(L"Arial", -13);
  // With kerning the pair would move closer together, and AV would be narrower than its two
  // letters added up.
  EXPECT_EQ(extent(arial, L"AV").cx, extent(arial, L"A").cx + extent(arial, L"V").cx);
  LOGFONTW courier = logFont(L"Courier New", -13);
  EXPECT_EQ(extent(courier, L"iiii").cx, extent(courier, L"WWWW").cx);
  EXPECT_LT(extent(arial, L"iiii").cx, extent(arial, L"WWWW").cx);
}

TEST_F(TextTest, APositiveHeightIsTheCellHeight)
{
  EXPECT_EQ(extent(logFont(L"Arial", 16), L"x").cy, 16);
}

TEST_F(TextTest, CentredOnOneLineTheTextCellSitsInTheMiddle)
{
  LOGFONTW arial = logFont(L"Arial", -11);
  CSize size = extent(arial, L"ByBlock");
  CFont font;
  font.CreateFontIndirect(&arial);
  CFont* old = canvas.dc.SelectObject(&font);
  // An opaque background fills the whole text cell with blue, so boundsOf() finds the cell and not
  // just the ink.
  canvas.dc.SetBkMode(OPAQUE);
  canvas.dc.SetBkColor(RGB(0, 0, 255));
  CRect box(10, 5, 110, 25);
  canvas.dc.DrawText(L"ByBlock", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  canvas.dc.SelectObject(old);
  // ByBlock measures 40 by 13: left is 10 + 60 / 2 = 40 and top is 5 + 7 / 2 = 8, the odd pixel
  // going below the text.
  int left = 10 + (100 - size.cx) / 2, top = 5 + (20 - size.cy) / 2;
  EXPECT_EQ(canvas.boundsOf(RGB(0, 0, 255)), CRect(left, top, left + size.cx, top + size.cy));
}

TEST_F(TextTest, MeasuringBreaksLinesAtBlanksAndCountsTheirHeight)
{
  CFont font;
  LOGFONTW arial = logFont(L"Arial", -11);
  font.CreateFontIndirect(&arial);
  CFont* old = canvas.dc.SelectObject(&font);
  // Width 60 is the limit at which lines break. DT_CALCRECT writes the measured size back into the
  // rectangle, so the bottom can start at 0.
  CRect r(0, 0, 60, 0);
  int height = canvas.dc.DrawText(L"Save as a table template", &r, DT_WORDBREAK | DT_CALCRECT);
  CRect one(0, 0, 0, 0);
  canvas.dc.DrawText(L"Apply Style", &one, DT_SINGLELINE | DT_CALCRECT);
  canvas.dc.SelectObject(old);
  EXPECT_EQ(height, 13 * 3) << "\"Save as a\", \"table\", \"template\"";
  EXPECT_LE(r.Width(), 60);
  EXPECT_EQ(one.Height(), 13);
  EXPECT_EQ(one.Width(), extent(arial, L"Apply Style").cx);
  EXPECT_EQ(canvas.count(RGB(0, 0, 0)), 0) << "measuring draws nothing";
}

// A line wider than its box keeps the longest start that fits beside the dots, however long
// the line (a command's output runs to many kilobytes on one line).
TEST_F(TextTest, AnEllipsisKeepsTheLongestStartThatFits)
{
  LOGFONTW arial = logFont(L"Arial", -11);
  CFont font;
  CFont* old = selectRedInk(font, arial);
  std::wstring longLine;
  // The first 20 characters match the short text, so both must be cut at the same place, after
  // More Colors. Whole copies of 21 characters are added until there are 20013.
  while (longLine.size() < 20000)
    longLine += L"More Colors and more ";
  const int fits = extent(arial, L"More Colors...").cx;  // one pixel less and "Colors" loses its s
  for (const std::wstring& text : {std::wstring(L"More Colors and more"), longLine}) {
    CRect measured(0, 0, fits, 20);
    canvas.dc.DrawText(text, &measured, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(measured.Width(), fits) << text.size() << " characters";
    // At 68 pixels instead of 69 the s must go, and the result is the width of the shorter text,
    // not of the box.
    CRect narrower(0, 0, fits - 1, 20);
    canvas.dc.DrawText(text, &narrower, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(narrower.Width(), extent(arial, L"More Color...").cx);
  }
  CRect box(0, 0, fits, 20);
  canvas.dc.DrawText(longLine, &box, DT_SINGLELINE | DT_END_ELLIPSIS);
  canvas.dc.SelectObject(old);
  CRect ink = canvas.boundsOf(RGB(255, 0, 0));
  EXPECT_GT(ink.Width(), fits / 2);
  EXPECT_LE(ink.right, fits);
}

TEST_F(TextTest, AnAmpersandUnderlinesTheNextLetterUnlessPrefixesAreOff)
{
  LOGFONTW arial = logFont(L"Arial", -11);
  CFont font;
  CFont* old = selectRedInk(font, arial);
  CRect r(0, 0, 120, 20);
  canvas.dc.DrawText(L"Insert Rows &Above", &r, DT_SINGLELINE);
  CRect measured(0, 0, 0, 0);
  canvas.dc.DrawText(L"Insert Rows &Above", &measured, DT_SINGLELINE | DT_CALCRECT);
  CRect literal(0, 0, 0, 0);
  // Here the ampersand is an ordinary character with a width of its own.
  canvas.dc.DrawText(L"Insert Rows &Above", &literal, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  canvas.dc.SelectObject(old);
  EXPECT_EQ(measured.Width(), extent(arial, L"Insert Rows Above").cx);
  EXPECT_GT(literal.Width(), measured.Width());
  // The mark: a full row of red pixels under the A, below the baseline, and nowhere else.
  int aLeft = extent(arial, L"Insert Rows ").cx, aWidth = extent(arial, L"A").cx;
  int row = fullRowBelowBaseline(aLeft, aLeft + aWidth, RGB(255, 0, 0));
  ASSERT_GE(row, 0);
  // The pixel lies in the blank before the A; a line under the whole text would colour it.
  EXPECT_NE(canvas.dc.GetPixel(aLeft - 2, row), RGB(255, 0, 0)) << "only under the A";
}

TEST_F(TextTest, AnUnderlinedFontRulesTheWholeText)
{
  LOGFONTW underlined = logFont(L"Arial", -11, FW_NORMAL, 1);
  CSize size = extent(underlined, L"Help");
  CFont font;
  font.CreateFontIndirect(&underlined);
  CFont* old = canvas.dc.SelectObject(&font);
  canvas.dc.SetBkMode(TRANSPARENT);
  canvas.dc.SetTextColor(RGB(0, 0, 255));
  canvas.dc.TextOut(2, 2, L"Help");
  canvas.dc.SelectObject(old);
  // The text starts at (2,2), so rows 12 to 14 are searched, and a full row must run under the
  // gaps between letters too.
  EXPECT_GE(fullRowBelowBaseline(2, 2 + size.cx, RGB(0, 0, 255), 2), 0);
}

TEST_F(TextTest, TextAlignmentPlacesTheBaselineAtThePoint)
{
  CFont font;
  LOGFONTW arial = logFont(L"Arial", -11);
  font.CreateFontIndirect(&arial);
  CFont* old = canvas.dc.SelectObject(&font);
  canvas.dc.SetBkMode(OPAQUE);
  canvas.dc.SetBkColor(RGB(0, 255, 0));
  canvas.dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
  canvas.dc.TextOut(100, 20, L"x");
  canvas.dc.SelectObject(old);
  CSize size = extent(arial, L"x");
  // The point (100,20) is the right end of the baseline: the cell reaches 10 pixels up to 10 and 3
  // down to 23.
  EXPECT_EQ(canvas.boundsOf(RGB(0, 255, 0)), CRect(100 - size.cx, 10, 100, 23));
}

}  // namespace
