/*
 * Keeps a block's ordered list of entity ids in step with the database, and finds out where a
 * block is shown. An entity first joins the database with the block as its owner, and then its id
 * goes into m_entities; the public append needs the block open for write, while AcDbBlockAccess
 * works without an open. Erasing a block takes its live entities along and remembers them in
 * m_erasedWithBlock for unerasing. Questions of use scan the live entities of the whole database,
 * and iterators reach m_entities through the block's id.
 */
#include "db/symtab/AcDbBlockTableRecord.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "db/AcDbDatabase.h"
#include "db/dbopen.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/EditCount.h"
#include "db/internal/Names.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTable.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbBlockTableRecord, AcDbSymbolTableRecord, L"BLOCK_RECORD")
ACRX_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable)

namespace {

// Calls `visit` with every live entity of every live block of the database.
template <typename Visit>
void forEachLiveEntity(AcDbDatabase* db, Visit visit)
{
  // Objects are peeked at, not opened, so the scan also sees blocks and entities that someone
  // holds open for write.
  auto* table = db ? dbinternal::peekAs<AcDbBlockTable>(db->blockTableId()) : nullptr;
  if (table == nullptr)
    return;
  for (const AcDbObjectId& blockId : table->recordIds()) {
    auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(blockId);
    if (block == nullptr || block->isErased())
      continue;
    for (const AcDbObjectId& id : block->entityIds()) {
      auto* entity = dbinternal::peekAs<AcDbEntity>(id);
      if (entity != nullptr && !entity->isErased())
        visit(block, entity);
    }
  }
}

}  // namespace

AcDbBlockTableRecord::AcDbBlockTableRecord(const AcDbBlockTableRecord& other)
    : AcDbSymbolTableRecord(other), m_origin(other.m_origin), m_pathName(other.m_pathName),
      m_comments(other.m_comments), m_unloaded(other.m_unloaded)
{
}

// Takes over what the copy constructor leaves out, so the copy lists the very same entities as the
// original. Only ids are copied, and the cast needs original to be a block record.
void AcDbBlockTableRecord::subKeepPlaceOf(const AcDbObject& original)
{
  AcDbSymbolTableRecord::subKeepPlaceOf(original);
  const auto& block = static_cast<const AcDbBlockTableRecord&>(original);
  m_entities = block.m_entities;
  m_layout = block.m_layout;
  m_beginHandle = block.m_beginHandle;
  m_endHandle = block.m_endHandle;
  m_erasedWithBlock = block.m_erasedWithBlock;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity)
{
  AcDbObjectId id;
  return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity)
{
  id = AcDbObjectId::kNull;
  if (entity == nullptr)
    return Acad::eNullEntityPointer;
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNoDatabase;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (entity->database() != nullptr)
    return Acad::eAlreadyInDb;
  // The list grows only after the database has accepted the entity, so on failure m_entities stays
  // as it was.
  Acad::ErrorStatus es = AcDbDatabaseAccess::add(*db, entity, objectId(), true, id);
  if (es != Acad::eOk)
    return es;
  assertWriteEnabled();
  m_entities.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockAccess::addEntity(AcDbBlockTableRecord* block, AcDbEntity* entity, AcDbObjectId& id,
                                            AcDbHandle handle)
{
  Acad::ErrorStatus es = addAhead(block, entity, id, handle);
  if (es == Acad::eOk)
    block->m_entities.push_back(id);
  return es;
}

Acad::ErrorStatus AcDbBlockAccess::addAhead(AcDbBlockTableRecord* block, AcDbEntity* entity, AcDbObjectId& id,
                                            AcDbHandle handle)
{
  AcDbDatabase* db = block->database();
  if (db == nullptr)
    return Acad::eNoDatabase;
  return AcDbDatabaseAccess::add(*db, entity, block->objectId(), false, id, handle);
}

void AcDbBlockAccess::appendAdded(AcDbBlockTableRecord* block, AcDbObjectId entity)
{
  block->m_entities.push_back(entity);
  dbinternal::noteEdit(block->objectId().stub(), block->ownerId().stub());
}

void AcDbBlockAccess::setMarkerHandles(AcDbBlockTableRecord* block, AcDbHandle begin, AcDbHandle end)
{
  block->m_beginHandle = begin;
  block->m_endHandle = end;
}

// Deletes an entity for good, with the attributes it owns.
void AcDbBlockAccess::purgeEntity(AcDbObjectId id)
{
  AcDbObject* object = dbinternal::peek(id);
  if (object == nullptr)
    return;
  // Attributes go first because their ids are read from the reference, which the last call
  // destroys.
  if (auto* ref = AcDbBlockReference::cast(object))
    for (const AcDbObjectId& attribute : ref->attributeIds())
      if (AcDbObject* owned = dbinternal::peek(attribute))
        AcDbDatabaseAccess::purge(owned);
  AcDbDatabaseAccess::purge(object);
}

void AcDbBlockAccess::noteListChanged(AcDbBlockTableRecord* block)
{
  dbinternal::noteEdit(block->objectId().stub(), block->ownerId().stub());
}

void AcDbBlockAccess::clearEntities(AcDbBlockTableRecord* block)
{
  std::vector<AcDbObjectId> entities;
  // Emptying the list first keeps the block from naming entities already purged while the loop
  // runs. Ids in m_erasedWithBlock came from the same list, so they are dropped too.
  entities.swap(block->m_entities);
  block->m_erasedWithBlock.clear();
  for (const AcDbObjectId& id : entities)
    purgeEntity(id);
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const
{
  // The caller owns the iterator and deletes it. It keeps the block's id, so it does not hold the
  // block open.
  iterator = new AcDbBlockTableRecordIterator(objectId(), atBeginning, skipDeleted);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_origin = origin;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* text)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_comments = text ? text : L"";
  return Acad::eOk;
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const
{
  for (const AcDbObjectId& id : m_entities) {
    AcDbObject* entity = dbinternal::peek(id);
    if (entity != nullptr && !entity->isErased() && entity->isKindOf(AcDbAttributeDefinition::desc()))
      return true;
  }
  return false;
}

// The name alone is enough, so a layout block counts as one even before setLayoutId has given it a
// layout.
bool AcDbBlockTableRecord::isLayout() const { return !m_layout.isNull() || dbinternal::isLayoutBlockName(m_name); }

Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId layout)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_layout = layout;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const ACHAR* path)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_pathName = path ? path : L"";
  // Flag 4 follows the path: a non-empty path marks an external reference, an empty or null one
  // ends that. Flag 8, the overlay mark, depends on flag 4 and is cleared with it.
  setFlag(4, !m_pathName.empty());
  if (m_pathName.empty())
    setFlag(8, false);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setIsFromOverlayReference(bool overlay)
{
  // Only switching overlay on needs flag 4, so the path must be set first; switching it off is
  // accepted for any block.
  if (overlay && !isFromExternalReference())
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  setFlag(8, overlay);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setIsUnloaded(bool unloaded)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_unloaded = unloaded;
  return Acad::eOk;
}

// Walks outward from this block to its containers. If A is shown in B and B in model space, asking
// for A lists the reference in B and, with bDirectOnly false, also the reference to B; the walk
// ends there because model space is a layout. Ids are appended to whatever the array already
// holds.
Acad::ErrorStatus AcDbBlockTableRecord::getBlockReferenceIds(AcDbObjectIdArray& ids, bool bDirectOnly, bool) const
{
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNoDatabase;
  // Every live reference (id and owner), by the block it shows: each block's references are
  // then looked at once, however many blocks show it.
  std::unordered_map<AcDbObjectId, std::vector<std::pair<AcDbObjectId, const AcDbBlockTableRecord*>>> byBlock;
  forEachLiveEntity(db, [&](const AcDbBlockTableRecord* owner, AcDbEntity* entity) {
    if (auto* ref = AcDbBlockReference::cast(entity))
      byBlock[ref->blockTableRecord()].emplace_back(ref->objectId(), owner);
  });
  std::vector<AcDbObjectId> targets{objectId()};
  // A container is queued at most once, so two references inside it do not list its own references
  // twice, and a circle of blocks still ends.
  std::unordered_set<AcDbObjectId> seenBlocks{objectId()};
  // targets grows inside the loop, so it is walked by index; push_back could invalidate the
  // iterators of a range-for.
  for (std::size_t t = 0; t < targets.size(); ++t) {
    auto found = byBlock.find(targets[t]);
    if (found == byBlock.end())
      continue;
    for (const auto& [refId, owner] : found->second) {
      ids.append(refId);
      if (!bDirectOnly && !owner->isLayout() && seenBlocks.insert(owner->objectId()).second)
        targets.push_back(owner->objectId());
    }
  }
  return Acad::eOk;
}

// The name decides the anonymous flag when the block joins: *Paper_Space0 clears it, *U3 sets it,
// and a name such as Door leaves it as it was.
void AcDbBlockTableRecord::subAddedToDatabase()
{
  if (dbinternal::isLayoutBlockName(m_name))
    setFlag(1, false);
  else if (m_name.size() > 1 && m_name[0] == L'*')
    setFlag(1, true);
}

Acad::ErrorStatus AcDbBlockTableRecord::subErase(bool erasing)
{
  if (!erasing) {
    // Only entities that the block's own erasure took along come back; one erased separately
    // beforehand stays erased.
    for (const AcDbObjectId& id : m_erasedWithBlock)
      if (AcDbObject* entity = dbinternal::peek(id))
        AcDbObjectAccess::setErased(entity, false);
    m_erasedWithBlock.clear();
    return Acad::eOk;
  }
  if (isLayout())
    return Acad::eCannotBeErasedByCaller;
  // A block that is still shown somewhere stays; a table's own graphics block goes with its
  // table, which is the one that erases it.
  AcDbObjectId self = objectId();
  bool inUse = false;
  forEachLiveEntity(database(), [&](const AcDbBlockTableRecord* owner, AcDbEntity* entity) {
    // A reference inside the block itself does not count as use, and entities in erased blocks are
    // not visited at all.
    if (owner->objectId() != self && entity->refersToBlock(self))
      inUse = true;
  });
  if (inUse)
    return Acad::eCannotBeErasedByCaller;
  // An entity whose erasure is refused is not recorded, so unerasing the block will not touch it.
  for (const AcDbObjectId& id : m_entities) {
    AcDbObject* entity = dbinternal::peek(id);
    if (entity != nullptr && !entity->isErased() && AcDbObjectAccess::setErased(entity, true) == Acad::eOk)
      m_erasedWithBlock.push_back(id);
  }
  return Acad::eOk;
}

// ---- Iterator -------------------------------------------------------------------------------

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(AcDbObjectId block, bool atBeginning, bool skipDeleted)
    : m_block(block)
{
  start(atBeginning, skipDeleted);
}

// Looked up afresh at each call, because the list may be reallocated between calls; the result is
// null once the block's object is purged.
const std::vector<AcDbObjectId>* AcDbBlockTableRecordIterator::entities() const
{
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(m_block);
  return block ? &block->entityIds() : nullptr;
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted)
{
  m_cursor.start(entities(), atBeginning, skipDeleted);
}

bool AcDbBlockTableRecordIterator::done() const { return m_cursor.done(entities()); }

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted)
{
  m_cursor.step(entities(), forward, skipDeleted);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const
{
  if (done())
    return Acad::eInvalidIndex;
  id = m_cursor.current(entities());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErased) const
{
  entity = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getEntityId(id);
  return es != Acad::eOk ? es : acdbOpenAcDbEntity(entity, id, mode, openErased);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id)
{
  return m_cursor.seek(entities(), id) ? Acad::eOk : Acad::eInvalidInput;
}
