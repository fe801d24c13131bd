#pragma once
// Text and background colours of the selected cells.

#include <string>

#include "table/TableRecords.h"

class AcDbTable;

// The "None" choice of the shading colour: no background fill.
inline constexpr int kNoFillColorIndex = -3;

// Colours the text of every selected cell with the colour index (0-256), as the step of undo
// `step`. False when no table is selected.
bool ApplyTextColor(const std::wstring& step, int colorIndex);

// Fills the background of every selected cell with the colour index (0-256); -3 switches the
// fill off and keeps each cell's fill colour for later. False when no table is selected.
bool ApplyFillColor(const std::wstring& step, int colorIndex);

// The same on a range of a table that is open for write, or of a preview's copy.
void PutTextColor(AcDbTable& table, const tagAcadTableRange& range, int colorIndex);
void PutFillColor(AcDbTable& table, const tagAcadTableRange& range, int colorIndex);
