#pragma once
// The one way the editor changes which cells of which table are selected: CELLSEL and the
// person's clicks in the drawing both come here, and modules read the result as the tables'
// cell sub-selections.

#include "db/AcDbObjectId.h"
#include "db/table/TableGrid.h"

class AcDbDatabase;
class AcDbTable;
struct CellPick;

// The range from one cell to another of the same table, grown until no merged region sticks
// out of it: a merged cell is taken whole.
dbtable::CellRange cellRangeBetween(const AcDbTable& table, const CellPick& from, const CellPick& to);

// `table` gets the range and every other table of the drawing loses its selection; null clears
// them all. Only the tables whose selection changes are opened for write, since each then draws
// its graphics again. No step of undo.
void selectCells(AcDbDatabase* db, AcDbObjectId table, const dbtable::CellRange* range);
inline void clearCellSelection(AcDbDatabase* db) { selectCells(db, AcDbObjectId::kNull, nullptr); }
