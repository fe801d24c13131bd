#pragma once
// The menu a right-click on selected cells opens in the drawing: what the toolbar does to them,
// each item reaching the toolbar's command window as the same command its button sends.

#include <string>

#include "db/AcDbObjectId.h"
#include "win/windef.h"

// Shows the menu when one of the objects is a table with selected cells; false otherwise, so
// that the editor offers the click elsewhere.
bool ShowCellMenu(const AcDbObjectIdArray& objects, POINT screen);

// The text of the cell menu's item of a command, which names the step of undo the choice makes;
// empty for none. The items it has of the Insert Table menu have that menu's texts.
std::wstring CellMenuItemText(UINT id);
