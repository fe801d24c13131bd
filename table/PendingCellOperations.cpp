#include "table/PendingCellOperations.h"

#include "ed/aced.h"

namespace {
bool said(const char* what)
{
  acutPrintf(L"\n[pending] %s", what);
  return true;
}
}  // namespace

bool ApplyBorderToSelection(int, int, AcDb::LineWeight) { return said("border"); }
bool ApplyTextColor(int) { return said("text colour"); }
bool ApplyFillColor(int) { return said("fill colour"); }
bool ApplyAlignment(int) { return said("alignment"); }
bool MatchCell() { return said("match cell"); }
bool MergeSelection() { return said("merge"); }
bool UnmergeSelection(CellRangeList&) { return said("unmerge"); }
void InsertColumnsBeside(bool left) { said(left ? "columns left" : "columns right"); }
void InsertRowsBeside(bool above) { said(above ? "rows above" : "rows below"); }
void DeleteSelectedColumns() { said("delete columns"); }
void DeleteSelectedRows() { said("delete rows"); }
void SizeEqually(bool rows) { said(rows ? "rows equally" : "columns equally"); }
