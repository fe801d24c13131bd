// TABLE, CELLSEL and CELLTEXT: making tables, selecting cells and typing into them.


#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/EntityPick.h"
#include "ed/Editor.h"
#include "ed/aced.h"
#include "host/CellSelection.h"
#include "host/HostSession.h"
#include "host/TablePick.h"
#include "rx/wformat.h"

namespace {

// Makes tables and works on their cells from command-line prompts. Each command first gets the
// working drawing, then asks its questions, and only afterwards opens or creates the object it
// changes. CELLSEL and CELLTEXT both find their cell through askCell, which turns a picked point
// into a table id with a row and column. Later steps reopen the table from that id.
Editor& editor() { return Editor::instance(); }

// Null means the message has already been printed, so callers simply return.
AcDbDatabase* drawing()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr)
    editor().commandFailed(L"No drawing is open.");
  return db;
}

void commandTable()
{
  AcDbDatabase* db = drawing();
  if (db == nullptr)
    return;
  int rows = 0, cols = 0;
  double height = 0, width = 0;
  ads_point corner;
  // The flags hold for one input, so they are set again before each prompt. Enter, zero and
  // negative numbers are refused, which leaves setSize only positive counts and sizes.
  acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
  if (acedGetInt(L"\nEnter number of rows: ", &rows) != RTNORM)
    return;
  acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
  if (acedGetInt(L"\nEnter number of columns: ", &cols) != RTNORM)
    return;
  acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
  if (acedGetReal(L"\nSpecify row height: ", &height) != RTNORM)
    return;
  acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
  if (acedGetReal(L"\nSpecify column width: ", &width) != RTNORM)
    return;
  if (acedGetPoint(nullptr, L"\nSpecify insertion point: ", corner) != RTNORM)
    return;

  auto* table = new AcDbTable;
  // The prompts set no upper limit, so an oversized table is refused here. Until the space takes
  // the table, each failure must delete it.
  if (Acad::ErrorStatus es = table->setSize(rows, cols, height, width); es != Acad::eOk) {
    delete table;
    editor().commandFailed(es == Acad::eOutOfMemory
                               ? formatWide(L"A table of %d rows and %d columns would not fit in memory.", rows, cols)
                               : std::wstring(L"A table cannot be that large."));
    return;
  }
  table->setPosition(AcGePoint3d(corner[0], corner[1], corner[2]));
  table->PutTableStyle(db->tablestyle());
  AcDbObjectPointer<AcDbBlockTableRecord> space(currentSpaceId(db), AcDb::kForWrite);
  AcDbObjectId id;
  if (!space || space->appendAcDbEntity(id, table) != Acad::eOk) {
    delete table;
    editor().commandFailed(L"The current space cannot take a table now.");
    return;
  }
  // The database owns the table now; it is closed, not deleted.
  table->close();
  editor().print(formatWide(L"\nTable %s created with %d rows and %d columns.", id.handle().toString().c_str(),
                            rows, cols));
}

// False has two causes. Without a point nothing is printed and *rcOut holds the prompt's result; a
// point outside any cell prints a message and leaves RTNORM there.
bool askCell(AcDbDatabase* db, const ACHAR* prompt, CellPick& pick, int* rcOut = nullptr)
{
  AcGePoint3d point;
  int rc = pickPoint(prompt, point);
  if (rcOut != nullptr)
    *rcOut = rc;
  if (rc != RTNORM)
    return false;
  if (!tableCellAt(db, point, pick)) {
    editor().commandFailed(L"No table cell at that point.");
    return false;
  }
  return true;
}

void commandCellSel()
{
  AcDbDatabase* db = drawing();
  if (db == nullptr)
    return;
  CellPick first, second;
  int rc = RTNORM;
  if (!askCell(db, L"\nSelect first cell or <clear>: ", first, &rc)) {
    // Only plain Enter clears the selection. Cancel or a miss leaves it as it was.
    if (rc == RTNONE) {
      clearCellSelection(db);
      editor().print(L"\nCell selection cleared.");
    }
    return;
  }
  if (!askCell(db, L"\nSelect opposite cell: ", second))
    return;
  if (second.table != first.table) {
    editor().commandFailed(L"The opposite cell must be in the same table.");
    return;
  }
  dbtable::CellRange range;
  {
    // The inner scope closes the table before selectCells is called with its id; only the computed
    // range is carried out.
    AcDbObjectPointer<AcDbTable> table(first.table, AcDb::kForRead);
    if (!table)
      return;
    range = cellRangeBetween(*table.object(), first, second);
  }
  selectCells(db, first.table, &range);
  editor().print(formatWide(L"\nSelected rows %d-%d, columns %d-%d of table %s.", range.rowMin, range.rowMax,
                            range.colMin, range.colMax, first.table.handle().toString().c_str()));
}

void commandCellText()
{
  AcDbDatabase* db = drawing();
  if (db == nullptr)
    return;
  CellPick pick;
  if (!askCell(db, L"\nSelect cell: ", pick))
    return;
  ACHAR text[4096] = {};
  if (acedGetString(1, L"\nEnter cell text: ", text, 4096) != RTNORM)
    return;
  // Opened for write only once the text is there, so the table is not locked during the prompts.
  AcDbObjectPointer<AcDbTable> table(pick.table, AcDb::kForWrite);
  if (!table) {
    editor().commandFailed(L"The table cannot be changed now.");
    return;
  }
  // A merged region shows the text of its first cell.
  int rowMin = pick.row, rowMax = pick.row, colMin = pick.col, colMax = pick.col;
  // The bounds start as the picked cell. For a pick at row 2, column 3 in a region of rows 1-2 and
  // columns 2-4, the text goes to row 1, column 2.
  table->GetJoinedRange(pick.row, pick.col, rowMin, rowMax, colMin, colMax);
  table->PutCellText(rowMin, colMin, text);
}

}  // namespace

void registerTableCommands()
{
  editor().addBuiltin(L"TABLE", commandTable);
  editor().addBuiltin(L"CELLSEL", commandCellSel);
  editor().addBuiltin(L"CELLTEXT", commandCellText);
}
