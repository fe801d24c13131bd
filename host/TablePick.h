#pragma once
// Finding tables and the cells a person points at.

#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

class AcDbDatabase;

struct CellPick {
  AcDbObjectId table;
  int row = -1;
  int col = -1;
};

// Every table of the drawing: model space first, then the layouts.
std::vector<AcDbObjectId> allTables(AcDbDatabase* db);
// The cell under the point among the tables of the current space, topmost table first.
bool tableCellAt(AcDbDatabase* db, const AcGePoint3d& point, CellPick& pick);
