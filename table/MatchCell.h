#pragma once
// Match cell: the format of the first selected cell, copied onto cells the person picks in the
// drawing, in any table.

#include <string>

#include "table/TableRecords.h"

class AcDbTable;

inline constexpr const wchar_t* kMatchCellPrompt = L"\nSelect destination cell:";

// The cell's place (table, row, column, corners) and its full format.
tagAcadDbCell CaptureCellFormat(const AcDbTable& table, int row, int col);

// Gives the cell the source's alignment, fill and four edges, and the whole table the source's
// margins; the text colour and style, or the block scale and rotation, only when the cell is
// of the source's kind. False without a table.
bool ApplyCellFormat(AcDbTable* table, int row, int col, const tagAcadDbCell& source);

// Appends the place of every cell of every table of the drawing: tables in selection order,
// then rows, then columns. False when the drawing cannot be searched.
bool CollectAllCells(CellPlaceList& cells);

// The Match Cell button: the source is the top left cell of the selection; the person picks
// destination cells until Enter or Escape, with object snaps off meanwhile; all of it one step of
// undo named `step`.
bool MatchCell(const std::wstring& step);
