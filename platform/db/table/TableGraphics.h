#pragma once
// The graphics of a table: what other programs show of it and what exploding it gives. Fills,
// then grid lines (neighbouring segments alike joined into one line), then content.

#include <deque>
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
  // The new graphics take the handles of the old ones in order, or with `reuse` those handles
  // (the graphics the table had when undo kept it), then new ones.
  static Acad::ErrorStatus rebuild(AcDbTable& table, const std::deque<AcDbHandle>* reuse = nullptr);
  // The handles of the graphics as they are now, in the order rebuilding takes them.
  static std::deque<AcDbHandle> handles(const AcDbTable& table);
  // The table's graphics block when it shows the table as it now is; null while it waits to be
  // rebuilt or the table is being changed.
  static AcDbObjectId currentBlock(const AcDbTable& table);
  // A new anonymous block for a table's graphics.
  static AcDbObjectId newGraphicsBlock(AcDbDatabase& db);
};
