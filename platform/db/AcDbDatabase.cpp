/*
 * Holds a drawing's objects behind stubs that ids and handles point to. A stub outlives its
 * object, so ids still lead somewhere after a purge and reach the new object after a replacement.
 * Objects come in through AcDbDatabaseAccess::add, which settles the handle and stub first and
 * then informs the object, the undo record and the edit count. The rest finds the drawing's tables
 * and dictionaries, guards its settings, reads and saves files, and keeps a register of live
 * databases by serial number.
 */
#include "db/AcDbDatabase.h"

#include <algorithm>
#include <unordered_map>

#include "db/AcDbObject.h"
#include "db/AcDbUndoRecord.h"
#include "db/DatabaseTestApi.h"
#include "db/dbopen.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dxf/DxfFile.h"
#include "db/entity/AcDbEntity.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/DrawingFile.h"
#include "db/internal/EditCount.h"
#include "db/internal/Names.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/internal/UndoHooks.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbLinetypeTable.h"
#include "db/symtab/AcDbTextStyleTable.h"

ACRX_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

namespace {

std::unordered_map<std::uint64_t, AcDbDatabase*>& liveDatabases()
{
  // Allocated once and never freed, so a database destroyed while the program exits can still take
  // itself out.
  static auto* live = new std::unordered_map<std::uint64_t, AcDbDatabase*>;
  return *live;
}

// Numbers are not used again, so the serial of a database that is gone finds null and not a newer
// database.
std::uint64_t g_nextSerial = 1;

}  // namespace

AcDbDatabase::AcDbDatabase(bool buildDefault, bool) : m_serial(g_nextSerial++)
{
  liveDatabases()[m_serial] = this;
  if (buildDefault)
    buildDefaultDrawing(*this);
  // Building the default drawing adds objects, and add notes a change for them, so this has to
  // come last.
  markSaved();  // what every new drawing holds is nothing to lose
}

AcDbDatabase::~AcDbDatabase()
{
  m_undo.reset();  // its copies name the database's ids
  m_file.reset();  // lets go of the drawing file first
  // Otherwise the host services would keep a pointer to a destroyed database.
  if (acdbHostApplicationServices()->workingDatabase() == this)
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  // Objects go in reverse order of creation; none of them looks at another while it goes.
  for (auto it = m_stubs.rbegin(); it != m_stubs.rend(); ++it)
    it->object.reset();
  liveDatabases().erase(m_serial);
  dbinternal::noteDatabaseGone();  // what was worked out from its objects goes with them
}

AcDbDatabase* AcDbDatabase::fromSerialNumber(std::uint64_t serial)
{
  auto it = liveDatabases().find(serial);
  return it == liveDatabases().end() ? nullptr : it->second;
}

int acdbOpenObjectCount()
{
  int total = 0;
  for (const auto& entry : liveDatabases())
    total += entry.second->numberOfOpenObjects();
  return total;
}

// Stub pointers are kept in ids, objects and m_byHandle, so m_stubs must be a container that does
// not move its elements when it grows. The handle must not be in the table yet, as its entry would
// be overwritten.
AcDbStub* AcDbDatabase::newStub(AcDbHandle handle)
{
  m_stubs.emplace_back();
  AcDbStub* stub = &m_stubs.back();
  stub->database = this;
  stub->handle = handle;
  m_byHandle[handle.value()] = stub;
  // Keeps the seed above handles given from outside: with the seed at 0x50, handle 0x7F moves it
  // to 0x80, so a later automatic handle cannot meet it. Handles at or above the limit leave the
  // seed alone.
  if (handle.value() >= m_handseed && handle.value() < kHandleSeedLimit)
    m_handseed = handle.value() + 1;
  return stub;
}

void AcDbDatabase::noteErased(AcDbObject* object)
{
  noteChanged();
  // Erasing a table record changes which names can be found, so the new generation number marks
  // name indexes as out of date.
  if (object->isKindOf(AcDbSymbolTableRecord::desc()))
    ++m_symbolGeneration;
}

// The object is added without an owner and left open for writing, so the caller has to close it.
Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* object)
{
  return AcDbDatabaseAccess::add(*this, object, AcDbObjectId::kNull, true, id);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* object, AcDbHandle handle)
{
  // A null handle would mean "choose one" to add, so it is refused here.
  if (handle.isNull())
    return Acad::eNullHandle;
  return AcDbDatabaseAccess::add(*this, object, AcDbObjectId::kNull, true, id, handle);
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                                Adesk::UInt32)
{
  id = AcDbObjectId::kNull;
  if (handle.isNull())
    return Acad::eNullHandle;
  auto it = m_byHandle.find(handle.value());
  if (it != m_byHandle.end()) {
    id = AcDbObjectId(it->second);
    return Acad::eOk;
  }
  if (!createIfNotFound)
    return Acad::eUnknownHandle;
  // Makes a stub without an object, so something can refer to a handle before its object arrives.
  // When add later gets this handle it fills the same stub, and the id given out here becomes
  // good.
  id = AcDbObjectId(newStub(handle));
  return Acad::eOk;
}

// The stub takes the object over only once the checks are passed. On any error id is null and the
// object still belongs to the caller.
Acad::ErrorStatus AcDbDatabaseAccess::add(AcDbDatabase& db, AcDbObject* object, AcDbObjectId owner, bool leaveOpen,
                                          AcDbObjectId& id, AcDbHandle handle)
{
  id = AcDbObjectId::kNull;
  if (object == nullptr)
    return Acad::eNullObjectPointer;
  if (AcDbObjectAccess::stub(object) != nullptr)
    return Acad::eAlreadyInDb;
  AcDbStub* stub = nullptr;
  // Pooled handles are used up before the seed is touched.
  if (handle.isNull() && !db.m_handlePool.empty())
    handle = reserveHandle(db);
  if (handle.isNull()) {
    // newStub moves the seed on by itself, so it is not raised here.
    stub = db.newStub(AcDbHandle(db.m_handseed));
  } else {
    auto it = db.m_byHandle.find(handle.value());
    if (it == db.m_byHandle.end())
      stub = db.newStub(handle);
    else if (it->second->object == nullptr)
      stub = it->second;  // an id made earlier for this handle
    else
      return Acad::eHandleInUse;
  }
  stub->object.reset(object);
  object->m_stub = stub;
  object->m_owner = owner;
  // An object left open counts as being written and adds to the open count, which readDwgFile
  // checks.
  object->m_modified = leaveOpen;
  if (leaveOpen) {
    object->m_writer = true;
    db.noteOpens(1);
  }
  id = AcDbObjectId(stub);
  // Called after stub and owner are set, so the object can already use its id and owner.
  object->subAddedToDatabase();
  db.noteChanged();
  dbinternal::recordAdded(object);
  dbinternal::noteEdit(stub, owner.stub());
  return Acad::eOk;
}

// Lets the object go but keeps its stub and handle entry: existing ids then find no object, and
// add may fill the same handle again.
void AcDbDatabaseAccess::purge(AcDbObject* object)
{
  AcDbStub* stub = AcDbObjectAccess::stub(object);
  if (stub == nullptr)
    return;
  // Has to be read before the reset, after which the object can no longer be asked.
  AcDbStub* owner = object->ownerId().stub();
  stub->extras.reset();
  stub->object.reset();
  stub->database->noteChanged();
  dbinternal::noteEdit(stub, owner);
}

// Puts another object behind the same stub, so handle, owner and all ids given out stay as they
// were. The old object must be in a database, since its stub is used unchecked, and it must not be
// used afterwards.
void AcDbDatabaseAccess::replace(AcDbObject* old, AcDbObject* object)
{
  AcDbStub* stub = AcDbObjectAccess::stub(old);
  AcDbObjectId owner = old->ownerId();
  stub->extras.reset();
  stub->object.reset(object);
  object->m_stub = stub;
  object->m_owner = owner;
  object->m_modified = false;
  object->subAddedToDatabase();
  stub->database->noteChanged();
  dbinternal::recordAdded(object);
  dbinternal::noteEdit(stub, owner.stub());
}

// A pooled handle that got an object in the meantime is dropped, while one with an empty stub is
// still good. Whatever is returned is spent, whether used or not: with an empty pool and the seed
// at 0x80, the answer is 0x80 and the seed becomes 0x81.
AcDbHandle AcDbDatabaseAccess::reserveHandle(AcDbDatabase& db)
{
  while (!db.m_handlePool.empty()) {
    AcDbHandle handle = db.m_handlePool.front();
    db.m_handlePool.pop_front();
    auto it = db.m_byHandle.find(handle.value());
    if (it == db.m_byHandle.end() || it->second->object == nullptr)
      return handle;
  }
  return AcDbHandle(db.m_handseed++);
}

dbinternal::DrawingFile& AcDbDatabaseAccess::file(AcDbDatabase& db)
{
  if (!db.m_file)
    db.m_file = std::make_unique<dbinternal::DrawingFile>();
  return *db.m_file;
}

// Exchanges the contents of two databases while both keep their address and serial number, so
// pointers to the databases stay good. A new member that describes the drawing has to be swapped
// here too, or it would stay behind with the wrong objects.
void AcDbDatabaseAccess::adopt(AcDbDatabase& into, AcDbDatabase& from)
{
  dbinternal::noteEdit();
  // Another drawing in its place: nothing of the old one can be taken back.
  if (into.m_undo)
    into.m_undo->clear();
  std::swap(into.m_stubs, from.m_stubs);
  std::swap(into.m_byHandle, from.m_byHandle);
  // The stubs changed sides with their containers, so their back pointers must follow; ids would
  // otherwise name the wrong database.
  for (AcDbStub& stub : into.m_stubs)
    stub.database = &into;
  for (AcDbStub& stub : from.m_stubs)
    stub.database = &from;
  std::swap(into.m_handseed, from.m_handseed);
  std::swap(into.m_symbolGeneration, from.m_symbolGeneration);
  ++into.m_symbolGeneration;  // every name index starts afresh
  ++from.m_symbolGeneration;
  std::swap(into.m_anonymousCounters, from.m_anonymousCounters);
  std::swap(into.m_handlePool, from.m_handlePool);
  std::swap(into.m_file, from.m_file);
  std::swap(into.m_blockTable, from.m_blockTable);
  std::swap(into.m_layerTable, from.m_layerTable);
  std::swap(into.m_textStyleTable, from.m_textStyleTable);
  std::swap(into.m_linetypeTable, from.m_linetypeTable);
  std::swap(into.m_namedObjects, from.m_namedObjects);
  std::swap(into.m_regAppTable, from.m_regAppTable);
  std::swap(into.m_viewportTable, from.m_viewportTable);
  std::swap(into.m_viewTable, from.m_viewTable);
  std::swap(into.m_ucsTable, from.m_ucsTable);
  std::swap(into.m_dimStyleTable, from.m_dimStyleTable);
  std::swap(into.m_clayer, from.m_clayer);
  std::swap(into.m_textstyle, from.m_textstyle);
  std::swap(into.m_celtype, from.m_celtype);
  std::swap(into.m_tablestyle, from.m_tablestyle);
  std::swap(into.m_insbase, from.m_insbase);
  std::swap(into.m_insunits, from.m_insunits);
  std::swap(into.m_limmin, from.m_limmin);
  std::swap(into.m_limmax, from.m_limmax);
  std::swap(into.m_plimmin, from.m_plimmin);
  std::swap(into.m_plimmax, from.m_plimmax);
  std::swap(into.m_extmin, from.m_extmin);
  std::swap(into.m_extmax, from.m_extmax);
}

// Raises the counter for a prefix so nextAnonymousName does not give a name already in use. "*U12"
// makes the counter for "*U" at least 12; "*U", "*12" and "*U1a" are ignored.
void AcDbDatabaseAccess::noteAnonymousName(AcDbDatabase& db, const std::wstring& name)
{
  std::size_t digits = name.find_first_of(L"0123456789");
  if (name.size() < 2 || name[0] != L'*' || digits == std::wstring::npos || digits < 2)
    return;
  // Nine digits fit into an int; more could make stoi throw.
  if (name.find_first_not_of(L"0123456789", digits) != std::wstring::npos || name.size() - digits > 9)
    return;
  int& counter = db.m_anonymousCounters[dbinternal::upperName(name.substr(0, digits))];
  counter = std::max(counter, std::stoi(name.substr(digits)));
}

std::wstring AcDbDatabaseAccess::nextAnonymousName(AcDbDatabase& db, const std::wstring& prefix)
{
  // The prefix is the key as it stands, asterisk included, so it must be in upper case to share
  // the counter noted above. After "*U12" the next name is "*U13"; an unseen prefix starts at 1.
  return prefix + std::to_wstring(++db.m_anonymousCounters[prefix]);
}

namespace {

// The entry of a dictionary or a symbol table by name, or null.
template <typename Container>
AcDbObjectId entryOf(AcDbObjectId container, const ACHAR* name)
{
  // Only peeks, so looking up a name neither opens the container nor fails because someone else
  // has it open.
  auto* found = dbinternal::peekAs<Container>(container);
  AcDbObjectId id;
  if (found == nullptr || found->getAt(name, id) != Acad::eOk)
    return AcDbObjectId::kNull;
  return id;
}

}  // namespace

AcDbObjectId AcDbDatabase::tableStyleDictionaryId() const
{
  return entryOf<AcDbDictionary>(m_namedObjects, L"ACAD_TABLESTYLE");
}

AcDbObjectId AcDbDatabase::layoutDictionaryId() const { return entryOf<AcDbDictionary>(m_namedObjects, L"ACAD_LAYOUT"); }

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode)
{
  return acdbOpenObject(table, m_blockTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode)
{
  return acdbOpenObject(table, m_layerTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode)
{
  return acdbOpenObject(table, m_textStyleTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode)
{
  return acdbOpenObject(table, m_linetypeTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode)
{
  return acdbOpenObject(dictionary, m_namedObjects, mode);
}

// Makes the dictionary if the drawing has none. In that case the named objects dictionary must be
// free to open for writing, even when the caller only wants to read.
Acad::ErrorStatus AcDbDatabase::getTableStyleDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode)
{
  dictionary = nullptr;
  AcDbObjectId id = tableStyleDictionaryId();
  if (id.isNull()) {
    AcDbDictionary* nod = nullptr;
    Acad::ErrorStatus es = getNamedObjectsDictionary(nod, AcDb::kForWrite);
    if (es != Acad::eOk)
      return es;
    auto* styles = new AcDbDictionary;
    es = nod->setAt(L"ACAD_TABLESTYLE", styles, id);
    // Closed before the result is checked, so a failure does not leave it open.
    nod->close();
    if (es != Acad::eOk) {
      delete styles;
      return es;
    }
    // The new dictionary is still open from being added and has to be closed before it can be
    // opened in the caller's mode.
    styles->close();
  }
  return acdbOpenObject(dictionary, id, mode);
}

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layer)
{
  // The current layer has to be a live layer record of this very database; an id from another
  // drawing is refused.
  if (layer.database() != this || !AcDbLayerTableRecord::cast(dbinternal::peek(layer)) || layer.isErased())
    return Acad::eInvalidInput;
  m_clayer = layer;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId style)
{
  if (style.database() != this || !AcDbTextStyleTableRecord::cast(dbinternal::peek(style)) || style.isErased())
    return Acad::eInvalidInput;
  m_textstyle = style;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setTablestyle(AcDbObjectId style)
{
  if (style.database() != this || dbinternal::peek(style) == nullptr || style.isErased())
    return Acad::eInvalidInput;
  m_tablestyle = style;
  return Acad::eOk;
}

AcDbObjectId AcDbDatabase::modelSpaceId() const { return entryOf<AcDbBlockTable>(m_blockTable, ACDB_MODEL_SPACE); }

AcDbObjectId AcDbDatabase::paperSpaceId() const { return entryOf<AcDbBlockTable>(m_blockTable, ACDB_PAPER_SPACE); }

Acad::ErrorStatus AcDbDatabase::setInsunits(int units)
{
  if (units < 0 || units > 24)
    return Acad::eInvalidInput;
  m_insunits = units;
  return Acad::eOk;
}

// Joins the extents of the model space entities, passing over erased ones and those that cannot
// give any.
Acad::ErrorStatus AcDbDatabase::updateExt(bool)
{
  AcDbExtents extents;
  if (auto* model = dbinternal::peekAs<AcDbBlockTableRecord>(modelSpaceId()))
    for (const AcDbObjectId& id : model->entityIds()) {
      auto* entity = dbinternal::peekAs<AcDbEntity>(id);
      AcDbExtents part;
      if (entity != nullptr && !entity->isErased() && entity->getGeomExtents(part) == Acad::eOk)
        extents.addExt(part);
    }
  if (extents.isEmpty()) {
    // With nothing to measure, the minimum lies above the maximum, an inverted box that no real
    // drawing gives.
    m_extmin.set(1e20, 1e20, 1e20);
    m_extmax.set(-1e20, -1e20, -1e20);
  } else {
    m_extmin = extents.minPoint();
    m_extmax = extents.maxPoint();
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, int shareMode, bool, const ACHAR*)
{
  // Fetched before the checks, so even an early refusal has a place for its error text.
  dbinternal::DrawingFile& file = AcDbDatabaseAccess::file(*this);
  if (fileName == nullptr || *fileName == 0) {
    file.lastError = L"no file name was given";
    return Acad::eInvalidInput;
  }
  if (m_openObjects > 0) {
    file.lastError = L"objects of the drawing are open";
    return Acad::eOtherObjectsBusy;
  }
  Acad::ErrorStatus es = dxf::readDrawing(*this, fileName, shareMode);
  // Only success clears the mark for unsaved changes.
  if (es == Acad::eOk)
    markSaved();
  return es;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName)
{
  if (fileName == nullptr || *fileName == 0) {
    AcDbDatabaseAccess::file(*this).lastError = L"no file name was given";
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus es = dxf::saveDrawing(*this, fileName);
  if (es == Acad::eOk)
    markSaved();
  return es;
}

const ACHAR* acdbFileErrorText(const AcDbDatabase* db)
{
  // Does not create the file object just to ask, so a database that never used one gives an empty
  // text. Otherwise the pointer leads into lastError and is good only until that text changes or
  // the database goes.
  const dbinternal::DrawingFile* file = db != nullptr ? AcDbDatabaseAccess::fileIfAny(*db) : nullptr;
  return file != nullptr ? file->lastError.c_str() : L"";
}

// Disabling throws away what was recorded instead of pausing. Enabling starts with an empty
// record, but keeps the present one if recording is already on.
void AcDbDatabase::disableUndoRecording(bool disable)
{
  if (disable)
    m_undo.reset();
  else if (!m_undo)
    m_undo = std::make_unique<AcDbUndoRecord>();
}

AcDbHostApplicationServices* acdbHostApplicationServices()
{
  static AcDbHostApplicationServices services;
  return &services;
}

AcDbObject* dbtest::peek(const AcDbObjectId& id) { return dbinternal::peek(id); }
