#pragma once
// Symbol tables: named records (blocks, layers, text styles, line types) owned by one table
// each, found by name without regard to case, walked in the order they were added.

#include <string>
#include <unordered_map>
#include <vector>

#include "db/AcDbObject.h"
#include "db/IdCursor.h"

class AcDbSymbolTableRecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

  // A copy the caller frees with delete[] (or acutDelString).
  Acad::ErrorStatus getName(ACHAR*& name) const;
  Acad::ErrorStatus getName(const ACHAR*& name) const;
  const ACHAR* name() const { return m_name.c_str(); }
  // Refuses invalid names and, in a table, a name another record already has.
  Acad::ErrorStatus setName(const ACHAR* name);
  // Bits of the record's flags as files store them (group 70).
  Adesk::UInt16 flags() const { return m_flags; }

 protected:
  AcDbSymbolTableRecord() = default;
  AcDbSymbolTableRecord(const AcDbSymbolTableRecord&) = default;
  // Whether this kind of record may have a name that starts with '*'.
  virtual bool allowsLeadingStar() const { return false; }
  void setFlag(Adesk::UInt16 bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

  std::wstring m_name;
  Adesk::UInt16 m_flags = 0;

  friend class AcDbSymbolTable;
  friend struct AcDbSymbolTableAccess;
};

class AcDbSymbolTableIterator {
 public:
  virtual ~AcDbSymbolTableIterator() = default;
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode, bool openErased = false) const;
  Acad::ErrorStatus seek(AcDbObjectId id);

 protected:
  friend class AcDbSymbolTable;
  AcDbSymbolTableIterator(AcDbObjectId table, bool atBeginning, bool skipDeleted);
  const std::vector<AcDbObjectId>* records() const;

  AcDbObjectId m_table;
  dbinternal::IdCursor m_cursor;
};

class AcDbSymbolTable : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord = false) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                          bool openErasedRecord = false) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  // Adds a new record (left open for write; the caller closes it). The table must be open for
  // write. Anonymous block names ("*U", "*T") get a number that makes them unique.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* record);
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  // Every record, erased ones included, in table order.
  const std::vector<AcDbObjectId>& recordIds() const { return m_records; }

 protected:
  AcDbSymbolTable() = default;
  // A copy of a table is empty: records belong to their own table.
  AcDbSymbolTable(const AcDbSymbolTable&) : AcDbObject() {}
  void subKeepPlaceOf(const AcDbObject& original) override;
  std::size_t subKeptBytes() const override { return m_records.size() * sizeof(AcDbObjectId); }
  virtual AcRxClass* recordClass() const = 0;
  AcDbObjectId findByName(const std::wstring& name, bool includeErased) const;

 private:
  friend class AcDbSymbolTableRecord;
  friend struct AcDbSymbolTableAccess;
  void rebuildIndex() const;
  // fromFile: the name is taken as a file gives it, whatever commands would refuse.
  Acad::ErrorStatus addRecord(AcDbObjectId& id, AcDbSymbolTableRecord* record, bool leaveOpen,
                              AcDbHandle handle = AcDbHandle(), bool fromFile = false);

  std::vector<AcDbObjectId> m_records;
  mutable std::unordered_map<std::wstring, AcDbObjectId> m_index;  // upper-case name, live records
  mutable std::uint64_t m_indexGeneration = ~std::uint64_t(0);
};

// Adding records without the table open (graphics blocks of tables, copies, readers), at a
// given handle when a file names one.
struct AcDbSymbolTableAccess {
  static Acad::ErrorStatus add(AcDbSymbolTable* table, AcDbSymbolTableRecord* record, AcDbObjectId& id,
                               bool leaveOpen, AcDbHandle handle = AcDbHandle())
  {
    return table->addRecord(id, record, leaveOpen, handle);
  }
  // Adds a record, closed, under the name a file gives it: names commands would refuse are
  // taken as they are (a reference's "XREF|LAYER"); a name the table has already is refused.
  static Acad::ErrorStatus addFromFile(AcDbSymbolTable* table, AcDbSymbolTableRecord* record,
                                       const std::wstring& name, AcDbObjectId& id, AcDbHandle handle = AcDbHandle())
  {
    record->m_name = name;
    return table->addRecord(id, record, false, handle, true);
  }
  static void setFlags(AcDbSymbolTableRecord* record, Adesk::UInt16 flags) { record->m_flags = flags; }
};

// The typed operations of one kind of table.
template <typename Record, typename Iterator>
class AcDbSymbolTableOf : public AcDbSymbolTable {
 public:
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const ACHAR* name, Record*& record, AcDb::OpenMode mode, bool openErased = false) const
  {
    AcDbSymbolTableRecord* base = nullptr;
    Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, base, mode, openErased);
    record = static_cast<Record*>(base);
    return es;
  }
  using AcDbSymbolTable::newIterator;
  Acad::ErrorStatus newIterator(Iterator*& iterator, bool atBeginning = true, bool skipDeleted = true) const
  {
    iterator = new Iterator(objectId(), atBeginning, skipDeleted);
    return Acad::eOk;
  }

 protected:
  AcDbSymbolTableOf() = default;
  AcDbSymbolTableOf(const AcDbSymbolTableOf&) = default;
  AcRxClass* recordClass() const override { return Record::desc(); }
};

template <typename Record>
class AcDbSymbolTableIteratorOf : public AcDbSymbolTableIterator {
 public:
  AcDbSymbolTableIteratorOf(AcDbObjectId table, bool atBeginning, bool skipDeleted)
      : AcDbSymbolTableIterator(table, atBeginning, skipDeleted)
  {
  }
  using AcDbSymbolTableIterator::getRecord;
  Acad::ErrorStatus getRecord(Record*& record, AcDb::OpenMode mode, bool openErased = false) const
  {
    AcDbSymbolTableRecord* base = nullptr;
    Acad::ErrorStatus es = AcDbSymbolTableIterator::getRecord(base, mode, openErased);
    record = static_cast<Record*>(base);
    return es;
  }
};
