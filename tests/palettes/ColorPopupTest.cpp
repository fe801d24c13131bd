// The colour drop-downs of Font Color and Shading Color and the popup of the Border Color button:
// the boxes and the layout their texts give, the colour in use, the keys round the boxes, More
// Colors through the editor's colour dialog, and the colours the toolbar remembers and shows.

#include <gmock/gmock.h>

#include "PaletteFixture.h"
#include "toolbar/palettes/CColorPopup.h"
#include "toolbar/palettes/PaletteTables.h"
#include "win/Automation.h"
#include "win/ModalLoop.h"
#include "win/Screen.h"
#include "win/sysparams.h"

namespace {

// Reads a popup's layout and state while it is open, so that the tests can compare plain values
// after it has closed.
class ColorPopups : public PaletteFixture {
 protected:
  // What the popup under `arrow` shows while open.
  struct Seen {
    // The window is in screen coordinates, as the button it hangs from; the other rectangles are
    // measured within the popup.
    CRect window, strip, defaultBox, customBox, firstSwatch;
    int current = -99;
  };
  // Opens the popup with a click, copies what it shows while it is open, then closes it with
  // Escape so that nothing is chosen. A failed ASSERT leaves just the inner function, so Escape is
  // still sent. settle() has to come before the return because that function writes into the local
  // seen.
  Seen look(const std::string& place)
  {
    Seen seen;
    person().act("click " + place).then([&] {
      CPalettePopup* popup = openPopup();
      ASSERT_NE(popup, nullptr);
      popup->GetWindowRect(&seen.window);
      seen.strip = popup->StripRect();
      seen.defaultBox = popup->ItemRect(CPalettePopup::kDefaultBox);
      seen.customBox = popup->ItemRect(CPalettePopup::kCustomBox);
      seen.firstSwatch = popup->ItemRect(0);
      seen.current = popup->GetCurrentIndex();
    });
    person().act("key Escape");
    settle();
    return seen;
  }
};

// Distances are multiples of the system's edge width m, so the expectations hold for other metrics
// too. With m = 2 the window is 8 * 18 + 8 * 2 = 160 wide: eight swatches and a margin of 8 on
// either side.
TEST_F(ColorPopups, TheBoxesFrameTheFortySwatchesAndWithoutTheStripEverythingSitsFourMarginsHigher)
{
  const int m = GetSystemMetrics(SM_CXEDGE), cell = 18;
  Seen font = look("toolbar 52779 arrow");
  CRect button = bar()->ButtonScreenRect(ID_FONT_COLOR);
  EXPECT_EQ(font.window.TopLeft(), CPoint(button.left, button.bottom));
  EXPECT_EQ(font.window.Width(), 8 * cell + 8 * m);
  // The strip reaches from 2m to 6m and the default box starts one margin below it, at 7m.
  EXPECT_EQ(font.strip, CRect(2 * m, 2 * m, font.window.Width() - 2 * m, 6 * m));
  EXPECT_EQ(font.defaultBox.TopLeft(), CPoint(4 * m, 7 * m));
  EXPECT_EQ(font.defaultBox.right, font.window.Width() - 4 * m);
  // The first row of swatches starts at the default box's bottom edge; the custom box comes
  // three margins below the last row and two above the window's bottom.
  EXPECT_EQ(font.firstSwatch, CRect(4 * m, font.defaultBox.bottom, 4 * m + cell, font.defaultBox.bottom + cell));
  // Forty swatches in rows of eight make five rows, 90 pixels in all.
  EXPECT_EQ(font.customBox.top, font.firstSwatch.top + 5 * cell + 3 * m);
  EXPECT_EQ(font.customBox.Height(), font.defaultBox.Height());
  EXPECT_EQ(font.window.Height(), font.customBox.bottom + 2 * m);

  // The Border Color popup has no strip. The space saved is the strip's own height, 6m - 2m = 4m,
  // so the boxes move up and the window shrinks by that amount.
  Seen border = look("toolbar 52767");
  EXPECT_TRUE(border.strip.IsRectEmpty());
  EXPECT_EQ(border.defaultBox.top, font.defaultBox.top - 4 * m);
  EXPECT_EQ(border.firstSwatch.top, font.firstSwatch.top - 4 * m);
  EXPECT_EQ(border.window.Height(), font.window.Height() - 4 * m);
}

// The toolbar remembers a colour index, the popup reports a position among its boxes, and the two
// differ: colour 1 sits at position 16, colour 7 at 39 and colour 174 at 5.
TEST_F(ColorPopups, TheColourInUseIsMarked)
{
  EXPECT_EQ(look("toolbar 52779 arrow").current, CPalettePopup::kNone) << "nothing chosen yet";
  // "Color 18", the first swatch: marked by its colour index.
  bar()->lastTextColorIndex = 18;
  EXPECT_EQ(look("toolbar 52779 arrow").current, 0);
  bar()->lastTextColorIndex = 1;
  EXPECT_EQ(look("toolbar 52779 arrow").current, 16);
  // The value that choosing the default box leaves behind; it marks that box and no swatch.
  bar()->lastTextColorIndex = -3;
  EXPECT_EQ(look("toolbar 52779 arrow").current, CPalettePopup::kDefaultBox);
  bar()->lastTextColorIndex = 17;  // no swatch of its own
  EXPECT_EQ(look("toolbar 52779 arrow").current, CPalettePopup::kNone);
  // From here on the other two buttons are read, each marking the colour from its own remembered
  // field.
  bar()->lastFillColorIndex = 7;
  EXPECT_EQ(look("toolbar 52784 arrow").current, 39);
  bar()->lastBorderColorIndex = 174;
  EXPECT_EQ(look("toolbar 52767").current, 5);
}

// The boxes form a ring: default, swatches 0 to 39, custom. Left and Right go one step, Up and
// Down a row of eight: 3 Down gives 11, while 33 Down would give 41, past the last swatch, and
// lands on custom. From 3, Up falls before swatch 0 and lands on default. With no box hot, Right
// and Down start at custom, Left and Up at default.
TEST_F(ColorPopups, KeysGoRoundTheDefaultBoxTheSwatchesAndTheCustomBox)
{
  const int none = CPalettePopup::kNone, byBlock = CPalettePopup::kDefaultBox, more = CPalettePopup::kCustomBox;
  struct Case {
    int from;
    const char* key;
    int to;
  };
  const Case cases[] = {
      {byBlock, "Right", 0}, {0, "Right", 1},   {39, "Right", more},     {more, "Right", byBlock}, {none, "Right", more},
      {byBlock, "Left", more}, {more, "Left", 39}, {8, "Left", 7},        {0, "Left", byBlock},     {none, "Left", byBlock},
      {byBlock, "Down", 0},  {3, "Down", 11},   {33, "Down", more},      {more, "Down", byBlock},  {none, "Down", more},
      {byBlock, "Up", more}, {more, "Up", 39},  {12, "Up", 4},           {3, "Up", byBlock},       {none, "Up", byBlock},
  };
  // Turns an index into the words by which the script names that box.
  auto place = [](int index) {
    return index == CPalettePopup::kDefaultBox ? std::string("default")
           : index == CPalettePopup::kCustomBox ? std::string("custom")
                                                 : "cell " + std::to_string(index);
  };
  // One popup with the strip and one without: the keys must behave the same in both.
  for (const char* arrow : {"toolbar 52784 arrow", "toolbar 52767"}) {
    for (const Case& c : cases) {
      // Reset for each case, so that a popup that is not open shows as -99 and not as the result
      // of the case before.
      int reached = -99;
      person().act(std::string("click ") + arrow);
      // Moving the pointer onto a box makes it the starting point; for none the move is left out.
      if (c.from != none)
        person().act("move " + place(c.from));
      // The hot box has to be read after the key and before Escape closes the popup.
      person().act(std::string("key ") + c.key).then([&] {
        if (CPalettePopup* popup = openPopup())
          reached = popup->GetHotIndex();
      });
      person().act("key Escape");
      settle();
      EXPECT_EQ(reached, c.to) << arrow << ": " << c.key << " from " << c.from;
    }
  }
}

TEST_F(ColorPopups, FontColourIsRememberedShownOnTheButtonAndApplied)
{
  // Position 16 holds colour index 1, red; the index is what gets remembered, not the position.
  person().act("click toolbar 52779 arrow").act("click cell 16");
  settle();
  EXPECT_EQ(bar()->lastTextColorIndex, 1);
  EXPECT_EQ(operationsRun(takeOutput()), 1u);
  // Lets waiting messages through before the capture, so that the button's new colour is on the
  // screen when the pixel is read.
  PumpWaitingMessages();
  CRect button = bar()->ButtonScreenRect(ID_FONT_COLOR);
  EXPECT_EQ(CaptureScreen().color(button.left + 8, button.bottom - 5), RGB(255, 0, 0));

  person().act("click toolbar 52779 arrow").act("click default");
  settle();
  EXPECT_EQ(bar()->lastTextColorIndex, -3);
  EXPECT_EQ(operationsRun(takeOutput()), 1u);
}

// The dialog's answer is a colour index and is stored as it is, so 30 need not be the position of
// a swatch.
TEST_F(ColorPopups, MoreColorsAsksTheEditorsColourDialogAndItsCancelChangesNothing)
{
  person().act("click toolbar 52784 arrow").act("click custom").act("color 30");
  settle();
  EXPECT_EQ(bar()->lastFillColorIndex, 30);
  EXPECT_EQ(operationsRun(takeOutput()), 1u);

  // The 30 from the step before is still remembered, so the check shows that Cancel keeps the
  // earlier choice and runs no operation.
  person().act("click toolbar 52784 arrow").act("click custom").act("color cancel");
  settle();
  EXPECT_EQ(bar()->lastFillColorIndex, 30);
  EXPECT_EQ(operationsRun(takeOutput()), 0u);

  person().act("click toolbar 52784 arrow").act("click default");
  settle();
  EXPECT_EQ(bar()->lastFillColorIndex, -3) << "None";
  EXPECT_EQ(operationsRun(takeOutput()), 1u);
}

// Unlike the other two buttons, a choice here runs no operation on the table: the colour is kept
// for the border style applied later.
TEST_F(ColorPopups, BorderColorOnlyRemembersAndRepaintsItsStrip)
{
  CRect button = bar()->ButtonScreenRect(ID_BORDER_COLOR);
  // The button acts on release: no release of that click is left for the popup to wait for.
  person().act("click toolbar 52767").act("click cell 13");  // Blue
  settle();
  EXPECT_EQ(bar()->lastBorderColorIndex, 5);
  EXPECT_EQ(operationsRun(takeOutput()), 0u);
  PumpWaitingMessages();
  EXPECT_EQ(CaptureScreen().color(button.left + 8, button.bottom - 5), RGB(0, 0, 255));

  person().act("click toolbar 52767").act("key Escape");
  settle();
  EXPECT_EQ(bar()->lastBorderColorIndex, 5) << "Cancel keeps it";
  // ByBlock picked in the dialog is stored as 0, while the default box stores -3, so the two stay
  // distinct.
  person().act("click toolbar 52767").act("click custom").act("color byblock");
  settle();
  EXPECT_EQ(bar()->lastBorderColorIndex, 0);
  person().act("click toolbar 52767").act("click default");
  settle();
  EXPECT_EQ(bar()->lastBorderColorIndex, -3);
  // The remembered -3 marks the default box as the one in use, yet Enter does not choose it: with
  // no box pointed at, the result is -1. Escape, by contrast, keeps the old value.
  person().act("click toolbar 52767").act("key Enter");
  settle();
  EXPECT_EQ(bar()->lastBorderColorIndex, -1) << "OK with nothing forgets the colour";
}

TEST_F(ColorPopups, TheBorderColorPopupCannotBeTornOff)
{
  // Where the strip would be: a press there and a long drag leave the popup open.
  CRect button = bar()->ButtonScreenRect(ID_BORDER_COLOR);
  // The popup hangs from the button's lower edge, so two pixels below it is the margin above the
  // first box. The drag goes 40 pixels right and down, and the release comes back to this margin
  // so that it lands on no swatch.
  const std::string top = std::to_string(button.left + 40) + "," + std::to_string(button.bottom + 2);
  const std::string away = std::to_string(button.left + 80) + "," + std::to_string(button.bottom + 42);
  bool open = false;
  // The state is read during the drag, before the release can have any effect on the popup.
  person().act("click toolbar 52767").act("press " + top).act("move " + away).then([&] { open = openPopup() != nullptr; });
  person().act("release " + top);
  settle();
  EXPECT_TRUE(open);
  // Both floating colour palettes must still be missing, so the drag did not tear off one of
  // theirs instead.
  EXPECT_EQ(handle()->fontColorPalette, nullptr);
  EXPECT_EQ(handle()->shadeColorPalette, nullptr);
  EXPECT_EQ(bar()->lastBorderColorIndex, -1) << "released over the margin: nothing chosen";
}

}  // namespace
