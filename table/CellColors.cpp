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

bool ApplyTextColor(int colorIndex)
{
  AcCmColor color = colorOfIndex(colorIndex);
  return RunOnSelectedTable([&](AcDbTable& table, const tagAcadTableRange& range) {
    ForEachCell(range, [&](int row, int col) { table.PutCellTextColor(row, col, color); });
  });
}

bool ApplyFillColor(int colorIndex)
{
  if (colorIndex == kNoFillColorIndex)
    return RunOnSelectedTable([](AcDbTable& table, const tagAcadTableRange& range) {
      ForEachCell(range, [&](int row, int col) { table.PutFillCleared(row, col, true); });
    });
  AcCmColor color = colorOfIndex(colorIndex);
  return RunOnSelectedTable([&](AcDbTable& table, const tagAcadTableRange& range) {
    ForEachCell(range, [&](int row, int col) {
      table.PutFillCleared(row, col, false);
      table.PutCellFillColor(row, col, color);
    });
  });
}
