#pragma once
// The graphics of a table: what other programs show of it and what exploding it gives. Fills,
// then grid lines (neighbouring segments alike joined into one line), then content.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "db/AcDbObjectId.h"
#include "db/acadstrc.h"
#include "db/table/TableGrid.h"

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
  // Some show another block, whose definition can change without the table knowing: the
  // graphics are then built whole.
  bool showsBlocks = false;
};

// The cells whose look changed: their fills, their contents or their grid lines, or anything.
struct ChangedParts {
  std::optional<CellRange> fills, contents, edges;
  bool all = false;

  void noteFill(int row, int col) { grow(fills, row, col); }
  void noteContent(int row, int col) { grow(contents, row, col); }
  void noteEdge(int row, int col) { grow(edges, row, col); }
  bool any() const { return all || fills || contents || edges; }

 private:
  static void grow(std::optional<CellRange>& range, int row, int col)
  {
    if (!range)
      range = CellRange{row, row, col, col};
    else
      *range = {std::min(range->rowMin, row), std::max(range->rowMax, row), std::min(range->colMin, col),
                std::max(range->colMax, col)};
  }
};

// The graphics entities that went, by role: the first handle each part had.
struct GoneHandles {
  bool known = true;  // every entity that went is here
  std::unordered_map<std::uint64_t, AcDbHandle> byRole;
};

// A table's changes since undo last kept a copy of it, so that undo can take them back by
// building only those parts again, each entity with the handle it had.
struct ChangesSinceKept {
  ChangedParts parts;
  GoneHandles gone;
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
  // Undo keeps a copy of the table as it is now: what changes from here is noted apart.
  static void keptForUndo(AcDbTable& table);
  // Whether undo needs the handles of the graphics to give them back: the graphics do not
  // tell which part of the table each entity draws.
  static bool undoNeedsHandles(const AcDbTable& table);
  // Undo or redo put `incoming` in the place of `outgoing`: its graphics are built again, only
  // where they differ when what changed in between is known, with the handles they had;
  // otherwise whole, with `handles` in order.
  static void restore(AcDbTable& incoming, AcDbTable& outgoing, bool undoing, const std::deque<AcDbHandle>& handles);
  // Undo or redo put an erased `incoming` in the place of `outgoing`: the graphics stay as
  // they are, and the incoming table knows their parts.
  static void handOver(AcDbTable& incoming, AcDbTable& outgoing);
  // The handles of the graphics as they are now, in the order rebuilding takes them.
  static std::deque<AcDbHandle> handles(const AcDbTable& table);
  // The table's graphics block when it shows the table as it now is; null while it waits to be
  // rebuilt or the table is being changed.
  static AcDbObjectId currentBlock(const AcDbTable& table);
  // A new anonymous block for a table's graphics.
  static AcDbObjectId newGraphicsBlock(AcDbDatabase& db);

 private:
  // rebuild, with the handles some parts are to take back.
  static Acad::ErrorStatus rebuildWith(AcDbTable& table, const std::deque<AcDbHandle>* reuse, Extent extent,
                                       const std::unordered_map<std::uint64_t, AcDbHandle>* preferred);
};
