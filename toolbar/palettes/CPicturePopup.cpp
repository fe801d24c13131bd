/*
 * Loads one bitmap for each table entry when the dialog starts and copies it, centred, into the
 * cell rectangle it is handed.
 */
#include "toolbar/palettes/CPicturePopup.h"

#include "afx/CDC.h"

namespace {
constexpr int kPictureCellSize = 23;
}  // namespace

CPicturePopup::CPicturePopup(UINT templateId, CPoint at, CWnd* parent, std::span<const tagPictureEntry> table, int columns)
    : CPalettePopup(templateId, at, parent, {static_cast<int>(table.size()), columns, kPictureCellSize}),
      m_table(table), m_pictures(table.size())
{
}

BOOL CPicturePopup::OnInitDialog()
{
  // The constructor gave m_pictures the table's size, so index i pairs entry and picture; loading
  // comes before the base initialisation.
  for (std::size_t i = 0; i < m_table.size(); ++i)
    m_pictures[i].LoadBitmap(m_table[i].bitmapName);
  return CPalettePopup::OnInitDialog();
}

std::wstring CPicturePopup::ItemName(int index) const { return m_table[static_cast<std::size_t>(index)].name; }

void CPicturePopup::DrawItemPicture(CDC& dc, int index, const CRect& cell)
{
  CBitmap& picture = m_pictures[static_cast<std::size_t>(index)];
  // An entry whose bitmap did not load gets no picture, and the other cells are unaffected.
  if (picture.m_hObject == nullptr)
    return;
  CSize size = picture.GetSize();
  CDC source;
  source.CreateCompatibleDC(&dc);
  CBitmap* old = source.SelectObject(&picture);
  // In a cell 23 wide, a 13-pixel picture starts (23 - 13) / 2 = 5 pixels in.
  dc.BitBlt(cell.left + (cell.Width() - size.cx) / 2, cell.top + (cell.Height() - size.cy) / 2, size.cx, size.cy,
            &source, 0, 0, SRCCOPY);
  source.SelectObject(old);
}
