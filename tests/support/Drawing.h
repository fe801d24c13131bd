#pragma once
// Shortcuts that fill a drawing database for tests: entities, tables, blocks.

#include <functional>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/table/AcDbTable.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;

// Appends a new entity to the block (model space by default) and closes it.
AcDbObjectId appendEntity(AcDbDatabase& database, AcDbEntity* entity, AcDbObjectId space = AcDbObjectId::kNull);
// A table in model space, top left corner at `position`.
AcDbObjectId addTable(AcDbDatabase& database, int rows, int cols, double rowHeight = 1, double colWidth = 10,
                      const AcGePoint3d& position = AcGePoint3d::kOrigin);
// A named block holding the entities (taken over).
AcDbObjectId addBlock(AcDbDatabase& database, const ACHAR* name, std::vector<AcDbEntity*> entities,
                      const AcGePoint3d& origin = AcGePoint3d::kOrigin);
// A block with a line and the attribute definitions TAG1, TAG2 and a constant FIXED; their ids
// are returned in that order.
AcDbObjectId addAttributedBlock(AcDbDatabase& database, const ACHAR* name,
                                std::vector<AcDbObjectId>* definitions = nullptr);
// The colour of a colour index (0 ByBlock, 1-255, 256 ByLayer).
AcCmColor colorOfIndex(int index);

// A name plate: a frame with ten attribute definitions, nine that ask for a value and a
// constant REV fifth among them; DRAWN and DATE have no prompt. The ids of the nine are
// returned in block order.
AcDbObjectId addNamePlateBlock(AcDbDatabase& database, const ACHAR* name = L"NAMEPLATE",
                               std::vector<AcDbObjectId>* definitions = nullptr);
// A mark without attributes: a circle with a cross.
AcDbObjectId addMarkBlock(AcDbDatabase& database, const ACHAR* name = L"MARK");
// Opens the table for write, runs `change`, closes it.
void changeTable(AcDbObjectId id, const std::function<void(AcDbTable&)>& change);
// Opens the table for read for `look`.
void readTable(AcDbObjectId id, const std::function<void(const AcDbTable&)>& look);
// Every live table of model space as text: what TABLEINFO tells (handle, cells, merges,
// sizes...) and each entity of its graphics block with its class, handle and extents. Two
// drawings whose tables look and file alike give the same text.
std::string tablesSignature(AcDbDatabase& database);
