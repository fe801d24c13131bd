#pragma once
// The hidden window every press on the toolbar ends up in: the commands of the buttons and of the
// menus, and the drop-down arrows. What each changes is one step of undo named after what the
// person chose: a button by its tooltip, a menu item by its text.

#include <array>
#include <memory>

#include "afx/CGdiObject.h"
#include "afx/CWnd.h"
#include "table/CUtiCommonFunc.h"
#include "table/TableRecords.h"

class CAlignPicker;
class CBorderPicker;
class CColorPicker;

class CToolbarHandle : public CWnd {
 public:
  CToolbarHandle() = default;
  ~CToolbarHandle() override;

  ::CellRangeList CellRangeList;  // merged ranges the last unmerge found
  CUtiCommonFunc utilities;
  // The floating palettes, made at their first tear-off and only hidden when closed.
  std::unique_ptr<CColorPicker> fontColorPalette;
  std::unique_ptr<CColorPicker> shadeColorPalette;
  std::unique_ptr<CBorderPicker> borderPalette;
  std::unique_ptr<CAlignPicker> alignPalette;
  // The pictures of the Insert Table menu's items, in menu order (separators skipped).
  std::array<CBitmap, 7> menuBitmaps;

  // Loads the menu pictures from the module's resources; false when one is missing.
  bool LoadMenuBitmaps();
  // Destroys the floating palettes' windows (the module is going).
  void DestroyPalettes();

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnDropDown(NMHDR* header, LRESULT* result);

 private:
  void ShowInsertTableMenu(const CRect& button);
  void DropDownFontColor(const CRect& button);
  void DropDownShadingColor(const CRect& button);
  void DropDownBorder(const CRect& button);
  void DropDownAlignment(const CRect& button);
};

// The one command window of the module.
CToolbarHandle& theToolbarHandle();
