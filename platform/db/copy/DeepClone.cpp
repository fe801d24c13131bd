/*
 * Copies entities between databases and redirects their references on the way. copyEntities feeds
 * copyInto, copyOf clones one entity, and map turns the source ids in the clone into destination
 * ids, copying the object behind an id when needed. m_map remembers the answers, which keeps
 * shared objects single and ends cycles. Blocks found this way wait in m_pending, so their
 * entities are copied in a loop rather than by recursion, and tables are finished last.
 */
#include "db/copy/DeepClone.h"

#include "db/AcDbDatabase.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/internal/Names.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbLinetypeTable.h"
#include "db/symtab/AcDbTextStyleTable.h"
#include "db/table/AcDbTable.h"

using dbinternal::peek;
using dbinternal::peekAs;

void DeepClone::copyEntities(const std::vector<AcDbObjectId>& ids, AcDbBlockTableRecord* block)
{
  copyInto(ids, block);
  while (!m_pending.empty()) {
    // The pair is copied out because pop_front destroys it, and copyInto may queue further blocks.
    auto [source, copy] = m_pending.front();
    m_pending.pop_front();
    copyInto(peekAs<AcDbBlockTableRecord>(source)->entityIds(), copy);
  }
  // A table added this way is not closed by anyone: its graphics are made now.
  for (const AcDbObjectId& id : m_tables)
    if (auto* table = peekAs<AcDbTable>(id))
      table->recomputeTableBlock();
  m_tables.clear();
}

void DeepClone::copyInto(const std::vector<AcDbObjectId>& ids, AcDbBlockTableRecord* block)
{
  for (const AcDbObjectId& id : ids) {
    // This definition was cloned when its block was mapped and only takes its place in the list
    // now. For a block holding a line, a definition and a circle, the definition is copied first,
    // yet the list still ends up as line, definition, circle.
    if (m_definitionsAhead.count(id) && dbinternal::peek(m_map[id])->ownerId() == block->objectId()) {
      m_definitionsAhead.erase(id);
      AcDbBlockAccess::appendAdded(block, m_map[id]);
      continue;
    }
    auto* entity = peekAs<AcDbEntity>(id);
    // m_map lasts as long as the DeepClone, so a repeated id is copied once, even across calls.
    if (entity != nullptr && !entity->isErased() && !m_map.count(id))
      copyOf(*entity, block, false);
  }
}

bool DeepClone::copyOf(const AcDbEntity& entity, AcDbBlockTableRecord* block, bool ahead)
{
  auto* copy = static_cast<AcDbEntity*>(entity.clone());
  // References are redirected before the copy joins the destination, so it enters without ids of
  // the source. Mapping may itself copy records and blocks.
  copy->visitReferences([&](AcDbObjectId& ref) { ref = map(ref); });
  AcDbObjectId copyId;
  if ((ahead ? AcDbBlockAccess::addAhead(block, copy, copyId) : AcDbBlockAccess::addEntity(block, copy, copyId)) !=
      Acad::eOk) {
    delete copy;
    return false;
  }
  m_map[entity.objectId()] = copyId;
  if (AcDbTable::cast(copy) != nullptr)
    m_tables.push_back(copyId);
  return true;
}

AcDbObjectId DeepClone::map(AcDbObjectId source)
{
  if (source.isNull())
    return source;
  if (source.database() == &m_destination)
    return source;
  if (source.database() != &m_source)
    return AcDbObjectId::kNull;
  // Serves entities too: a reference to one already copied gets its copy, while one not yet copied
  // falls through to null below, unless it is an attribute definition.
  if (auto it = m_map.find(source); it != m_map.end())
    return it->second;
  AcDbObject* object = peek(source);
  if (object == nullptr)
    return AcDbObjectId::kNull;
  if (AcDbBlockTableRecord::cast(object))
    return mapBlock(source);
  if (AcDbLayerTableRecord::cast(object))
    return mapRecord<AcDbLayerTable>(source, m_destination.layerTableId());
  if (AcDbTextStyleTableRecord::cast(object))
    return mapRecord<AcDbTextStyleTable>(source, m_destination.textStyleTableId());
  if (AcDbLinetypeTableRecord::cast(object))
    return mapRecord<AcDbLinetypeTable>(source, m_destination.linetypeTableId());
  if (AcDbTableStyle::cast(object))
    return mapTableStyle(source);
  if (AcDbAttributeDefinition::cast(object))
    return mapAttributeDefinition(source);
  return AcDbObjectId::kNull;
}

template <typename Table>
AcDbObjectId DeepClone::mapRecord(AcDbObjectId source, AcDbObjectId destinationTable)
{
  auto* record = peekAs<AcDbSymbolTableRecord>(source);
  auto* table = peekAs<Table>(destinationTable);
  if (record == nullptr || table == nullptr)
    return AcDbObjectId::kNull;
  AcDbObjectId found;
  // The destination's record wins, whatever its settings. A missing one is cloned, and its own
  // references are mapped first, which can bring further records along.
  if (table->getAt(record->name(), found) != Acad::eOk) {
    auto* copy = static_cast<AcDbSymbolTableRecord*>(record->clone());
    copy->visitReferences([&](AcDbObjectId& ref) { ref = map(ref); });
    if (AcDbSymbolTableAccess::add(table, copy, found, false) != Acad::eOk) {
      delete copy;
      found = AcDbObjectId::kNull;
    }
  }
  // A failed copy is stored as null, so it is not tried again.
  m_map[source] = found;
  return found;
}

AcDbObjectId DeepClone::mapBlock(AcDbObjectId source)
{
  auto* block = peekAs<AcDbBlockTableRecord>(source);
  auto* table = peekAs<AcDbBlockTable>(m_destination.blockTableId());
  if (block == nullptr || table == nullptr || block->isLayout())
    return AcDbObjectId::kNull;
  AcDbObjectId found;
  // Anonymous names are numbered per drawing, so equal ones need not mean the same block.
  if (!block->isAnonymous() && table->getAt(block->name(), found) == Acad::eOk) {
    // The destination's block of that name stays; its attribute definitions stand for the
    // source's ones with the same tags.
    m_map[source] = found;
    auto* existing = peekAs<AcDbBlockTableRecord>(found);
    for (const AcDbObjectId& id : block->entityIds()) {
      auto* def = peekAs<AcDbAttributeDefinition>(id);
      if (def == nullptr || def->isErased())
        continue;
      // The first live match is taken. A definition without one stays out of m_map and later maps
      // to null.
      for (const AcDbObjectId& candidate : existing->entityIds()) {
        auto* other = peekAs<AcDbAttributeDefinition>(candidate);
        if (other && !other->isErased() && dbinternal::sameName(other->tagConst(), def->tagConst())) {
          m_map[id] = candidate;
          break;
        }
      }
    }
    return found;
  }
  auto* copy = static_cast<AcDbBlockTableRecord*>(block->clone());
  if (block->isAnonymous()) {
    // A new number in the destination: keep only the letters of the name.
    std::wstring name = block->name();
    // For "*U12" the first digit is at 2, so "*U" is kept. Without digits the position is npos and
    // the whole name stays.
    std::size_t digits = name.find_first_of(L"0123456789");
    copy->setName(name.substr(0, digits).c_str());
  }
  if (AcDbSymbolTableAccess::add(table, copy, found, false) != Acad::eOk) {
    delete copy;
    m_map[source] = AcDbObjectId::kNull;
    return AcDbObjectId::kNull;
  }
  // Must come before the definitions are copied: one that leads back to this block then finds the
  // entry instead of copying the block again.
  m_map[source] = found;
  for (const AcDbObjectId& id : block->entityIds()) {
    auto* def = peekAs<AcDbAttributeDefinition>(id);
    if (def != nullptr && !def->isErased() && copyOf(*def, copy, true))
      m_definitionsAhead.insert(id);
  }
  m_pending.emplace_back(source, copy);
  return found;
}

AcDbObjectId DeepClone::mapTableStyle(AcDbObjectId source)
{
  auto* style = peekAs<AcDbTableStyle>(source);
  AcDbObjectId dictionaryId = m_destination.tableStyleDictionaryId();
  if (dictionaryId.isNull()) {
    AcDbDictionary* made = nullptr;
    if (m_destination.getTableStyleDictionary(made, AcDb::kForRead) == Acad::eOk) {
      // Only the id is needed, so the dictionary is closed at once.
      dictionaryId = made->objectId();
      made->close();
    }
  }
  auto* dictionary = peekAs<AcDbDictionary>(dictionaryId);
  std::wstring name = style->name();
  AcDbObjectId found;
  if (dictionary == nullptr || name.empty())
    return AcDbObjectId::kNull;
  if (dictionary->getAt(name.c_str(), found) != Acad::eOk) {
    auto* copy = static_cast<AcDbTableStyle*>(style->clone());
    copy->visitReferences([&](AcDbObjectId& ref) { ref = map(ref); });
    if (AcDbDictionaryAccess::add(dictionary, name.c_str(), copy, found) != Acad::eOk) {
      delete copy;
      found = AcDbObjectId::kNull;
    }
  }
  m_map[source] = found;
  return found;
}

AcDbObjectId DeepClone::mapAttributeDefinition(AcDbObjectId source)
{
  // Attribute definitions come along with their block.
  AcDbObject* def = peek(source);
  // Called for its effect: mapping the owning block enters its definitions in m_map, as copies or
  // as existing ones with the same tag.
  map(def->ownerId());
  auto it = m_map.find(source);
  return it == m_map.end() ? AcDbObjectId::kNull : it->second;
}
