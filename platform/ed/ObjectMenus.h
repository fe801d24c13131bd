#pragma once
// Menus that applications offer for a right-click on objects the person has selected in the
// drawing. The editor asks each offer in the order they were added; the first that shows a
// menu takes the click. An offer tracks its menu itself, with its own window as owner, so the
// chosen item reaches it as a command like any other.

#include "db/AcDbObjectId.h"
#include "win/windef.h"

// True when it showed a menu for the objects (the right-click was its own).
using AcEdObjectMenuFn = bool (*)(const AcDbObjectIdArray& objects, POINT screen);

// False when the offer is already there (or null).
bool acedAddObjectMenu(AcEdObjectMenuFn offer);
// False when it was not there.
bool acedRemoveObjectMenu(AcEdObjectMenuFn offer);
// The editor's: a right-click at the screen point on the objects; false when no offer took it.
bool acedShowObjectMenu(const AcDbObjectIdArray& objects, POINT screen);
