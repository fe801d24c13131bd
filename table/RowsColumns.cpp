/*
 * Changes the structure of the selected table. Inserting, deleting and equal sizing are written
 * once for rows and columns alike: a Lines value holds the selected span and the matching table
 * methods, and the shared code calls through it. Merging and unmerging work on cell ranges
 * instead. The changes to a selection run inside RunOnSelectedTable, which supplies the open table
 * and its range.
 */
#include "table/RowsColumns.h"

#include <algorithm>

#include "db/table/AcDbTable.h"
#include "ed/aced.h"
#include "table/SelectedTable.h"

namespace {

// The selected rows, or columns, and the table's operations on them.
struct Lines {
  int first = 0, last = 0;
  double (AcDbTable::*size)(int) const;
  Acad::ErrorStatus (AcDbTable::*setSize)(int, double);
  int (AcDbTable::*total)() const;
  // Takes the index for the first new line, the size of each and how many.
  Acad::ErrorStatus (AcDbTable::*add)(int, double, int);
  // Takes the first line and a count, not a last line.
  Acad::ErrorStatus (AcDbTable::*remove)(int, int);
  const wchar_t* keepOneMessage;

  int count() const { return last - first + 1; }
  double smallest(const AcDbTable& table) const
  {
    // Starts from the first line's size, so the span must hold at least one line.
    double least = (table.*size)(first);
    for (int line = first + 1; line <= last; ++line)
      least = std::min(least, (table.*size)(line));
    return least;
  }
};

Lines rowsOf(const tagAcadTableRange& range)
{
  // The values fill the fields by position, so their order must follow the declaration. Several of
  // the row and column methods share a signature, and the compiler would not notice a mix-up
  // between them.
  return {range.rowMin,          range.rowMax,        &AcDbTable::GetRowHeight, &AcDbTable::PutRowHeight,
          &AcDbTable::GetRowCount, &AcDbTable::AddRows, &AcDbTable::RemoveRows,   kLastRowsMessage};
}

Lines columnsOf(const tagAcadTableRange& range)
{
  return {range.colMin,             range.colMax,           &AcDbTable::GetColumnWidth, &AcDbTable::PutColumnWidth,
          &AcDbTable::GetColumnCount, &AcDbTable::AddColumns, &AcDbTable::RemoveColumns,  kLastColumnsMessage};
}

Lines selectedLines(bool rows, const tagAcadTableRange& range) { return rows ? rowsOf(range) : columnsOf(range); }

// As many new lines as are selected, the size of the smallest, before or after them.
void insertBeside(const std::wstring& step, bool rows, bool before)
{
  RunOnSelectedTable(step, [&](AcDbTable& table, const tagAcadTableRange& range) {
    // With rows 2-4 selected and heights 8, 6 and 9, three rows of height 6 are added, at index 2
    // for before or at index 5 for after.
    Lines lines = selectedLines(rows, range);
    (table.*lines.add)(before ? lines.first : lines.last + 1, lines.smallest(table), lines.count());
  });
}

// Deleting every row or every column would leave a table of no cells.
void deleteSelected(const std::wstring& step, bool rows)
{
  RunOnSelectedTable(step, [&](AcDbTable& table, const tagAcadTableRange& range) {
    Lines lines = selectedLines(rows, range);
    // In a table of four rows, selecting all four is refused, while selecting rows 0-2 removes
    // three and leaves one.
    if (lines.count() >= (table.*lines.total)()) {
      acutPrintf(L"%s", lines.keepOneMessage);
      return;
    }
    (table.*lines.remove)(lines.first, lines.count());
  });
}

}  // namespace

bool MergeSelection(const std::wstring& step)
{
  RunOnSelectedTable(step, [](AcDbTable& table, const tagAcadTableRange& range) {
    // A single cell has nothing to merge with, so a refusal for it is not reported.
    bool singleCell = range.rowMin == range.rowMax && range.colMin == range.colMax;
    // A range that cuts through a merged region would leave regions overlapping: the table
    // refuses it.
    if (table.JoinRange(range.rowMin, range.rowMax, range.colMin, range.colMax) != Acad::eOk && !singleCell)
      acutPrintf(L"%s", kMergeRefusedMessage);
  });
  return true;
}

bool UnmergeSelection(const std::wstring& step, CellRangeList& mergedRanges)
{
  // Emptied before the selection is looked up, so the list is also empty when no table is
  // selected.
  mergedRanges.clear();
  RunOnSelectedTable(step, [&](AcDbTable& table, const tagAcadTableRange& range) {
    ForEachCell(range, [&](int row, int col) {
      tagAcadTableRange merged;
      if (!table.GetJoinedRange(row, col, merged.rowMin, merged.rowMax, merged.colMin, merged.colMax))
        return;
      // Each selected cell of a region yields the same range: a 2 x 2 region fully inside the
      // selection is met four times but listed once.
      if (std::find(mergedRanges.begin(), mergedRanges.end(), merged) == mergedRanges.end())
        mergedRanges.push_back(merged);
    });
    // Splitting waits until the walk is over, so GetJoinedRange answers for all the cells from the
    // merges as they were.
    SplitRanges(table, mergedRanges);
  });
  return true;
}

void SplitRanges(AcDbTable& table, const CellRangeList& ranges)
{
  for (const tagAcadTableRange& r : ranges)
    if (table.SplitRange(r.rowMin, r.rowMax, r.colMin, r.colMax) == Acad::eInvalidInput)
      acutPrintf(L"\nThe invalid input is rowMin = %d, rowMax = %d, colMin = %d, colMax = %d\n", r.rowMin, r.rowMax,
                 r.colMin, r.colMax);
}

void InsertColumnsBeside(const std::wstring& step, bool left) { insertBeside(step, false, left); }

void InsertRowsBeside(const std::wstring& step, bool above) { insertBeside(step, true, above); }

void DeleteSelectedColumns(const std::wstring& step) { deleteSelected(step, false); }

void DeleteSelectedRows(const std::wstring& step) { deleteSelected(step, true); }

void SizeEqually(const std::wstring& step, bool rows)
{
  RunOnSelectedTable(step, [&](AcDbTable& table, const tagAcadTableRange& range) {
    Lines lines = selectedLines(rows, range);
    // The sizes are summed before the first one is changed, or the mean would mix old and new
    // values. Widths 4, 6 and 11 add up to 21, so each column becomes 7.
    double sum = 0;
    for (int line = lines.first; line <= lines.last; ++line)
      sum += (table.*lines.size)(line);
    for (int line = lines.first; line <= lines.last; ++line)
      (table.*lines.setSize)(line, sum / lines.count());
  });
}
