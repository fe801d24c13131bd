#include "table/CellAlignment.h"

#include "db/table/AcDbTable.h"
#include "table/SelectedTable.h"

bool ApplyAlignment(int alignment)
{
  return RunOnSelectedTable([&](AcDbTable& table, const tagAcadTableRange& range) {
    ForEachCell(range, [&](int row, int col) { table.PutCellAlignment(row, col, alignment); });
  });
}
