#pragma once
// Copies entities from one database into a block of another, with everything they depend on:
// layers, line types, text styles, table styles and the blocks they show. What the destination
// already has by name is used as it is; anonymous blocks are copied anew.

#include <unordered_map>
#include <vector>

#include "db/AcDbObjectId.h"
#include "db/acadstrc.h"

class AcDbDatabase;
class AcDbBlockTableRecord;

class DeepClone {
 public:
  DeepClone(AcDbDatabase& source, AcDbDatabase& destination) : m_source(source), m_destination(destination) {}

  // Copies the live entities among `ids` (of the source) into `block` (of the destination).
  void copyEntities(const std::vector<AcDbObjectId>& ids, AcDbBlockTableRecord* block);
  // The destination's object for a source object that something refers to; null when the
  // reference cannot be carried over.
  AcDbObjectId map(AcDbObjectId source);

 private:
  AcDbObjectId mapBlock(AcDbObjectId source);
  template <typename Table>
  AcDbObjectId mapRecord(AcDbObjectId source, AcDbObjectId destinationTable);
  AcDbObjectId mapTableStyle(AcDbObjectId source);
  AcDbObjectId mapAttributeDefinition(AcDbObjectId source);

  AcDbDatabase& m_source;
  AcDbDatabase& m_destination;
  std::unordered_map<AcDbObjectId, AcDbObjectId> m_map;
};
