#pragma once
// The hidden window every press on the toolbar ends up in: button commands through the command
// hook, the Insert Table menu's commands through the message map, and the drop-down arrows.

#include <array>

#include "table/CUtiCommonFunc.h"
#include "table/TableRecords.h"
#include "win/CGdiObject.h"
#include "win/CWnd.h"

class CToolbarHandle : public CWnd {
 public:
  CToolbarHandle() = default;
  ~CToolbarHandle() override;

  ::CellRangeList CellRangeList;  // merged ranges the last unmerge found
  CUtiCommonFunc utilities;
  // The pictures of the Insert Table menu's items, in menu order (separators skipped).
  std::array<CBitmap, 7> menuBitmaps;

  // Loads the menu pictures from the module's resources; false when one is missing.
  bool LoadMenuBitmaps();

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnInsertColumnsLeft();
  void OnInsertColumnsRight();
  void OnInsertRowsAbove();
  void OnInsertRowsBelow();
  void OnInsertTableCommand();
  void OnDeleteColumns();
  void OnDeleteRows();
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
