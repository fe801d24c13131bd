/*
 * Stores named records in tables and finds them by name without regard to case. A table's
 * m_records holds ids in order of adding, erased ones included, while m_index maps upper-case
 * names to live records and is rebuilt on lookup when the database's symbol generation has moved
 * on. Adding and renaming both look for a live duplicate first. Iterators keep the table's id and
 * fetch the list at each step.
 */
#include "db/symtab/AcDbSymbolTable.h"

#include <cstring>

#include "db/AcDbDatabase.h"
#include "db/dbopen.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/Names.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTableRecord.h"

ACRX_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)
ACRX_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)

using dbinternal::upperName;

// ---- Records --------------------------------------------------------------------------------

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const
{
  // The caller owns this copy and frees it with delete[]; the const overload below lends the
  // record's own text, which lasts only until the name changes.
  name = new ACHAR[m_name.size() + 1];
  std::memcpy(name, m_name.c_str(), (m_name.size() + 1) * sizeof(ACHAR));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const
{
  name = m_name.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name)
{
  if (name == nullptr || !dbinternal::isValidSymbolName(name, allowsLeadingStar()))
    return Acad::eInvalidInput;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  // A record that is not in a table yet skips this check; addRecord makes it when the record
  // joins.
  if (auto* table = dbinternal::peekAs<AcDbSymbolTable>(ownerId())) {
    AcDbObjectId other = table->findByName(name, false);
    // Finding the record itself is no conflict, so a change of case alone, such as door to Door,
    // is allowed.
    if (!other.isNull() && other != objectId())
      return Acad::eDuplicateRecordName;
  }
  assertWriteEnabled();
  m_name = name;
  // The table's index still holds the old name, so the database has to hear of the change.
  if (AcDbDatabase* db = database())
    AcDbDatabaseAccess::namesChanged(*db);
  return Acad::eOk;
}

// ---- Tables ---------------------------------------------------------------------------------

void AcDbSymbolTable::subKeepPlaceOf(const AcDbObject& original)
{
  AcDbObject::subKeepPlaceOf(original);
  m_records = static_cast<const AcDbSymbolTable&>(original).m_records;
  // The copied list does not match this table's index. The largest 64-bit value serves as a
  // generation that no real count will reach, so the next lookup rebuilds.
  m_indexGeneration = ~std::uint64_t(0);
}

void AcDbSymbolTable::rebuildIndex() const
{
  m_index.clear();
  for (const AcDbObjectId& id : m_records) {
    auto* record = dbinternal::peekAs<AcDbSymbolTableRecord>(id);
    // Erased and nameless records stay out of the index. That frees an erased record's name for a
    // new one; emplace keeps the first record should two share a name.
    if (record != nullptr && !record->isErased() && *record->name() != 0)
      m_index.emplace(upperName(record->name()), id);
  }
  const AcDbDatabase* db = database();
  m_indexGeneration = db ? AcDbDatabaseAccess::symbolGeneration(*db) : 0;
}

AcDbObjectId AcDbSymbolTable::findByName(const std::wstring& name, bool includeErased) const
{
  const AcDbDatabase* db = database();
  // A table outside a database has no generation to compare with, so it rebuilds at each lookup.
  if (db == nullptr || m_indexGeneration != AcDbDatabaseAccess::symbolGeneration(*db))
    rebuildIndex();
  auto it = m_index.find(upperName(name));
  if (it != m_index.end())
    return it->second;
  if (includeErased) {
    // Several erased records can share a name, so the search runs backwards and the one added last
    // wins. A live record has already been preferred through the index.
    for (auto r = m_records.rbegin(); r != m_records.rend(); ++r) {
      auto* record = dbinternal::peekAs<AcDbSymbolTableRecord>(*r);
      if (record != nullptr && dbinternal::sameName(record->name(), name))
        return *r;
    }
  }
  return AcDbObjectId::kNull;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord) const
{
  id = AcDbObjectId::kNull;
  if (name == nullptr)
    return Acad::eInvalidInput;
  id = findByName(name, getErasedRecord);
  return id.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                         bool openErasedRecord) const
{
  record = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(name, id, openErasedRecord);
  if (es != Acad::eOk)
    return es;
  // The flag goes to both the lookup and the open: finding an erased record is of no use if the
  // open then refuses it.
  return acdbOpenObject(record, id, mode, openErasedRecord);
}

bool AcDbSymbolTable::has(const ACHAR* name) const
{
  return name != nullptr && !findByName(name, false).isNull();
}

// An erased record is still in m_records, yet it counts as absent here.
bool AcDbSymbolTable::has(AcDbObjectId id) const
{
  for (const AcDbObjectId& r : m_records)
    if (r == id)
      return !id.isErased();
  return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record)
{
  AcDbObjectId id;
  return add(id, record);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* record)
{
  id = AcDbObjectId::kNull;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  return addRecord(id, record, true);
}

// Checks run before anything changes, and the record enters m_records only once the database has
// accepted it. With fromFile set, names are neither numbered nor validated, but a duplicate of a
// live name is still refused.
Acad::ErrorStatus AcDbSymbolTable::addRecord(AcDbObjectId& id, AcDbSymbolTableRecord* record, bool leaveOpen,
                                             AcDbHandle handle, bool fromFile)
{
  id = AcDbObjectId::kNull;
  if (record == nullptr)
    return Acad::eNullObjectPointer;
  if (!record->isKindOf(recordClass()))
    return Acad::eWrongObjectType;
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNoDatabase;
  if (record->database() != nullptr)
    return Acad::eAlreadyInDb;
  std::wstring name = record->m_name;
  // "*U" and "*T" blocks are numbered; other tables' names keep their star ("*Active").
  bool anonymous = name.size() > 1 && name[0] == L'*' && record->allowsLeadingStar() &&
                   record->isKindOf(AcDbBlockTableRecord::desc()) && !dbinternal::isLayoutBlockName(name) &&
                   name.find_first_of(L"0123456789") == std::wstring::npos;
  if (anonymous && !fromFile)
    name = AcDbDatabaseAccess::nextAnonymousName(*db, upperName(name));
  // Files have records without a name (the text styles of shape files); nothing finds them by
  // name.
  if (!fromFile && !dbinternal::isValidSymbolName(name, record->allowsLeadingStar()))
    return Acad::eInvalidInput;
  // Nameless records skip the check, so a file may bring several of them into one table.
  if (!name.empty() && !findByName(name, false).isNull())
    return Acad::eDuplicateRecordName;
  record->m_name = name;
  Acad::ErrorStatus es = AcDbDatabaseAccess::add(*db, record, objectId(), leaveOpen, id, handle);
  if (es != Acad::eOk)
    return es;
  m_records.push_back(id);
  // An index that is still current gets the new entry at once, which spares the next lookup a full
  // rebuild. A stale one is left alone, since it will be rebuilt anyway.
  if (m_indexGeneration == AcDbDatabaseAccess::symbolGeneration(*db) && !name.empty())
    m_index.emplace(upperName(name), id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const
{
  // The caller deletes the iterator, which does not keep the table open.
  iterator = new AcDbSymbolTableIterator(objectId(), atBeginning, skipDeleted);
  return Acad::eOk;
}

// ---- Iterators ------------------------------------------------------------------------------

AcDbSymbolTableIterator::AcDbSymbolTableIterator(AcDbObjectId table, bool atBeginning, bool skipDeleted)
    : m_table(table)
{
  start(atBeginning, skipDeleted);
}

// Fetched anew for each operation, since adding a record may reallocate the list; null when the
// table's object is gone.
const std::vector<AcDbObjectId>* AcDbSymbolTableIterator::records() const
{
  auto* table = dbinternal::peekAs<AcDbSymbolTable>(m_table);
  return table ? &table->recordIds() : nullptr;
}

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted)
{
  m_cursor.start(records(), atBeginning, skipDeleted);
}

bool AcDbSymbolTableIterator::done() const { return m_cursor.done(records()); }

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) { m_cursor.step(records(), forward, skipDeleted); }

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const
{
  if (done())
    return Acad::eInvalidIndex;
  id = m_cursor.current(records());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErased) const
{
  // Cleared first, so the caller gets null when the iterator is already done.
  record = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getRecordId(id);
  return es != Acad::eOk ? es : acdbOpenObject(record, id, mode, openErased);
}

Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id)
{
  return m_cursor.seek(records(), id) ? Acad::eOk : Acad::eInvalidInput;
}
