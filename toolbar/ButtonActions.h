#pragma once
// What the toolbar's buttons do: the operations on the selected cells, and the wrappers that
// apply the toolbar's remembered choices.

#include "blocks/InsertBlockIntoCells.h"
#include "table/CellAlignment.h"
#include "table/CellBorders.h"
#include "table/CellColors.h"
#include "table/MatchCell.h"
#include "table/RowsColumns.h"

// The "Border Color" button: a colour chosen for the next borders; no table changes.
bool ChooseBorderColor();
// A border style with the last border colour and the combo's line weight, on a table's range
// (the selected table's, or a preview's copy).
void PutChosenBorder(AcDbTable& table, const tagAcadTableRange& range, int style);
// The main parts of the drop-down buttons: the last choice again, on the new selection, as the
// step of undo `step`.
bool ApplyChosenBorder(const std::wstring& step);
bool ApplyChosenTextColor(const std::wstring& step);
bool ApplyChosenFillColor(const std::wstring& step);
bool ApplyChosenAlignment(const std::wstring& step);
