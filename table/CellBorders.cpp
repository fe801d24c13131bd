#include "table/CellBorders.h"

#include "db/table/AcDbTable.h"
#include "table/SelectedTable.h"

namespace {

// How a style shows one edge of the cells it writes: always, never, or by whether the edge lies
// on the range's outer line (the first row or column for top and left edges, the last for
// bottom and right ones).
enum class Show : unsigned char { Always, Never, OnOuterLine, OffOuterLine };

struct BorderStyleEdges {
  Show left, top, right, bottom;
};

using enum Show;

// By style index, in the order of kBorderStyleNames.
constexpr BorderStyleEdges kBorderStyleEdges[kBorderStyleCount] = {
    {Always, Always, Always, Always},                              // All Borders
    {OnOuterLine, OnOuterLine, OnOuterLine, OnOuterLine},          // Outside Border
    {OffOuterLine, OffOuterLine, Never, Never},                    // Inside Border
    {OnOuterLine, Never, Never, Never},                            // Left Border
    {Never, Never, Always, Never},                                 // Right Border
    {Never, OnOuterLine, Never, Never},                            // Top Border
    {Never, Never, Never, Always},                                 // Bottom Border
    {Never, OffOuterLine, Never, Never},                           // Inside Horizontal Border
    {OffOuterLine, Never, Never, Never},                           // Inside Vertical Border
    {Never, Never, Never, Never},                                  // No Border
};

// This style writes all four edges of every cell, so each inner line twice.
constexpr int kOutsideBorder = 1;

int visibilityOf(Show show, bool onOuterLine)
{
  switch (show) {
  case Always: return kEdgeShown;
  case Never: return kEdgeHidden;
  case OnOuterLine: return onOuterLine ? kEdgeShown : kEdgeHidden;
  case OffOuterLine: return onOuterLine ? kEdgeHidden : kEdgeShown;
  }
  return kEdgeHidden;
}

}  // namespace

bool SetCellEdge(AcDbTable* table, int row, int col, int edge, int visibility, AcCmColor color,
                 AcDb::LineWeight weight)
{
  if (table == nullptr)
    return false;
  table->PutEdgeVisibility(row, col, edge, visibility);
  table->PutEdgeColor(row, col, edge, color);
  table->PutEdgeLineWeight(row, col, edge, weight);
  return true;
}

bool ApplyBorderStyle(AcDbTable* table, int rowMin, int rowMax, int colMin, int colMax, int style, AcCmColor color,
                      AcDb::LineWeight weight)
{
  if (table == nullptr || style < 0 || style >= kBorderStyleCount)
    return false;
  const BorderStyleEdges& shows = kBorderStyleEdges[style];
  auto set = [&](int row, int col, int edge, Show show, bool onOuterLine) {
    SetCellEdge(table, row, col, edge, visibilityOf(show, onOuterLine), color, weight);
  };
  ForEachCell({rowMin, rowMax, colMin, colMax}, [&](int row, int col) {
    bool firstRow = row == rowMin, lastRow = row == rowMax;
    bool firstCol = col == colMin, lastCol = col == colMax;
    if (style == kOutsideBorder) {
      set(row, col, kEdgeTop, shows.top, firstRow);
      set(row, col, kEdgeLeft, shows.left, firstCol);
      set(row, col, kEdgeBottom, shows.bottom, lastRow);
      set(row, col, kEdgeRight, shows.right, lastCol);
      return;
    }
    // A left (top) edge is the line shared with the neighbour before it, so the right (bottom)
    // edge is written only where no cell of the range follows.
    set(row, col, kEdgeLeft, shows.left, firstCol);
    set(row, col, kEdgeTop, shows.top, firstRow);
    if (lastCol)
      set(row, col, kEdgeRight, shows.right, true);
    if (lastRow)
      set(row, col, kEdgeBottom, shows.bottom, true);
  });
  return true;
}

AcCmColor BorderColorFromIndex(int lastBorderColorIndex)
{
  auto index = static_cast<std::uint16_t>(lastBorderColorIndex & 0xFFFF);
  AcCmColor color;
  if (color.setColorIndex(index) != Acad::eOk)
    color.setColorIndex(AcCmColor::kByBlockIndex);
  return color;
}

bool ApplyBorderToSelection(const std::wstring& step, int style, int borderColorIndex, AcDb::LineWeight weight)
{
  AcCmColor color = BorderColorFromIndex(borderColorIndex);
  return RunOnSelectedTable(step, [&](AcDbTable& table, const tagAcadTableRange& range) {
    ApplyBorderStyle(&table, range.rowMin, range.rowMax, range.colMin, range.colMax, style, color, weight);
  });
}
