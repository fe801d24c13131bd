// The drop-down popups as a person uses them: where they open and how big they are, the cell
// under the pointer, the first release, clicks inside and outside, the caption strip, the keys,
// the tips and the capture; and what the Cells Border and Alignment drop-downs do with a choice.

#include <gmock/gmock.h>

#include "PaletteFixture.h"
#include "ed/EditorFrame.h"
#include "toolbar/palettes/PaletteTables.h"
#include "win/Automation.h"
#include "win/sysparams.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class Popups : public PaletteFixture {};

TEST_F(Popups, TheBorderPopupOpensUnderTheArrowSizedFromMarginAndCellWithATipOnEachCell)
{
  CRect button = bar()->ButtonScreenRect(ID_CELLS_BORDER);
  const int m = GetSystemMetrics(SM_CXEDGE);
  CRect window, strip, cell0, cell9;
  bool captured = false;
  std::wstring cellTip, stripTip;
  person().act("click toolbar 52768 arrow").then([&] {
    CPalettePopup* popup = openPopup();
    ASSERT_NE(popup, nullptr) << "the popup holds the mouse";
    captured = true;
    popup->GetWindowRect(&window);
    strip = popup->StripRect();
    cell0 = popup->ItemRect(0);
    cell9 = popup->ItemRect(9);
  });
  person().act("move cell 3").then([&] { cellTip = shownTip(); });
  person().act("move strip").then([&] { stripTip = shownTip(); });
  person().act("key Escape");
  settle();
  ASSERT_TRUE(captured);
  EXPECT_EQ(window, CRect(button.left, button.bottom, button.left + 5 * 23 + 8 * m, button.bottom + 2 * 23 + 12 * m));
  EXPECT_EQ(strip, CRect(2 * m, 2 * m, window.Width() - 2 * m, 6 * m));
  EXPECT_EQ(cell0, CRect(4 * m, 10 * m, 4 * m + 23, 10 * m + 23));
  EXPECT_EQ(cell9, CRect(4 * m + 4 * 23, 10 * m + 23, 4 * m + 5 * 23, 10 * m + 46));
  EXPECT_EQ(cellTip, L"Left Border");
  EXPECT_EQ(stripTip, L"Drag to make this menu float");
}

TEST_F(Popups, AClickOnACellChoosesItAndTheButtonShowsAndNamesItBeforeTheTableIsLookedUp)
{
  person().act("click toolbar 52768 arrow").act("click cell 9");
  settle();
  EXPECT_EQ(bar()->lastBorderStyle, 9);
  EXPECT_EQ(bar()->lastBorderStyleName, L"No Border");
  EXPECT_EQ(buttonImage(ID_CELLS_BORDER), 26 + 9);
  EXPECT_TRUE(bar()->GetButtonStyle(bar()->CommandToIndex(ID_CELLS_BORDER)) & TBSTYLE_DROPDOWN);
  EXPECT_THAT(said("text toolbar 52768"), HasSubstr("[text] No Border"));
  // The main part of the button applies the remembered style again.
  EXPECT_EQ(operationsRun(said("click toolbar 52768")), 1u);

  person().act("click toolbar 52786 arrow").act("click cell 4");
  settle();
  EXPECT_EQ(bar()->lastAlignment, 4);
  EXPECT_EQ(bar()->lastAlignmentName, L"Middle Center");
  EXPECT_EQ(buttonImage(ID_ALIGNMENT), 17 + 4);
  EXPECT_THAT(said("text toolbar 52786"), HasSubstr("[text] Middle Center"));
}

TEST_F(Popups, TheReleaseOfTheOpeningClickIsIgnoredAndTheNextClickChooses)
{
  bool stillOpen = false;
  person().act("press toolbar 52768 arrow").act("release cell 2").then([&] { stillOpen = openPopup() != nullptr; });
  person().act("click cell 4");
  settle();
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(bar()->lastBorderStyle, 4);
}

// Ways to close the popup without a choice: nothing is applied, remembered or torn off.
TEST_F(Popups, ClosingWithoutAChoiceChangesNothing)
{
  CRect button = bar()->ButtonScreenRect(ID_CELLS_BORDER);
  const int m = GetSystemMetrics(SM_CXEDGE);
  const std::string margin = std::to_string(button.left + 3) + "," + std::to_string(button.bottom + 10 * m + 5);
  const std::vector<std::vector<std::string>> cases = {
      {"click 900,600"},               // a press outside
      {"move cell 3", "key Escape"},   // Escape over a cell
      {"click " + margin},             // a release over the margin: OK with nothing
      {"click strip"},                 // pressed and released on the strip without a move
      {"key Enter"},                   // Enter with nothing hot
  };
  for (const auto& actions : cases) {
    takeOutput();
    person().act("click toolbar 52768 arrow");
    for (const std::string& action : actions)
      person().act(action);
    settle();
    const std::string what = actions.back();
    EXPECT_EQ(openPopup(), nullptr) << what;
    EXPECT_EQ(bar()->lastBorderStyle, 0) << what;
    EXPECT_EQ(buttonImage(ID_CELLS_BORDER), 2) << what;
    EXPECT_EQ(operationsRun(takeOutput()), 0u) << what;
    EXPECT_EQ(handle()->borderPalette, nullptr) << what << ": no tear-off";
  }
}

// Keys from a starting cell (none: the pointer never went over a cell) to the cell they reach.
struct KeyCase {
  int from;  // -1: nothing hot
  const char* key;
  int to;
};

class PopupKeys : public PaletteFixture {
 protected:
  void expectKeys(const char* arrow, const std::vector<KeyCase>& cases)
  {
    for (const KeyCase& c : cases) {
      int reached = -99;
      person().act(std::string("click toolbar ") + arrow);
      if (c.from >= 0)
        person().act("move cell " + std::to_string(c.from));
      person().act(std::string("key ") + c.key).then([&] {
        if (CPalettePopup* popup = openPopup())
          reached = popup->GetHotIndex();
      });
      person().act("key Escape");
      settle();
      EXPECT_EQ(reached, c.to) << c.key << " from " << c.from;
    }
  }
};

TEST_F(PopupKeys, BorderKeysWrapAroundTheTwoRowsOfFive)
{
  expectKeys("52768 arrow", {
                                {6, "Down", 0},   // Bottom Border goes to All Borders, not to column 1
                                {9, "Right", 0},  // No Border
                                {0, "Up", 9},
                                {0, "Left", 9},
                                {4, "Right", 5},  // on to the next row
                                {5, "Left", 4},   // back to the row above
                                {2, "Down", 7},
                                {7, "Up", 2},
                                {-1, "Right", 0},
                                {-1, "Down", 0},
                                {-1, "Left", 9},
                                {-1, "Up", 9},
                            });
}

TEST_F(PopupKeys, AlignmentKeysWrapAroundTheThreeByThree)
{
  expectKeys("52786 arrow", {
                                {7, "Down", 0},  // Bottom Center goes to Top Left
                                {6, "Down", 0},
                                {8, "Right", 0},
                                {0, "Left", 8},
                                {1, "Up", 8},
                                {0, "Up", 8},
                                {2, "Right", 3},
                                {4, "Down", 7},
                            });
}

TEST_F(Popups, EnterAndSpaceChooseTheCellTheArrowKeysReached)
{
  person().act("click toolbar 52768 arrow").act("key Right").act("key Right").act("key Enter");
  settle();
  EXPECT_EQ(bar()->lastBorderStyle, 1);
  EXPECT_EQ(buttonImage(ID_CELLS_BORDER), 27);
  person().act("click toolbar 52786 arrow").act("key Left").act("key Space");
  settle();
  EXPECT_EQ(bar()->lastAlignment, 8);
  EXPECT_EQ(bar()->lastAlignmentName, L"Bottom Right");
}

TEST_F(Popups, ACaptureTakenAwayIsTakenBackWhileThePopupIsOpen)
{
  HWND holder = nullptr;
  person().act("click toolbar 52786 arrow").then([&] {
    // Another window grabs the mouse, as a tooltip or a stray control might.
    ::SetCapture(acedGetAcadFrame()->GetSafeHwnd());
  });
  person().act("move cell 4").then([&] { holder = ::GetCapture(); });
  person().act("click cell 4");
  settle();
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder, acedGetAcadFrame()->GetSafeHwnd());
  EXPECT_EQ(bar()->lastAlignment, 4);
}

TEST_F(Popups, NearTheBottomRightCornerOfTheScreenThePopupsStayWhollyOnIt)
{
  person().type("TOOLBAR").type("Norvo Grivet").type("Float").type("640,720");
  settle();
  const CRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  for (const char* arrow : {"52786 arrow", "52768 arrow", "52779 arrow"}) {
    CRect window;
    person().act(std::string("click toolbar ") + arrow).then([&] {
      if (CPalettePopup* popup = openPopup())
        popup->GetWindowRect(&window);
    });
    person().act("key Escape");
    settle();
    ASSERT_FALSE(window.IsRectEmpty()) << arrow;
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(&window, &screen) && inside == window) << arrow << " lies partly off screen";
  }
}

}  // namespace
