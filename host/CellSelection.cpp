/*
 * Works out which cells a pick covers and brings the tables' sub-selections in line with it.
 * cellRangeBetween puts the two picked cells in order and widens the range over merged regions;
 * selectCells then goes through the tables, comparing under a read open and writing only where the
 * selection differs.
 */
#include "host/CellSelection.h"

#include <algorithm>

#include "db/AcDbObjectPointer.h"
#include "db/AcDbUndoRecord.h"
#include "db/table/AcDbTable.h"
#include "host/TablePick.h"

namespace {

dbtable::CellRange withWholeRegions(const AcDbTable& table, dbtable::CellRange range)
{
  // Growing over one region can make the range touch another that was already passed, so passes
  // repeat until one adds nothing. Row 1, columns 1 to 2, with a region over rows 1 to 2, columns
  // 2 to 3, becomes rows 1 to 2, columns 1 to 3.
  for (bool grown = true; grown;) {
    grown = false;
    for (const dbtable::CellRange& region : table.mergedRanges()) {
      if (!region.overlaps(range) || range.contains(region))
        continue;
      range = {std::min(range.rowMin, region.rowMin), std::max(range.rowMax, region.rowMax),
               std::min(range.colMin, region.colMin), std::max(range.colMax, region.colMax)};
      grown = true;
    }
  }
  return range;
}

bool sameSelection(const AcDbTable& table, const dbtable::CellRange* wanted)
{
  dbtable::CellRange now;
  bool selected = table.GetSelectedRange(now.rowMin, now.rowMax, now.colMin, now.colMax) == Acad::eOk;
  // Without a selection the numbers in `now` mean nothing, so the two sides agree only if none is
  // wanted either.
  if (wanted == nullptr || !selected)
    return wanted == nullptr && !selected;
  return now.rowMin == wanted->rowMin && now.rowMax == wanted->rowMax && now.colMin == wanted->colMin &&
         now.colMax == wanted->colMax;
}

}  // namespace

dbtable::CellRange cellRangeBetween(const AcDbTable& table, const CellPick& from, const CellPick& to)
{
  dbtable::CellRange range{std::min(from.row, to.row), std::max(from.row, to.row), std::min(from.col, to.col),
                           std::max(from.col, to.col)};
  return withWholeRegions(table, range);
}

void selectCells(AcDbDatabase* db, AcDbObjectId selected, const dbtable::CellRange* range)
{
  AcDbUndoPause selectingChangesNothing;  // a selection is no step to undo
  for (const AcDbObjectId& id : allTables(db)) {
    const dbtable::CellRange* wanted = id == selected ? range : nullptr;
    {
      AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead);
      if (!table || sameSelection(*table.object(), wanted))
        continue;
    }
    // The read open ended with the block above, so this one does not meet a reader of our own.
    AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite);
    if (!table)
      continue;
    if (wanted != nullptr)
      table->setSubSelection(wanted->rowMin, wanted->rowMax, wanted->colMin, wanted->colMax);
    else
      table->clearSubSelection();
  }
}
