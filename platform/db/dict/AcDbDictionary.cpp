/*
 * Keeps named entries in one vector of name and id pairs, so a lookup is a linear scan and the
 * vector order is the order of adding. Names are resolved through find, which also sees entries
 * whose object is erased. getAt, has and numEntries treat those entries as absent, while setAt,
 * remove and setName still act on them. The dictionary's own mutators need write access, which
 * AcDbDictionaryAccess::add does not ask for. Iterators walk their own copy of the live entries,
 * so later changes to the dictionary don't reach them.
 */
#include "db/dict/AcDbDictionary.h"

#include <algorithm>

#include "db/AcDbDatabase.h"
#include "db/dbopen.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/Names.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/internal/Text.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbDictionary, AcDbObject, L"DICTIONARY")

int AcDbDictionary::find(const ACHAR* name) const
{
  if (name == nullptr)
    return -1;
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (dbinternal::sameName(m_entries[i].first, name))
      return static_cast<int>(i);
  return -1;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* name, AcDbObjectId& id) const
{
  // Cleared first, so a failed lookup leaves a null id instead of the caller's old value.
  id = AcDbObjectId::kNull;
  int i = find(name);
  if (i < 0 || m_entries[static_cast<std::size_t>(i)].second.isErased())
    return Acad::eKeyNotFound;
  id = m_entries[static_cast<std::size_t>(i)].second;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* name, AcDbObject*& object, AcDb::OpenMode mode) const
{
  object = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(name, id);
  return es != Acad::eOk ? es : acdbOpenAcDbObject(object, id, mode);
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, std::wstring& name) const
{
  // An erased object's entry still gives its name here, unlike in getAt. When two names hold the
  // same id, the one earlier in the vector is returned.
  for (const auto& entry : m_entries)
    if (entry.second == id) {
      name = entry.first;
      return Acad::eOk;
    }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, ACHAR*& name) const
{
  name = nullptr;
  std::wstring found;
  Acad::ErrorStatus es = nameAt(id, found);
  if (es == Acad::eOk)
    name = dbinternal::copyText(found);
  return es;
}

bool AcDbDictionary::has(const ACHAR* name) const
{
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId id) const
{
  return !id.isErased() && std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.second == id; });
}

Adesk::UInt32 AcDbDictionary::numEntries() const
{
  return static_cast<Adesk::UInt32>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e.second.isErased(); }));
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* name, AcDbObject* object, AcDbObjectId& id)
{
  id = AcDbObjectId::kNull;
  if (object == nullptr)
    return Acad::eNullObjectPointer;
  if (name == nullptr || *name == 0)
    return Acad::eInvalidKey;
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNoDatabase;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  // An object that already has a database must belong to this one. One without a database is added
  // below, with this dictionary as its owner.
  if (object->database() != nullptr && object->database() != db)
    return Acad::eWrongDatabase;
  if (object->database() == nullptr) {
    Acad::ErrorStatus es = AcDbDatabaseAccess::add(*db, object, objectId(), true, id);
    // No entry has changed yet, so a refused object leaves the dictionary as it was.
    if (es != Acad::eOk)
      return es;
  } else {
    // An object already in the database only gains an entry; its owner stays as it is.
    id = object->objectId();
  }
  assertWriteEnabled();
  int i = find(name);
  if (i >= 0) {
    AcDbObjectId old = m_entries[static_cast<std::size_t>(i)].second;
    AcDbObject* previous = dbinternal::peek(old);
    // Setting the same object again under its own name (old == id) must not erase it, and an
    // object owned elsewhere outlives its entry here.
    if (old != id && previous != nullptr && previous->ownerId() == objectId())
      AcDbObjectAccess::setErased(previous, true);
    // The entry keeps its position but takes the new spelling of the name.
    m_entries[static_cast<std::size_t>(i)] = {name, id};
  } else {
    m_entries.emplace_back(name, id);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionaryAccess::add(AcDbDictionary* dictionary, const ACHAR* name, AcDbObject* object,
                                            AcDbObjectId& id, AcDbHandle handle)
{
  id = AcDbObjectId::kNull;
  AcDbDatabase* db = dictionary->database();
  // Unlike setAt, this refuses a name that is taken, even when the object under it is erased.
  if (db == nullptr || object == nullptr || name == nullptr || *name == 0 || dictionary->find(name) >= 0)
    return Acad::eInvalidInput;
  Acad::ErrorStatus es = AcDbDatabaseAccess::add(*db, object, dictionary->objectId(), false, id, handle);
  if (es == Acad::eOk)
    dictionary->m_entries.emplace_back(name, id);
  return es;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* name)
{
  AcDbObjectId id;
  return remove(name, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* name, AcDbObjectId& id)
{
  id = AcDbObjectId::kNull;
  int i = find(name);
  if (i < 0)
    return Acad::eKeyNotFound;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  id = m_entries[static_cast<std::size_t>(i)].second;
  m_entries.erase(m_entries.begin() + i);
  // Only an object this dictionary owned loses its owner; one owned elsewhere just loses the
  // entry.
  if (AcDbObject* object = dbinternal::peek(id); object && object->ownerId() == objectId())
    AcDbObjectAccess::setOwner(object, AcDbObjectId::kNull);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId id)
{
  std::wstring name;
  if (nameAt(id, name) != Acad::eOk)
    return Acad::eKeyNotFound;
  // The name is a local copy, so it stays valid while the entry is erased. Only one entry goes,
  // even if others hold the same id.
  return remove(name.c_str());
}

bool AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName)
{
  int i = find(oldName);
  if (i < 0 || newName == nullptr || *newName == 0)
    return false;
  int clash = find(newName);
  // Changing only the case, as from "abc" to "ABC", finds the entry itself (clash == i) and is
  // allowed.
  if (clash >= 0 && clash != i)
    return false;
  if (!assertWriteEnabled())
    return false;
  m_entries[static_cast<std::size_t>(i)].first = newName;
  return true;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator(AcRx::DictIterType type) const
{
  std::vector<std::pair<std::wstring, AcDbObjectId>> live;
  for (const auto& entry : m_entries)
    if (!entry.second.isErased())
      live.push_back(entry);
  // Any other type leaves the order of adding. The sort is stable, so names equal in upper case
  // keep that order too.
  if (type == AcRx::kDictSorted)
    std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) {
      return dbinternal::upperName(a.first) < dbinternal::upperName(b.first);
    });
  return new AcDbDictionaryIterator(std::move(live));
}

const ACHAR* AcDbDictionaryIterator::name() const { return done() ? nullptr : m_entries[m_index].first.c_str(); }

AcDbObjectId AcDbDictionaryIterator::objectId() const
{
  return done() ? AcDbObjectId::kNull : m_entries[m_index].second;
}

bool AcDbDictionaryIterator::next()
{
  // The iterator starts on the first entry, so a loop tests done() before its first next(). Past
  // the last entry the index stays put and further calls keep returning false.
  if (!done())
    ++m_index;
  return !done();
}
