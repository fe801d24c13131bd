/*
 * Colours the text or the background of a range of cells by colour index. The two Put functions
 * write into a table that is already open, and the Apply functions run them on the current
 * selection through RunOnSelectedTable.
 */
#include "table/CellColors.h"

#include <cstdint>

#include "db/AcCmColor.h"
#include "db/table/AcDbTable.h"
#include "table/SelectedTable.h"

namespace {

AcCmColor colorOfIndex(int colorIndex)
{
  AcCmColor color;
  color.setColorIndex(static_cast<std::uint16_t>(colorIndex));
  return color;
}

}  // namespace

void PutTextColor(AcDbTable& table, const tagAcadTableRange& range, int colorIndex)
{
  AcCmColor color = colorOfIndex(colorIndex);
  ForEachCell(range, [&](int row, int col) { table.PutCellTextColor(row, col, color); });
}

void PutFillColor(AcDbTable& table, const tagAcadTableRange& range, int colorIndex)
{
  // The no-fill value must be caught before colorOfIndex, whose cast to 16 bits would turn -3 into
  // 65533.
  if (colorIndex == kNoFillColorIndex) {
    ForEachCell(range, [&](int row, int col) { table.PutFillCleared(row, col, true); });
    return;
  }
  AcCmColor color = colorOfIndex(colorIndex);
  ForEachCell(range, [&](int row, int col) {
    // A cell whose fill was switched off earlier needs this reset, or the new colour would not
    // show.
    table.PutFillCleared(row, col, false);
    table.PutCellFillColor(row, col, color);
  });
}

bool ApplyTextColor(const std::wstring& step, int colorIndex)
{
  return RunOnSelectedTable(
      step, [&](AcDbTable& table, const tagAcadTableRange& range) { PutTextColor(table, range, colorIndex); });
}

bool ApplyFillColor(const std::wstring& step, int colorIndex)
{
  return RunOnSelectedTable(
      step, [&](AcDbTable& table, const tagAcadTableRange& range) { PutFillColor(table, range, colorIndex); });
}
