#pragma once
// Border styles: which grid lines of a cell range are drawn, in one colour and line weight.

#include <string>

#include "db/AcCmColor.h"
#include "db/AcDbLineWeight.h"

class AcDbTable;

// The ten border styles by index, as the border palette and the toolbar's tooltip name them.
inline constexpr int kBorderStyleCount = 10;
inline constexpr const wchar_t* kBorderStyleNames[kBorderStyleCount] = {
    L"All Borders",  L"Outside Border", L"Inside Border",           L"Left Border",           L"Right Border",
    L"Top Border",   L"Bottom Border",  L"Inside Horizontal Border", L"Inside Vertical Border", L"No Border",
};

// Edge codes of a cell and their visibility values.
inline constexpr int kEdgeTop = 1, kEdgeRight = 2, kEdgeBottom = 4, kEdgeLeft = 8;
inline constexpr int kEdgeShown = 0, kEdgeHidden = 1;

// Visibility, colour and line weight of one edge, all three also on a hidden edge. False
// without a table.
bool SetCellEdge(AcDbTable* table, int row, int col, int edge, int visibility, AcCmColor color,
                 AcDb::LineWeight weight);

// Sets every grid line of the range as the style says. False without a table or for a style
// outside 0-9, which changes nothing.
bool ApplyBorderStyle(AcDbTable* table, int rowMin, int rowMax, int colMin, int colMax, int style, AcCmColor color,
                      AcDb::LineWeight weight);

// The border colour of a remembered index: its low 16 bits as a colour index. Nothing chosen
// yet (-1), the "ByBlock" box (-3) and anything else outside 0-256 give ByBlock.
AcCmColor BorderColorFromIndex(int lastBorderColorIndex);

// The style on the selected range of the selected table, as the step of undo `step`; false when
// there is none.
bool ApplyBorderToSelection(const std::wstring& step, int style, int borderColorIndex, AcDb::LineWeight weight);
