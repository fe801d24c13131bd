// What the palettes look like: each popup open (one with the colour in use marked, the Border
// Color one without its strip) and each floating palette, compared with tests/data/golden.

#include "PaletteFixture.h"
#include "support/WindowFixture.h"
#include "win/Screen.h"

namespace {

class PalettePictures : public PaletteFixture {
 protected:
  // The popup of `place` after `actions`, as it looks on screen.
  void expectPopup(const std::string& place, const std::vector<std::string>& actions, const std::string& golden)
  {
    // Stays empty if no popup was open when the capture step ran, and the assertion below then
    // fails with the golden's name instead of comparing nothing.
    std::optional<Image> picture;
    person().act("click " + place);
    for (const std::string& action : actions)
      person().act(action);
    // Queued between the actions and Escape, because the popup can be captured only while it is
    // open; the comparison itself waits until after settle().
    person().then([&] {
      if (CPalettePopup* popup = openPopup())
        picture = CaptureWindow(popup->GetSafeHwnd());
    });
    person().act("key Escape");
    settle();
    ASSERT_TRUE(picture) << golden;
    expectMatchesGolden(*picture, golden);
  }
  // The palette is passed as a function to call, not as a pointer, because it may not exist until
  // tearOff has run. The lambdas capture nothing, so they convert to this plain function pointer.
  void expectPalette(const std::string& arrow, CWnd* (*palette)(CToolbarHandle&), const std::string& golden)
  {
    tearOff(arrow, CPoint(500, 420));
    // Takes the pointer off the palette, so no button is drawn under the pointer and no tip lies
    // over the picture.
    person().act("move 900,700");
    settle();
    CWnd* window = palette(*handle());
    ASSERT_NE(window, nullptr) << golden;
    std::optional<Image> picture = CaptureWindow(window->GetSafeHwnd());
    ASSERT_TRUE(picture) << golden;
    expectMatchesGolden(*picture, golden);
  }
};

TEST_F(PalettePictures, ThePopups)
{
  expectPopup("toolbar 52768 arrow", {"move cell 3"}, "palette-border-popup");
  // With nothing hot the first Right reaches cell 0, the second cell 1, and Down goes one row of
  // three further, to cell 4.
  expectPopup("toolbar 52786 arrow", {"key Right", "key Right", "key Down"}, "palette-alignment-popup");
  // Set before the popup is opened, which is when the colour in use matters for its picture.
  bar()->lastTextColorIndex = 1;
  expectPopup("toolbar 52779 arrow", {"move custom"}, "palette-font-color-popup");
  bar()->lastBorderColorIndex = -3;
  expectPopup("toolbar 52767", {"move cell 9"}, "palette-border-color-popup");
}

TEST_F(PalettePictures, TheFloatingPalettes)
{
  expectPalette("52768 arrow", [](CToolbarHandle& h) -> CWnd* { return h.borderPalette.get(); }, "palette-border-floating");
  expectPalette("52786 arrow", [](CToolbarHandle& h) -> CWnd* { return h.alignPalette.get(); }, "palette-alignment-floating");
  expectPalette("52779 arrow", [](CToolbarHandle& h) -> CWnd* { return h.fontColorPalette.get(); }, "palette-font-color-floating");
  expectPalette("52784 arrow", [](CToolbarHandle& h) -> CWnd* { return h.shadeColorPalette.get(); }, "palette-shade-color-floating");
}

}  // namespace
