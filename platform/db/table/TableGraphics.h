#pragma once
// The graphics of a table: what other programs show of it and what exploding it gives. Fills,
// then grid lines (neighbouring segments alike joined into one line), then content.

#include <cstdint>
#include <deque>
#include <vector>

#include "db/AcDbObjectId.h"
#include "db/acadstrc.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbTable;

namespace dbtable {

// Which part of the table each entity of its graphics block draws, in block order, so that a
// change to a few cells builds only their part again. The block's order is the order of these
// roles, and an entity keeps its handle while its role stays.
struct GraphicsIndex {
  std::vector<std::uint64_t> roles;
  std::uint64_t builtAt = 0;  // the edit count when the block was made to match
};

}  // namespace dbtable

class TableGraphics {
 public:
  enum class Extent {
    ChangedCells,  // only what the cells changed since the last build show (everything when unknown)
    Everything,
  };

  // New entities in the table's own coordinates (top left corner at the origin).
  static void build(const AcDbTable& table, std::vector<AcDbEntity*>& entities);
  // Brings the table's graphics block up to date. When someone has one of its entities open,
  // the block is left as it is and rebuilt whole at the next chance.
  // New graphics keep the handles of the graphics that drew the same part of the table before;
  // the others take the handles that are no longer needed, in order, then new ones. Without
  // knowing the parts (a block read from a file), they take the old handles in order, or with
  // `reuse` those handles (the graphics the table had when undo kept it), then new ones.
  static Acad::ErrorStatus rebuild(AcDbTable& table, const std::deque<AcDbHandle>* reuse = nullptr,
                                   Extent extent = Extent::ChangedCells);
  // The handles of the graphics as they are now, in the order rebuilding takes them.
  static std::deque<AcDbHandle> handles(const AcDbTable& table);
  // The table's graphics block when it shows the table as it now is; null while it waits to be
  // rebuilt or the table is being changed.
  static AcDbObjectId currentBlock(const AcDbTable& table);
  // A new anonymous block for a table's graphics.
  static AcDbObjectId newGraphicsBlock(AcDbDatabase& db);
};
