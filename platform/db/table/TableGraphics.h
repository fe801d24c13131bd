#pragma once
// The graphics of a table: what other programs show of it and what exploding it gives. Fills,
// then grid lines (neighbouring segments alike joined into one line), then content.

#include <vector>

#include "db/AcDbObjectId.h"
#include "db/acadstrc.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbTable;

class TableGraphics {
 public:
  // New entities in the table's own coordinates (top left corner at the origin).
  static void build(const AcDbTable& table, std::vector<AcDbEntity*>& entities);
  // Replaces the content of the table's graphics block. When someone has one of its entities
  // open, the block is left as it is and rebuilt at the next chance.
  static Acad::ErrorStatus rebuild(AcDbTable& table);
  // The table's graphics block when it shows the table as it now is; null while it waits to be
  // rebuilt or the table is being changed.
  static AcDbObjectId currentBlock(const AcDbTable& table);
  // A new anonymous block for a table's graphics.
  static AcDbObjectId newGraphicsBlock(AcDbDatabase& db);
};
