#pragma once
// The menu a right-click on selected cells opens in the drawing: what the toolbar does to them,
// each item reaching the toolbar's command window as the same command its button sends.

#include "db/AcDbObjectId.h"
#include "win/windef.h"

// Shows the menu when one of the objects is a table with selected cells; false otherwise, so
// that the editor offers the click elsewhere.
bool ShowCellMenu(const AcDbObjectIdArray& objects, POINT screen);
