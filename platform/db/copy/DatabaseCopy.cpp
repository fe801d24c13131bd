// wblock and insert: drawings out of and into a database.

#include <memory>
#include <unordered_set>

#include "db/AcDbDatabase.h"
#include "db/copy/DeepClone.h"
#include "db/entity/AcDbEntity.h"
#include "db/internal/Names.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTable.h"

using dbinternal::peekAs;

namespace {

// Returns a separate list, so a caller can erase or add entities in the block while walking it.
std::vector<AcDbObjectId> liveEntities(const AcDbBlockTableRecord* block)
{
  std::vector<AcDbObjectId> ids;
  for (const AcDbObjectId& id : block->entityIds())
    if (!id.isErased())
      ids.push_back(id);
  return ids;
}

// Whether the source's model space shows, at any depth, a block named `name`.
bool showsBlockNamed(AcDbDatabase& source, const std::wstring& name)
{
  // Walks with its own stack, and the source must have a model space. Only blocks reachable from
  // there count, not ones merely defined. If model space shows B and B shows A, a search for A
  // first queues B's entities, then finds A through one of them.
  std::vector<AcDbObjectId> pending = liveEntities(peekAs<AcDbBlockTableRecord>(source.modelSpaceId()));
  std::unordered_set<AcDbObjectId> seenBlocks;
  bool found = false;
  while (!pending.empty() && !found) {
    AcDbObject* object = dbinternal::peek(pending.back());
    pending.pop_back();
    if (object == nullptr)
      continue;
    object->visitReferences([&](AcDbObjectId& ref) {
      auto* block = peekAs<AcDbBlockTableRecord>(ref);
      // Each block is entered once, so shared or circular references come to an end.
      if (block == nullptr || block->isLayout() || !seenBlocks.insert(ref).second)
        return;
      if (dbinternal::sameName(block->name(), name))
        found = true;
      for (const AcDbObjectId& inner : liveEntities(block))
        pending.push_back(inner);
    });
  }
  return found;
}

std::unique_ptr<AcDbDatabase> newDatabaseWith(AcDbDatabase& source, const std::vector<AcDbObjectId>& ids,
                                              const AcGePoint3d& base)
{
  // The entities keep their coordinates; the base point is only recorded as the new drawing's
  // insertion base.
  auto output = std::make_unique<AcDbDatabase>(true, true);
  output->setInsbase(base);
  DeepClone clone(source, *output);
  clone.copyEntities(ids, peekAs<AcDbBlockTableRecord>(output->modelSpaceId()));
  return output;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& output, const AcDbObjectIdArray& ids, const AcGePoint3d& basePoint)
{
  output = nullptr;
  if (ids.isEmpty())
    return Acad::eInvalidInput;
  // Every id is checked before a database is made, so one bad id refuses the whole call. A
  // repeated id passes here, and DeepClone copies it once.
  std::vector<AcDbObjectId> entities;
  for (const AcDbObjectId& id : ids) {
    auto* entity = peekAs<AcDbEntity>(id);
    if (entity == nullptr || id.database() != this || entity->isErased() ||
        peekAs<AcDbBlockTableRecord>(entity->ownerId()) == nullptr)
      return Acad::eInvalidInput;
    entities.push_back(id);
  }
  // release hands the new database over to the caller, who then owns it.
  output = newDatabaseWith(*this, entities, basePoint).release();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& output, AcDbObjectId blockId)
{
  output = nullptr;
  auto* block = peekAs<AcDbBlockTableRecord>(blockId);
  if (block == nullptr || blockId.database() != this || block->isErased())
    return Acad::eInvalidInput;
  output = newDatabaseWith(*this, liveEntities(block), block->origin()).release();
  return Acad::eOk;
}

// Copies the source's model space into the block called `name`, made new or refilled, with the
// source's insertion base as its origin. `blockId` stays null on every refusal.
Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const ACHAR* name, AcDbDatabase* source, bool)
{
  blockId = AcDbObjectId::kNull;
  if (source == nullptr || source == this || name == nullptr || !dbinternal::isValidSymbolName(name, false))
    return Acad::eInvalidInput;
  auto* sourceModel = peekAs<AcDbBlockTableRecord>(source->modelSpaceId());
  auto* blocks = peekAs<AcDbBlockTable>(m_blockTable);
  if (sourceModel == nullptr || blocks == nullptr)
    return Acad::eInvalidInput;
  // A drawing that shows a block of the name it is inserted as would contain itself.
  if (showsBlockNamed(*source, name))
    return Acad::eSelfReference;

  AcDbObjectId id;
  AcDbBlockTableRecord* block = nullptr;
  if (blocks->getAt(name, id) == Acad::eOk) {
    block = peekAs<AcDbBlockTableRecord>(id);
    if (block->isLayout() || block->isFromExternalReference())
      return Acad::eInvalidInput;
    // The block and its entities are changed below without being opened, so one that is held open
    // refuses the call. Checking them all before the first erase leaves the block whole on
    // refusal.
    if (AcDbObjectAccess::isOpen(block))
      return Acad::eWasOpenForWrite;
    for (const AcDbObjectId& entityId : block->entityIds())
      if (AcDbObject* entity = dbinternal::peek(entityId); entity && AcDbObjectAccess::isOpen(entity))
        return Acad::eWasOpenForWrite;
    // Redefined in place: references to the block show the new content.
    for (const AcDbObjectId& entityId : liveEntities(block))
      AcDbObjectAccess::setErased(dbinternal::peek(entityId), true);
    AcDbObjectAccess::changeOwned(block, [&] { block->setOrigin(source->insbase()); });
  } else {
    block = new AcDbBlockTableRecord;
    block->setName(name);
    block->setOrigin(source->insbase());
    Acad::ErrorStatus es = AcDbSymbolTableAccess::add(blocks, block, id, false);
    // A record the table refused still belongs to this function, hence the delete.
    if (es != Acad::eOk) {
      delete block;
      return es;
    }
  }
  // The record has to be in this database by now: entities are added under it, and copyInto
  // compares its id with the owner of definitions copied ahead.
  DeepClone clone(*source, *this);
  clone.copyEntities(liveEntities(sourceModel), block);
  blockId = id;
  return Acad::eOk;
}
