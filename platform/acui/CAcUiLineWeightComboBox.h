#pragma once
// The editor's line-weight combo: an owner-drawn drop-down list of the editor's line weights
// (ByLayer, ByBlock, Default, then 0.00 mm to 2.11 mm), each drawn as a line of its width beside
// its name, with the line-weight code as item data. It fills itself when its window is made
// (Create, or a dialog's control bound to it).

#include <string>

#include "acui/CAcUiComboBox.h"
#include "db/AcDbLineWeight.h"

class CAcUiLineWeightComboBox : public CAcUiMRUComboBox {
 public:
  // The style the editor makes it with: child, visible, vertical scroll, drop-down list,
  // owner-drawn fixed, with strings.
  static constexpr DWORD kDefaultStyle = 0x50200213;

  // The code of the entry shown, or kLnWtByLwDefault when none is.
  AcDb::LineWeight GetCurrentItemLineWeight() const;
  // Shows the entry of the code; false (nothing changed) for a code the list does not hold.
  bool SetCurrentSelection(AcDb::LineWeight weight);
  // (Re)fills the list with every line weight, nothing selected.
  void FillLineWeights();

  // The name an entry shows: "ByLayer", "ByBlock", "Default", "0.25 mm".
  static std::wstring NameOf(AcDb::LineWeight weight);
  // The width of the weight's line on a screen of `pixelsPerInch`: never less than one pixel;
  // ByLayer, ByBlock and Default draw one pixel wide.
  static int PixelWidthOf(AcDb::LineWeight weight, int pixelsPerInch);

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

 protected:
  const MessageMap* GetMessageMap() const override;
  void PreSubclassWindow() override;
  int OnCreate(LPCREATESTRUCT cs);
};
