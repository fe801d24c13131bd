/*
 * Copies a cell's format onto other cells by way of a tagAcadDbCell snapshot. MatchCell takes the
 * snapshot while the selected table is open, then lists the corners of the drawing's cells and
 * asks for points until the prompt ends. FindCellAtPoint turns a point into a cell, whose table is
 * opened just for that one change. The snapshot holds the format as values, so source and
 * destination may lie in the same table.
 */
#include "table/MatchCell.h"

#include <vector>

#include "db/AcDbObjectPointer.h"
#include "db/table/AcDbTable.h"
#include "ed/aced.h"
#include "table/CellBorders.h"
#include "table/CellPick.h"
#include "table/SelectedTable.h"
#include "table/SystemVariableScope.h"

namespace {

// Values of GetCellKind that have format fields of their own; a cell of another kind takes part
// only in the common format.
constexpr int kTextCell = 1, kBlockCell = 2;

}  // namespace

tagAcadDbCell CaptureCellFormat(const AcDbTable& table, int row, int col)
{
  tagAcadDbCell cell;
  cell.table = table.objectId();
  cell.row = row;
  cell.col = col;
  table.GetCellCorners(row, col, true, cell.corners);
  cell.kind = table.GetCellKind(row, col);
  cell.alignment = table.GetCellAlignment(row, col);
  cell.fillColor = table.GetCellFillColor(row, col);
  cell.fillCleared = table.GetFillCleared(row, col);
  cell.horizontalMargin = table.GetHorizontalMargin();
  cell.verticalMargin = table.GetVerticalMargin();
  // The snapshot has separate fields for each side, so a call must pass three fields that belong
  // to the same side as its edge code.
  auto edge = [&](int which, int& visible, AcCmColor& color, int& weight) {
    visible = table.GetEdgeVisibility(row, col, which);
    color = table.GetEdgeColor(row, col, which);
    weight = table.GetEdgeLineWeight(row, col, which);
  };
  edge(kEdgeTop, cell.topVisible, cell.topColor, cell.topWeight);
  edge(kEdgeLeft, cell.leftVisible, cell.leftColor, cell.leftWeight);
  edge(kEdgeBottom, cell.bottomVisible, cell.bottomColor, cell.bottomWeight);
  edge(kEdgeRight, cell.rightVisible, cell.rightColor, cell.rightWeight);
  // Only the fields of the cell's own kind are filled. ApplyCellFormat reads them under the same
  // test, so the unfilled ones are not used.
  if (cell.kind == kTextCell) {
    cell.textColor = table.GetCellTextColor(row, col);
    cell.textStyle = table.GetCellTextStyle(row, col);
  } else if (cell.kind == kBlockCell) {
    cell.blockRotation = table.GetCellBlockRotation(row, col);
    cell.blockScale = table.GetCellBlockScale(row, col);
  }
  return cell;
}

bool ApplyCellFormat(AcDbTable* table, int row, int col, const tagAcadDbCell& source)
{
  if (table == nullptr)
    return false;
  table->PutCellAlignment(row, col, source.alignment);
  table->PutFillCleared(row, col, source.fillCleared);
  // When the source has its fill off, its fill colour is not copied.
  if (!source.fillCleared)
    table->PutCellFillColor(row, col, source.fillColor);
  table->PutHorizontalMargin(source.horizontalMargin);
  table->PutVerticalMargin(source.verticalMargin);
  // A merged cell's outline runs along the outer edges of all the cells it covers: each side
  // gets the source's edge along its whole length, or the cell would show two borders.
  int rowMin = row, rowMax = row, colMin = col, colMax = col;
  table->GetJoinedRange(row, col, rowMin, rowMax, colMin, colMax);
  // Writes one side of the outline. For a merged cell over rows 2-3 and columns 1-4, the left side
  // goes to (2,1) and (3,1), the top side to (2,1) through (2,4).
  auto side = [&](int which, int visible, const AcCmColor& color, int weight) {
    auto set = [&](int r, int c) {
      SetCellEdge(table, r, c, which, visible, color, static_cast<AcDb::LineWeight>(weight));
    };
    if (which == kEdgeLeft || which == kEdgeRight)
      for (int r = rowMin; r <= rowMax; ++r)
        set(r, which == kEdgeLeft ? colMin : colMax);
    else
      for (int c = colMin; c <= colMax; ++c)
        set(which == kEdgeTop ? rowMin : rowMax, c);
  };
  side(kEdgeLeft, source.leftVisible, source.leftColor, source.leftWeight);
  side(kEdgeBottom, source.bottomVisible, source.bottomColor, source.bottomWeight);
  side(kEdgeRight, source.rightVisible, source.rightColor, source.rightWeight);
  side(kEdgeTop, source.topVisible, source.topColor, source.topWeight);
  int kind = table->GetCellKind(row, col);
  // Alignment, fill, margins and edges do not depend on the kind and are already written, so a
  // mismatch still counts as success.
  if (kind != source.kind)
    return true;
  if (kind == kTextCell) {
    table->PutCellTextColor(row, col, source.textColor);
    table->PutCellTextStyle(row, col, source.textStyle);
  } else if (kind == kBlockCell) {
    table->PutCellBlockScale(row, col, source.blockScale);
    table->PutCellBlockRotation(row, col, source.blockRotation);
  }
  return true;
}

bool CollectAllCells(CellPlaceList& cells)
{
  // The tables and their sizes first: the list then takes its full size at once, rather than
  // moving the cells of a large drawing again each time it grows.
  std::vector<AcDbObjectId> tables;
  // Starts from the present size because cells are appended: an empty list with tables of 10 x 5
  // and 4 x 3 cells reserves 62 places.
  std::size_t count = cells.size();
  bool searched = ForEachTableId([&](const AcDbObjectId& id) {
    tables.push_back(id);
    if (AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead); table)
      count += static_cast<std::size_t>(table->GetRowCount()) * static_cast<std::size_t>(table->GetColumnCount());
    return true;
  });
  if (!searched)
    return false;
  cells.reserve(count);
  for (const AcDbObjectId& id : tables) {
    AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite);
    if (table)
      table->visitAllCellCorners([&](int row, int col, const AcGePoint3d(&corners)[4]) {
        cells.push_back(CellPlace{id, row, col, {corners[0], corners[1], corners[2], corners[3]}});
      });
  }
  return true;
}

bool MatchCell(const std::wstring& step)
{
  tagAcadDbCell source;
  auto capture = [&](AcDbTable& table, const tagAcadTableRange& range) {
    source = CaptureCellFormat(table, range.rowMin, range.colMin);
  };
  auto pickDestinations = [&] {
    // A snapped point would tend to land on a corner or grid line, and a point on a border belongs
    // to no cell.
    CShortVariableScope snapsOff(L"OSMODE", 0);
    CellPlaceList cells;
    CollectAllCells(cells);
    ads_point picked;
    // Any result but RTNORM ends the loop; a point in no cell just brings the prompt back.
    while (acedGetPoint(nullptr, kMatchCellPrompt, picked) == RTNORM) {
      const CellPlace* cell = FindCellAtPoint(AcGePoint3d(picked[0], picked[1], picked[2]), cells);
      if (cell == nullptr)
        continue;
      AcDbObjectPointer<AcDbTable> destination(cell->table, AcDb::kForWrite);
      if (destination)
        ApplyCellFormat(destination.object(), cell->row, cell->col, source);
    }
  };
  // Picking runs after the selected table is closed, since that table may itself be picked and
  // must then be opened for write again.
  RunOnSelectedTable(step, capture, pickDestinations);
  return true;
}
