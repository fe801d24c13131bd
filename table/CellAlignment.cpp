/*
 * Writes one alignment value into each cell of a range, either directly on an open table or,
 * through RunOnSelectedTable, on the current selection.
 */
#include "table/CellAlignment.h"

#include "db/table/AcDbTable.h"
#include "table/SelectedTable.h"

void PutAlignment(AcDbTable& table, const tagAcadTableRange& range, int alignment)
{
  ForEachCell(range, [&](int row, int col) { table.PutCellAlignment(row, col, alignment); });
}

bool ApplyAlignment(const std::wstring& step, int alignment)
{
  return RunOnSelectedTable(
      step, [&](AcDbTable& table, const tagAcadTableRange& range) { PutAlignment(table, range, alignment); });
}
