// The floating palettes: torn off a popup by its caption strip, following the pointer, applying
// at every press while they stay open, dragged and closed by their own strip, and shown again
// by the next tear-off.

#include <gmock/gmock.h>

#include "PaletteFixture.h"
#include "toolbar/palettes/CSwatchButton.h"
#include "ed/EditorFrame.h"
#include "win/Automation.h"

namespace {

// CPoint derives from POINT, so this builds the "x,y" text of a script step from either type.
std::string at(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

class FloatingPalettes : public PaletteFixture {
 protected:
  // The palette's window rectangle.
  static CRect placeOf(const CWnd* palette)
  {
    CRect r;
    palette->GetWindowRect(&r);
    return r;
  }
};

TEST_F(FloatingPalettes, ElevenPixelsTearThePopupOffTenDoNot)
{
  // Any movement over 10 pixels on one axis tears. The case {-10, -4} is about 10.8 pixels long as
  // a straight line and must still not tear, so each axis is judged on its own.
  struct Case {
    CPoint by;
    bool tears;
  };
  const Case cases[] = {{{10, 0}, false}, {{0, 10}, false}, {{-10, -4}, false}, {{11, 0}, true}, {{0, -11}, true}};
  for (const Case& c : cases) {
    // Whether a tear-off happened is read from borderPalette being non-null, so a palette left by
    // an earlier round would make a later one pass or fail wrongly. The last case follows one that
    // tears and depends on this.
    handle()->DestroyPalettes();
    // Filled in while the popup is open and read after settle(), when the popup can no longer be
    // asked for its strip. It lives outside the callback for that reason.
    CPoint pressed;
    person().act("click toolbar 52768 arrow");
    // Held still after the move, then released where it went.
    person().then([&] {
      CPalettePopup* popup = openPopup();
      ASSERT_NE(popup, nullptr);
      pressed = popup->StripRect().CenterPoint();
      popup->ClientToScreen(&pressed);
      automation::press(pressed);
      automation::move(pressed + c.by);
      automation::release(pressed + c.by);
    });
    // Plays the queued steps. The callback holds references to this round's c and pressed, so it
    // has to run before the round ends.
    settle();
    EXPECT_EQ(openPopup(), nullptr);
    CBorderPicker* palette = handle()->borderPalette.get();
    EXPECT_EQ(palette != nullptr, c.tears) << c.by.x << "," << c.by.y;
    EXPECT_EQ(bar()->lastBorderStyle, 0) << "a tear-off chooses nothing";
    if (palette == nullptr)
      continue;
    EXPECT_TRUE(palette->IsWindowVisible());
    // Centred on the pointer, with the close box's row under it.
    CRect r = placeOf(palette);
    CPoint pointer = pressed + c.by;
    // The halved width is rounded down by integer division: with the pointer at 500, a palette 121
    // wide would start at 500 - 60 = 440.
    EXPECT_EQ(r.left, pointer.x - r.Width() / 2);
    EXPECT_EQ(r.top, pointer.y - 6);
  }
}

TEST_F(FloatingPalettes, TheTornOffPaletteFollowsThePointerUntilTheButtonIsReleased)
{
  // tearOff first moves 20 pixels down, which is past the threshold, and then goes on to 500,400.
  // The position checked below is therefore where the palette was dropped, not where it came
  // loose.
  tearOff("52786 arrow", CPoint(500, 400));
  CAlignPicker* palette = handle()->alignPalette.get();
  ASSERT_NE(palette, nullptr);
  CRect r = placeOf(palette);
  EXPECT_EQ(r.left, 500 - r.Width() / 2);
  EXPECT_EQ(r.top, 400 - 6);
  EXPECT_EQ(palette->GetWindowText(), L"Alignment");
}

TEST_F(FloatingPalettes, ASecondTearOffShowsTheSameWindowUnderThePointerAgain)
{
  tearOff("52768 arrow", CPoint(500, 400));
  CBorderPicker* first = handle()->borderPalette.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetWindowText(), L"Border");
  // The raw handle is kept beside the object pointer so that IsWindow can tell a hidden window
  // from a destroyed one, and so that the second tear-off can be shown to reuse the window and not
  // just the object.
  HWND window = first->GetSafeHwnd();

  person().act("click " + at(closeBoxPoint(*first)));
  settle();
  EXPECT_FALSE(first->IsWindowVisible()) << "closed: hidden";
  EXPECT_TRUE(::IsWindow(window)) << "not destroyed";

  tearOff("52768 arrow", CPoint(300, 500));
  EXPECT_EQ(handle()->borderPalette.get(), first);
  EXPECT_EQ(first->GetSafeHwnd(), window);
  EXPECT_TRUE(first->IsWindowVisible());
  CRect r = placeOf(first);
  EXPECT_EQ(r.left, 300 - r.Width() / 2);
  EXPECT_EQ(r.top, 500 - 6);
}

TEST_F(FloatingPalettes, ItsStripDragsItAndItsCloseBoxClosesOnlyWhenReleasedOverIt)
{
  tearOff("52779 arrow", CPoint(400, 300));
  CColorPicker* palette = handle()->fontColorPalette.get();
  ASSERT_NE(palette, nullptr);
  CRect before = placeOf(palette);
  POINT strip = stripPoint(*palette);
  // POINT has no addition, hence the CPoint conversions. Unlike a tear-off, a drag by the strip
  // does not centre the palette on the pointer: the top left corner moves by exactly the 60,40 the
  // pointer moved.
  person().act("drag " + at(strip) + " " + at(CPoint(strip) + CPoint(60, 40)));
  settle();
  CRect after = placeOf(palette);
  EXPECT_EQ(after.TopLeft(), before.TopLeft() + CPoint(60, 40));

  // Has to be taken after the drag, because closeBoxPoint gives screen coordinates and the window
  // has just moved. It stays good for the later click, since nothing moves the palette in between.
  POINT close = closeBoxPoint(*palette);
  person().act("press " + at(close)).act("release " + at(CPoint(close) + CPoint(-30, 30)));
  settle();
  EXPECT_TRUE(palette->IsWindowVisible()) << "released away from the close box";
  person().act("click " + at(close));
  settle();
  EXPECT_FALSE(palette->IsWindowVisible());
}

TEST_F(FloatingPalettes, EachPressAppliesAtOnceAndThePaletteStaysOpenWithoutTouchingTheButton)
{
  tearOff("52768 arrow", CPoint(500, 400));
  // Border buttons run from 1005 in table order, so id minus 1005 is the style: 1005 is All
  // Borders (0) and 1014 is No Border (9).
  person().act("click 1005").act("click 1014").act("click 1008");
  settle();
  EXPECT_EQ(operationsRun(takeOutput()), 3u);
  EXPECT_TRUE(handle()->borderPalette->IsWindowVisible());
  // These are still the starting values. The same choice made in the drop-down would be
  // remembered: its cell 9 sets style 9 and button image 35.
  EXPECT_EQ(bar()->lastBorderStyle, 0);
  EXPECT_EQ(bar()->lastBorderStyleName, L"All Borders");
  EXPECT_EQ(buttonImage(ID_CELLS_BORDER), 2);

  tearOff("52786 arrow", CPoint(300, 400));
  // Alignment buttons start at 1015, so 1019 is alignment 4, Middle Center, and 1023 is alignment
  // 8, Bottom Right.
  person().act("click 1019").act("click 1023");
  settle();
  // The earlier takeOutput() has already removed the three border messages, so this counts the two
  // alignment presses alone.
  EXPECT_EQ(operationsRun(takeOutput()), 2u);
  EXPECT_TRUE(handle()->alignPalette->IsWindowVisible());
  EXPECT_EQ(bar()->lastAlignment, 0);
  EXPECT_EQ(buttonImage(ID_ALIGNMENT), 8);
}

TEST_F(FloatingPalettes, TheColourPalettesSwatchesDefaultAndMoreColors)
{
  tearOff("52784 arrow", CPoint(600, 400));
  CColorPicker* shade = handle()->shadeColorPalette.get();
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->GetWindowText(), L"Shade Color");
  EXPECT_EQ(shade->GetDlgItem(IDC_COLOR_DEFAULT)->GetWindowText(), L"None");
  // Four steps but three operations: "click 201" and "color 30" make one between them, as the
  // colour is applied once the question is answered. The same click followed by "color cancel"
  // below runs none.
  person().act("click 218").act("click 200").act("click 201").act("color 30");
  settle();
  EXPECT_EQ(operationsRun(takeOutput()), 3u);
  person().act("click 201").act("color cancel");
  settle();
  EXPECT_EQ(operationsRun(takeOutput()), 0u);
  EXPECT_TRUE(shade->IsWindowVisible());
  EXPECT_EQ(bar()->lastFillColorIndex, -1) << "the palette remembers nothing";

  tearOff("52779 arrow", CPoint(300, 400));
  CColorPicker* font = handle()->fontColorPalette.get();
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font, shade);
  EXPECT_EQ(font->GetWindowText(), L"Font Color");
  EXPECT_EQ(font->GetDlgItem(IDC_COLOR_DEFAULT)->GetWindowText(), L"ByBlock");
  EXPECT_EQ(font->GetDlgItem(IDC_COLOR_CUSTOM)->GetWindowText(), L"More Colors...");
  // The kit's buttons with our drawing modes: swatches of the table's colours, two text buttons.
  auto button = [&](int id) { return static_cast<CSwatchButton*>(CWnd::FromHandlePermanent(font->GetDlgItem(id)->m_hWnd)); };
  EXPECT_EQ(button(218)->GetDrawMode(), CSwatchButton::kSwatch);
  // Swatch ids start at 202 in the order of the colour table, so 218 is entry 16, which is Red.
  EXPECT_EQ(button(218)->GetSwatchColor(), RGB(255, 0, 0));
  EXPECT_EQ(button(IDC_COLOR_DEFAULT)->GetDrawMode(), CSwatchButton::kTextButton);
  EXPECT_EQ(button(IDC_COLOR_CUSTOM)->GetDrawMode(), CSwatchButton::kTextButton2);
  // The colour passed here differs from the swatch's red, so a call that stored it before refusing
  // the mode would show up in the next check.
  EXPECT_EQ(button(218)->SetDrawMode(4, RGB(1, 2, 3)), CButtonST::BTNST_INVALIDINDEX);
  EXPECT_EQ(button(218)->GetSwatchColor(), RGB(255, 0, 0)) << "a refused mode changes nothing";
  EXPECT_EQ(operationsRun(said("click 241")), 1u);
  EXPECT_EQ(bar()->lastTextColorIndex, -1);
}

TEST_F(FloatingPalettes, EveryPictureAndSwatchButtonNamesItselfInATip)
{
  tearOff("52768 arrow", CPoint(300, 300));
  tearOff("52786 arrow", CPoint(500, 300));
  // Just one colour palette is opened, because the font and shade palettes use the same button ids
  // and "move 218" has to mean a single button.
  tearOff("52779 arrow", CPoint(700, 300));
  struct Case {
    int id;
    const wchar_t* tip;
  };
  const Case cases[] = {{1005, L"All Borders"}, {1012, L"Inside Horizontal Border"}, {1014, L"No Border"},
                        {1015, L"Top Left"},    {1023, L"Bottom Right"},           {202, L"Color 18"},
                        {218, L"Red"},          {241, L"White"},                   {200, L""},
                        {201, L""}};
  for (const Case& c : cases) {
    // Starts as a text no button has, so an expected empty tip, as for 200 and 201, can't be met
    // by a callback that never ran.
    std::wstring tip = L"?";
    person().act("move " + std::to_string(c.id)).then([&] { tip = shownTip(); });
    settle();
    EXPECT_EQ(tip, c.tip) << c.id;
  }
}

TEST_F(FloatingPalettes, ItAnswersWhetherThePointerIsOverIt)
{
  tearOff("52786 arrow", CPoint(500, 400));
  CAlignPicker* palette = handle()->alignPalette.get();
  ASSERT_NE(palette, nullptr);
  // The pointer is still at 500,400, where tearOff released it and so on the palette; no extra
  // move is needed before asking.
  EXPECT_NE(palette->SendMessage(WM_PALETTE_CURSORINSIDE), 0);
  person().act("move 100,600");
  settle();
  EXPECT_EQ(palette->SendMessage(WM_PALETTE_CURSORINSIDE), 0);
}

TEST_F(FloatingPalettes, AClickInTheDrawingLeavesThemInFrontOfTheEditor)
{
  tearOff("52779 arrow", CPoint(500, 400));
  tearOff("52784 arrow", CPoint(700, 400));
  person().act("click 300,600");
  settle();
  // Fixes the count first, since the loop below would pass without checking anything if no palette
  // existed.
  ASSERT_EQ(palettes().size(), 2u);
  for (CPalettePicker* palette : palettes()) {
    CRect r = placeOf(palette);
    // WindowFromPoint may give a button inside the palette, so the result is taken up to its
    // top-level window before it is compared.
    HWND top = ::GetAncestor(::WindowFromPoint(r.CenterPoint()), GA_ROOT);
    EXPECT_EQ(top, palette->GetSafeHwnd()) << palette->Caption().size();
  }
}

TEST_F(FloatingPalettes, UnloadingTheModuleTakesThemAway)
{
  tearOff("52768 arrow", CPoint(300, 300));
  tearOff("52779 arrow", CPoint(600, 300));
  // Read before the unload, since the palette objects may not be used once the module is gone. A
  // bare handle can still be given to IsWindow.
  HWND border = handle()->borderPalette->GetSafeHwnd(), font = handle()->fontColorPalette->GetSafeHwnd();
  person().type("ARX").type("Unload").type("Grivet.arx");
  settle();
  EXPECT_FALSE(::IsWindow(border));
  EXPECT_FALSE(::IsWindow(font));
}

}  // namespace
