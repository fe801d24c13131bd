// Writing a drawing file: the database is brought up to date (table graphics, extents, the
// handles of records written with entities), the objects the file will hold are worked out,
// and the sections are written in turn. A save puts the text beside the file and then in its
// place, holding off other writers while it does.

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <unordered_map>

#include "db/AcDbDatabase.h"
#include "rx/textconv.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dxf/DxfFile.h"
#include "db/dxf/DxfMappings.h"
#include "db/dxf/DxfSections.h"
#include "db/foreign/AcDbForeignEntity.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/Stub.h"
#include "db/internal/TableAccess.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbOtherTables.h"
#include "db/table/AcDbTable.h"
#include "rx/AtomicFile.h"

namespace dxf {

namespace {

template <typename Visit>
void forEachLiveEntity(AcDbDatabase& db, Visit visit)
{
  auto* blocks = dbinternal::peekAs<AcDbBlockTable>(db.blockTableId());
  if (blocks == nullptr)
    return;
  for (const AcDbObjectId& blockId : blocks->recordIds()) {
    auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(blockId);
    if (block == nullptr || block->isErased())
      continue;
    for (const AcDbObjectId& id : block->entityIds())
      if (auto* entity = dbinternal::peekAs<AcDbEntity>(id); entity && !entity->isErased())
        visit(*block, *entity);
  }
}

void prepare(AcDbDatabase& db)
{
  completeDrawing(db);
  // Other programs draw a table from its block: it shows what the table holds now.
  std::vector<AcDbObjectId> tables;
  forEachLiveEntity(db, [&](AcDbBlockTableRecord&, AcDbEntity& entity) {
    if (AcDbTable::cast(&entity))
      tables.push_back(entity.objectId());
  });
  // Rebuilding one table's block takes away what it held, and a damaged file can put
  // another table there: each is looked up again before it is rebuilt. Only what changed
  // since the graphics were built is built again.
  for (const AcDbObjectId& id : tables)
    if (auto* table = dbinternal::peekAs<AcDbTable>(id); table && !table->isErased())
      table->recomputeTableBlock(false);
  forEachLiveEntity(db, [&](AcDbBlockTableRecord&, AcDbEntity& entity) { reserveFollowerHandles(db, entity); });
  if (auto* blocks = dbinternal::peekAs<AcDbBlockTable>(db.blockTableId()))
    for (const AcDbObjectId& id : blocks->recordIds()) {
      auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(id);
      if (block == nullptr || block->isErased())
        continue;
      AcDbHandle begin = block->blockBeginHandle(), end = block->blockEndHandle();
      if (begin.isNull())
        begin = AcDbDatabaseAccess::reserveHandle(db);
      if (end.isNull())
        end = AcDbDatabaseAccess::reserveHandle(db);
      AcDbBlockAccess::setMarkerHandles(block, begin, end);
    }

  // The extents of what is known, and of the kept entities whatever the file said of them.
  AcDbExtents extents;
  bool foreign = false;
  if (auto* model = dbinternal::peekAs<AcDbBlockTableRecord>(db.modelSpaceId()))
    for (const AcDbObjectId& id : model->entityIds()) {
      auto* entity = dbinternal::peekAs<AcDbEntity>(id);
      AcDbExtents part;
      if (entity == nullptr || entity->isErased())
        continue;
      foreign = foreign || AcDbForeignEntity::cast(entity) != nullptr;
      if (entity->getGeomExtents(part) == Acad::eOk)
        extents.addExt(part);
    }
  if (foreign && db.extmin().x <= db.extmax().x) {
    extents.addPoint(db.extmin());
    extents.addPoint(db.extmax());
  }
  if (extents.isEmpty())
    AcDbDatabaseAccess::setExtents(db, AcGePoint3d(1e20, 1e20, 1e20), AcGePoint3d(-1e20, -1e20, -1e20));
  else
    AcDbDatabaseAccess::setExtents(db, extents.minPoint(), extents.maxPoint());
}

// The extended records that keep a table's data for later generations; after a change they
// no longer match the table, which must win.
std::unordered_set<AcDbStub*> staleTableRecords(const Saver& saver)
{
  std::unordered_set<AcDbStub*> stale;
  for (const AcDbObjectId& id : saver.writtenTables()) {
    auto* table = dbinternal::peekAs<AcDbTable>(id);
    const dbinternal::FileExtras* extras = dbinternal::extrasOf(id);
    if (table == nullptr || extras == nullptr || AcDbTableAccess::isAsRead(*table))
      continue;
    AcDbObjectId record;
    if (auto* dictionary = dbinternal::peekAs<AcDbDictionary>(extras->extensionDictionary))
      if (dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", record) == Acad::eOk)
        stale.insert(record.stub());
  }
  return stale;
}

// Works out what the file will hold: live records, the live entities of live blocks, and the
// objects whose owners are held, down from the named-object dictionary.
void plan(Saver& saver)
{
  AcDbDatabase& db = saver.db();
  const AcDbObjectId tables[] = {db.viewportTableId(), db.linetypeTableId(), db.layerTableId(),
                                 db.textStyleTableId(), db.viewTableId(),     db.UCSTableId(),
                                 db.regAppTableId(),    db.dimStyleTableId(), db.blockTableId()};
  for (const AcDbObjectId& tableId : tables) {
    auto* table = dbinternal::peekAs<AcDbSymbolTable>(tableId);
    if (table == nullptr)
      continue;
    saver.markWritten(tableId);
    for (const AcDbObjectId& id : table->recordIds())
      if (!id.isErased() && id.isValid())
        saver.markWritten(id);
  }
  forEachLiveEntity(db, [&](AcDbBlockTableRecord&, AcDbEntity& entity) {
    saver.markWritten(entity.objectId());
    if (AcDbTable::cast(&entity) != nullptr)
      saver.noteTable(entity.objectId());
    else if (auto* ref = AcDbBlockReference::cast(&entity))
      for (const AcDbObjectId& attribute : ref->attributeIds())
        if (!attribute.isErased())
          saver.markWritten(attribute);
    if (auto* foreign = AcDbForeignEntity::cast(&entity))
      for (const AcDbForeignEntity::Follower& follower : foreign->followers()) {
        AcDbObjectId id;
        if (db.getAcDbObjectId(id, false, follower.handle) == Acad::eOk)
          saver.markWritten(id);
      }
  });

  AcDbObjectId root = db.namedObjectsDictionaryId();
  std::unordered_set<AcDbStub*> stale = staleTableRecords(saver);
  // Whether the chain of owners leads to something the file holds; walked without
  // recursion, since chains can be long, and ending at circles.
  std::unordered_map<AcDbStub*, bool> known;
  auto held = [&](AcDbObjectId id) {
    std::vector<AcDbStub*> chain;
    std::unordered_set<AcDbStub*> onChain;
    bool result = false;
    for (;;) {
      if (id.isNull() || stale.count(id.stub()) || !onChain.insert(id.stub()).second)
        break;
      if (id == root || saver.isWritten(id)) {
        result = true;
        break;
      }
      if (auto it = known.find(id.stub()); it != known.end()) {
        result = it->second;
        break;
      }
      AcDbObject* object = dbinternal::peek(id);
      if (object == nullptr || object->isErased() || AcDbEntity::cast(object) != nullptr)
        break;
      chain.push_back(id.stub());
      id = object->ownerId();
    }
    for (AcDbStub* stub : chain)
      known[stub] = result;
    return result;
  };
  std::vector<AcDbObjectId> objects;
  for (const AcDbStub& stub : AcDbDatabaseAccess::stubs(db)) {
    AcDbObjectId id(const_cast<AcDbStub*>(&stub));
    AcDbObject* object = stub.object.get();
    if (object == nullptr || object->isErased() || AcDbEntity::cast(object) || saver.isWritten(id) || id == root)
      continue;
    if (held(id))
      objects.push_back(id);
  }
  std::sort(objects.begin(), objects.end(),
            [](const AcDbObjectId& a, const AcDbObjectId& b) { return a.handle() < b.handle(); });
  if (AcDbDictionary::cast(dbinternal::peek(root)) != nullptr)
    objects.insert(objects.begin(), root);
  for (const AcDbObjectId& id : objects)
    saver.markWritten(id);
  saver.objects() = std::move(objects);
}

}  // namespace

std::string writeDrawing(AcDbDatabase& db)
{
  prepare(db);
  Saver saver(db);
  plan(saver);
  saveHeader(saver);
  saveClasses(saver);
  saveTables(saver);
  saveBlocks(saver);
  saveEntities(saver);
  saveObjects(saver);
  saveKeptSections(saver);
  saver.out().raw(0, "EOF");
  return std::move(saver.out().text());
}

Acad::ErrorStatus saveDrawing(AcDbDatabase& db, const std::wstring& path)
{
  dbinternal::DrawingFile& file = AcDbDatabaseAccess::file(db);
  auto fail = [&](Acad::ErrorStatus es, std::string why) {
    file.lastError = fromUtf8(why);
    return es;
  };
  // Through a link the file it leads to is written, and devices, pipes and read-only files
  // are left alone.
  std::filesystem::path target;
  std::string refused;
  if (!saveTarget(toUtf8(path), target, &refused))
    return fail(Acad::eFileAccessErr, refused);
  std::string narrow = target.string();
  // Writers keep out while someone else holds the file: our own hold on it becomes
  // exclusive for the while.
  FileLock& held = file.lock;
  FileLock::Mode heldMode = held.mode();
  bool overOwn = held.held() && held.covers(narrow);
  FileLock writing;
  if (overOwn) {
    if (held.convert(FileLock::Mode::Exclusive) != FileLock::Result::Locked)
      return fail(Acad::eFileSharingViolation, "another program has the file open");
  } else if (std::error_code ec; std::filesystem::exists(narrow, ec)) {
    if (writing.acquire(narrow, FileLock::Mode::Exclusive) == FileLock::Result::Busy)
      return fail(Acad::eFileSharingViolation, "another program has the file open");
  }
  std::string text;
  try {
    text = writeDrawing(db);
  } catch (const std::bad_alloc&) {
    if (overOwn)
      held.convert(heldMode);
    return fail(Acad::eOutOfMemory, "there is not enough memory to write the drawing");
  }
  // A database that holds its file holds the new one from before it takes the old one's place.
  bool keepHold = held.held();
  FileLock newHold;
  std::string error;
  bool written = writeFileAtomically(narrow, text, &error, 0644, [&](int fd) {
    if (keepHold)
      newHold.acquire(fd, heldMode);
  });
  if (!written) {
    if (overOwn)
      held.convert(heldMode);
    return fail(errno == ENOSPC ? Acad::eOutOfDisk : Acad::eFileAccessErr, error);
  }
  if (keepHold)
    held = std::move(newHold);
  AcDbDatabaseAccess::setFileName(db, path);
  file.lastError.clear();
  return Acad::eOk;
}

}  // namespace dxf
