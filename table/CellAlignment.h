#pragma once
// Where the content sits in the selected cells.

#include <string>

#include "table/TableRecords.h"

class AcDbTable;

// The nine alignments in palette order; the table's alignment value is the index + 1.
inline constexpr int kAlignmentCount = 9;
inline constexpr const wchar_t* kAlignmentNames[kAlignmentCount] = {
    L"Top Left",    L"Top Center",    L"Top Right",    L"Middle Left", L"Middle Center",
    L"Middle Right", L"Bottom Left", L"Bottom Center", L"Bottom Right",
};

// Gives every selected cell the alignment (1 top left .. 9 bottom right), as the step of undo
// `step`. False when no table is selected.
bool ApplyAlignment(const std::wstring& step, int alignment);
// The same on a range of a table that is open for write, or of a preview's copy.
void PutAlignment(AcDbTable& table, const tagAcadTableRange& range, int alignment);
