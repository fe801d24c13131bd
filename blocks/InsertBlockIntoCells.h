#pragma once
// The toolbar's "Insert block..." operation: a block of the drawing, with its attribute values,
// rotation, scale or AutoFit and alignment, into every selected cell of the selected table.

#include <string>

// One step of undo named `step`. True when the cells were changed; false when it stopped early
// (no selected table, or the person cancelled a dialog), with nothing changed.
bool InsertBlockIntoCells(const std::wstring& step);
