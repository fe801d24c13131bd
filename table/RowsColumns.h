#pragma once
// The structure of the selected table: merging and unmerging cells, inserting and deleting
// rows and columns, and sizing rows or columns equally.

#include <string>

#include "table/TableRecords.h"

class AcDbTable;

// What a table's refusals are told as.
inline constexpr const wchar_t* kMergeRefusedMessage =
    L"\nThe cells cannot be merged: the selection cuts through merged cells.";
inline constexpr const wchar_t* kLastRowsMessage = L"\nA table keeps at least one row.";
inline constexpr const wchar_t* kLastColumnsMessage = L"\nA table keeps at least one column.";

// Each operation is one step of undo named `step`.

// The selected range becomes one merged cell.
bool MergeSelection(const std::wstring& step);

// Splits every merged region that reaches into the selection, each once. `mergedRanges` is
// emptied first and receives those regions.
bool UnmergeSelection(const std::wstring& step, CellRangeList& mergedRanges);
// Splits each range of the list, in order; a range the table refuses is told on the command
// line and the next one follows.
void SplitRanges(AcDbTable& table, const CellRangeList& ranges);

// As many new columns (rows) as are selected, as wide (high) as the narrowest (lowest) of
// them, just before (left, above) or after the selection.
void InsertColumnsBeside(const std::wstring& step, bool left);
void InsertRowsBeside(const std::wstring& step, bool above);

// Deletes the selected columns (rows); a table keeps at least one of each.
void DeleteSelectedColumns(const std::wstring& step);
void DeleteSelectedRows(const std::wstring& step);

// Gives the selected rows (or columns) their mean height (width), keeping their total.
void SizeEqually(const std::wstring& step, bool rows);
