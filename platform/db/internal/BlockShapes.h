#pragma once
// What a reference shows of a block definition, worked out once per change of the drawings:
// blocks nest through references and tables, and a drawing whose blocks show one another many
// times over would otherwise cost a walk along every path through the nesting.

#include <functional>
#include <optional>

#include "db/AcDbObjectId.h"
#include "db/entity/AcDbExtents.h"

class AcDbEntity;

namespace dbinternal {

// References nested deeper than this are left out: no real drawing comes near it.
constexpr int kMaxBlockNesting = 64;

// Calls `visit` with every block the entity shows: a reference's block, a table's graphics
// block and the block of each of its cells (with the cell; -1, -1 for the entity itself).
void forEachShownBlock(const AcDbEntity& entity, const std::function<void(AcDbObjectId block, int row, int col)>& visit);

// The box around a block's entities in the block's own coordinates (empty for an empty
// block); nothing when the id is no block, or when the block cannot be shown: it shows
// itself, directly or through others, or nests deeper than kMaxBlockNesting.
std::optional<AcDbExtents> blockExtents(AcDbObjectId block);
// The same with each entity's box placed by `placement` on its own: tighter than the placed
// box around them all when the placement turns them.
std::optional<AcDbExtents> placedBlockExtents(AcDbObjectId block, const AcGeMatrix3d& placement);
// Whether a reference to the block shows anything of it (see above).
bool isBlockShown(AcDbObjectId block);

}  // namespace dbinternal
