/*
 * Answers each cell operation with a "[pending]" line on the command line and changes no table.
 * The functions pass their label to one helper, which does the printing.
 */
#include "table/PendingCellOperations.h"

#include "ed/aced.h"

namespace {
// Returns true so that the bool operations can pass it straight on as their result.
bool said(const wchar_t* what)
{
  acutPrintf(L"\n[pending] %ls", what);
  return true;
}
}  // namespace

bool ApplyBorderToSelection(int, int, AcDb::LineWeight) { return said(L"border"); }
bool ApplyTextColor(int) { return said(L"text colour"); }
bool ApplyFillColor(int) { return said(L"fill colour"); }
bool ApplyAlignment(int) { return said(L"alignment"); }
bool MatchCell() { return said(L"match cell"); }
bool MergeSelection() { return said(L"merge"); }
// The caller's list is neither emptied nor filled here.
bool UnmergeSelection(CellRangeList&) { return said(L"unmerge"); }
void InsertColumnsBeside(bool left) { said(left ? L"columns left" : L"columns right"); }
void InsertRowsBeside(bool above) { said(above ? L"rows above" : L"rows below"); }
void DeleteSelectedColumns() { said(L"delete columns"); }
void DeleteSelectedRows() { said(L"delete rows"); }
void SizeEqually(bool rows) { said(rows ? L"rows equally" : L"columns equally"); }
