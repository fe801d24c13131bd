#pragma once
// Dictionaries: objects kept under names (compared without regard to case), in the order they
// were added. The named-object dictionary is the root of layouts, table styles and groups.

#include <string>
#include <utility>
#include <vector>

#include "db/AcDbObject.h"

namespace AcRx {
// Collated: in the order entries were added. Sorted: by name.
enum DictIterType { kDictCollated = 0, kDictSorted = 1 };
}  // namespace AcRx

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
 public:
  ACDB_DECLARE_MEMBERS(AcDbDictionary);
  AcDbDictionary() = default;

  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObject*& object, AcDb::OpenMode mode) const;
  // The name of an entry; a copy the caller frees with delete[] (or acutDelString).
  Acad::ErrorStatus nameAt(AcDbObjectId id, ACHAR*& name) const;
  Acad::ErrorStatus nameAt(AcDbObjectId id, std::wstring& name) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  Adesk::UInt32 numEntries() const;

  // Enters an object under `name` (the dictionary must be open for write). A new object joins
  // the database owned by the dictionary and is left open for write. An entry of that name is
  // replaced; what it held is erased when the dictionary owned it.
  Acad::ErrorStatus setAt(const ACHAR* name, AcDbObject* object, AcDbObjectId& id);
  // Removes the entry; the object stays, without an owner.
  Acad::ErrorStatus remove(const ACHAR* name);
  Acad::ErrorStatus remove(const ACHAR* name, AcDbObjectId& id);
  Acad::ErrorStatus remove(AcDbObjectId id);
  bool setName(const ACHAR* oldName, const ACHAR* newName);

  // Entries whose objects are erased are passed over. The caller deletes the iterator.
  AcDbDictionaryIterator* newIterator(AcRx::DictIterType type = AcRx::kDictSorted) const;

  bool isTreatElementsAsHard() const { return m_hardOwner; }

  // Every entry, erased objects included, in the order they were added.
  const std::vector<std::pair<std::wstring, AcDbObjectId>>& entries() const { return m_entries; }

 protected:
  // A copy of a dictionary is empty: entries belong to their own dictionary.
  AcDbDictionary(const AcDbDictionary& other) : AcDbObject(other), m_hardOwner(other.m_hardOwner) {}
  void subKeepPlaceOf(const AcDbObject& original) override
  {
    AcDbObject::subKeepPlaceOf(original);
    m_entries = static_cast<const AcDbDictionary&>(original).m_entries;
  }
  std::size_t subKeptBytes() const override { return m_entries.size() * 64; }

 private:
  friend struct AcDbDictionaryAccess;
  int find(const ACHAR* name) const;

  std::vector<std::pair<std::wstring, AcDbObjectId>> m_entries;
  bool m_hardOwner = false;
};

// Adding entries without the dictionary open (copies between databases, readers).
struct AcDbDictionaryAccess {
  // The object joins the database closed.
  static Acad::ErrorStatus add(AcDbDictionary* dictionary, const ACHAR* name, AcDbObject* object, AcDbObjectId& id,
                               AcDbHandle handle = AcDbHandle());
  // Enters an id whose object comes later (a file names objects before it defines them).
  // False for an empty name or one the dictionary has already.
  static bool addEntry(AcDbDictionary* dictionary, const std::wstring& name, AcDbObjectId id)
  {
    if (name.empty() || dictionary->find(name.c_str()) >= 0)
      return false;
    dictionary->m_entries.emplace_back(name, id);
    return true;
  }
  // The same for a reader that has made sure the name is new (a file's dictionary can be long).
  static void appendEntry(AcDbDictionary* dictionary, const std::wstring& name, AcDbObjectId id)
  {
    dictionary->m_entries.emplace_back(name, id);
  }
  static void setHardOwner(AcDbDictionary* dictionary, bool hard) { dictionary->m_hardOwner = hard; }
};

class AcDbDictionaryIterator {
 public:
  const ACHAR* name() const;
  AcDbObjectId objectId() const;
  bool done() const { return m_index >= m_entries.size(); }
  bool next();

 private:
  friend class AcDbDictionary;
  explicit AcDbDictionaryIterator(std::vector<std::pair<std::wstring, AcDbObjectId>> entries)
      : m_entries(std::move(entries))
  {
  }
  std::vector<std::pair<std::wstring, AcDbObjectId>> m_entries;
  std::size_t m_index = 0;
};
