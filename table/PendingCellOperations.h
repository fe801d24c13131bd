/*
 * Declares the cell operations without the undo step name that the table-changing versions take
 * first; that parameter is what tells the two sets of overloads apart.
 */
#pragma once
// Stand-ins for the cell operations until they land.
#include "db/AcDbLineWeight.h"
#include "table/TableRecords.h"

bool ApplyBorderToSelection(int style, int borderColorIndex, AcDb::LineWeight weight);
bool ApplyTextColor(int colorIndex);
bool ApplyFillColor(int colorIndex);
bool ApplyAlignment(int alignment);
bool MatchCell();
bool MergeSelection();
bool UnmergeSelection(CellRangeList& mergedRanges);
void InsertColumnsBeside(bool left);
void InsertRowsBeside(bool above);
void DeleteSelectedColumns();
void DeleteSelectedRows();
void SizeEqually(bool rows);
