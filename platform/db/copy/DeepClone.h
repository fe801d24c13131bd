#pragma once
// Copies entities from one database into a block of another, with everything they depend on:
// layers, line types, text styles, table styles and the blocks they show. What the destination
// already has by name is used as it is; anonymous blocks are copied anew.

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "db/AcDbObjectId.h"
#include "db/acadstrc.h"

class AcDbDatabase;
class AcDbBlockTableRecord;
class AcDbEntity;

class DeepClone {
 public:
  DeepClone(AcDbDatabase& source, AcDbDatabase& destination) : m_source(source), m_destination(destination) {}

  // Copies the live entities among `ids` (of the source) into `block` (of the destination),
  // with every block they show.
  void copyEntities(const std::vector<AcDbObjectId>& ids, AcDbBlockTableRecord* block);
  // The destination's object for a source object that something refers to; null when the
  // reference cannot be carried over.
  AcDbObjectId map(AcDbObjectId source);

 private:
  void copyInto(const std::vector<AcDbObjectId>& ids, AcDbBlockTableRecord* block);
  // A copy of the entity in `block` with its references carried over, placed in the block's
  // list now or, `ahead`, once copyInto reaches it; false when it cannot be added.
  bool copyOf(const AcDbEntity& entity, AcDbBlockTableRecord* block, bool ahead);
  AcDbObjectId mapBlock(AcDbObjectId source);
  template <typename Table>
  AcDbObjectId mapRecord(AcDbObjectId source, AcDbObjectId destinationTable);
  AcDbObjectId mapTableStyle(AcDbObjectId source);
  AcDbObjectId mapAttributeDefinition(AcDbObjectId source);

  AcDbDatabase& m_source;
  AcDbDatabase& m_destination;
  std::unordered_map<AcDbObjectId, AcDbObjectId> m_map;
  // Blocks copied whose entities are still to come, one after another rather than one inside
  // another: blocks nest as deep as a damaged drawing likes. Their attribute definitions come
  // at once (attributes elsewhere refer to them) and join the block in their place.
  std::deque<std::pair<AcDbObjectId, AcDbBlockTableRecord*>> m_pending;
  std::unordered_set<AcDbObjectId> m_definitionsAhead;
  // Tables copied, whose graphics are made once every block they show is whole.
  std::vector<AcDbObjectId> m_tables;
};
