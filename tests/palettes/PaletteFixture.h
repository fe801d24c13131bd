#pragma once
// grivet-host with the plug-in and a person at the toolbar's palettes: the toolbar, its command
// window and the popup open at the moment, seen through this program's copies of their classes.

#include <string>

#include "resources/resource.h"
#include "support/HostFixture.h"
#include "toolbar/CGvToolbar.h"
#include "toolbar/CToolbarHandle.h"
#include "toolbar/palettes/CAlignPicker.h"
#include "toolbar/palettes/CBorderPicker.h"
#include "toolbar/palettes/CColorPicker.h"
#include "toolbar/palettes/CPalettePopup.h"

class PaletteFixture : public HostFixture {
 protected:
  void SetUp() override;

  // Dispatches what the person queued, then checks that nothing was left open or captured.
  void settle();
  // The person's action, settled; what the command line printed meanwhile.
  std::string said(const std::string& action);

  CGvToolbar* bar() const;
  CToolbarHandle* handle() const;
  // The popup that holds the mouse capture, or null when none is open.
  static CPalettePopup* openPopup();
  // The image a toolbar button shows.
  int buttonImage(UINT id) const;
  // How many cell operations ran, from what they printed: with no table selected each says so
  // once.
  static std::size_t operationsRun(const std::string& output);
  // The text of the tooltip on screen, empty when none shows.
  static std::wstring shownTip();
  // Screen point of a floating palette's close box, and of its caption strip's middle.
  static POINT closeBoxPoint(const CPalettePicker& palette);
  static POINT stripPoint(const CPalettePicker& palette);
  // The four floating palettes that exist so far.
  std::vector<CPalettePicker*> palettes() const;

  // With a popup open: presses its caption strip, moves the pointer by `by`, then on to `to` and
  // releases there. Where the popup was strip-pressed, for the caller: its screen point.
  void dragStrip(CPoint by, CPoint to, CPoint* pressed = nullptr);
  // Tears the popup of the toolbar arrow `arrow` off and drops its floating palette with the
  // pointer at `to`.
  void tearOff(const std::string& arrow, CPoint to);

  // A 3 x 4 table at 0,10 (rows 1 high, columns 3 wide) with rows 1-2, columns 0-2 selected.
  AcDbObjectId makeSelectedTable();

  InvariantBaseline m_running;
};
