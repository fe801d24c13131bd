#include "table/CellAlignment.h"

#include "db/table/AcDbTable.h"
#include "table/SelectedTable.h"

void PutAlignment(AcDbTable& table, const tagAcadTableRange& range, int alignment)
{
  ForEachCell(range, [&](int row, int col) { table.PutCellAlignment(row, col, alignment); });
}

bool ApplyAlignment(int alignment)
{
  return RunOnSelectedTable(
      [&](AcDbTable& table, const tagAcadTableRange& range) { PutAlignment(table, range, alignment); });
}
