#pragma once
// A popup whose cells show the pictures of a table (the border and alignment palettes), each
// copied unchanged into the middle of its cell.

#include <span>
#include <vector>

#include "afx/CGdiObject.h"
#include "toolbar/palettes/CPalettePopup.h"
#include "toolbar/palettes/PaletteTables.h"

class CPicturePopup : public CPalettePopup {
 public:
  BOOL OnInitDialog() override;

 protected:
  CPicturePopup(UINT templateId, CPoint at, CWnd* parent, std::span<const tagPictureEntry> table, int columns);

  std::wstring ItemName(int index) const override;
  void DrawItemPicture(CDC& dc, int index, const CRect& cell) override;

 private:
  std::span<const tagPictureEntry> m_table;
  std::vector<CBitmap> m_pictures;
};
