#pragma once
// Everything a drawing database holds: identity (id, handle, owner), the open and close
// protocol, erasing, and copying.

#include <cstddef>
#include <deque>
#include <functional>

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "db/acadstrc.h"
#include "rx/rxobject.h"

class AcDbDatabase;

class AcDbObject : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbObject);

  AcDbObject() = default;
  ~AcDbObject() override;
  AcDbObject& operator=(const AcDbObject&) = delete;

  AcDbObjectId objectId() const;
  AcDbObjectId ownerId() const { return m_owner; }
  // The database the object is in; null for a new object not yet added.
  AcDbDatabase* database() const;

  bool isErased() const { return m_erased; }
  // A new object is writable by its creator; an object in a database only while open for write.
  bool isWriteEnabled() const { return m_writer || m_stub == nullptr; }
  bool isModified() const { return m_modified; }
  AcDb::OpenMode openMode() const
  {
    return m_writer ? AcDb::kForWrite : m_readers > 0 ? AcDb::kForRead : AcDb::kNotOpen;
  }

  // Ends one open. An object that is in no database stays with its creator.
  Acad::ErrorStatus close();
  // Needs the object open for write; erasing again, or unerasing what is not erased, is refused.
  Acad::ErrorStatus erase(bool erasing = true);
  Acad::ErrorStatus upgradeOpen();

  // A copy of the object's own data, in no database and with no owner.
  virtual AcDbObject* clone() const = 0;
  // Calls `visit` with every id that this object refers to (layers, styles, blocks...), so that
  // a copy into another database can point them at that database's objects. Owned sub-objects
  // (entities of a block, attributes of a reference) are not references.
  virtual void visitReferences(const std::function<void(AcDbObjectId&)>& visit);

 protected:
  AcDbObject(const AcDbObject& other);
  // False (and nothing may change) unless the object may be written; marks it modified.
  bool assertWriteEnabled();

  // Called when a write open ends with changes.
  virtual void subClose() {}
  // Called before the erased flag changes; a refusal leaves the object as it was.
  virtual Acad::ErrorStatus subErase(bool erasing);
  // Called once the object is in a database (with its id and owner set).
  virtual void subAddedToDatabase() {}
  // Takes from the original what clone() leaves out because it ties the object to its
  // database (the ids it owns, its graphics), so that this copy can take the original's place
  // again when a step is undone.
  virtual void subKeepPlaceOf(const AcDbObject& original);

  // ---- Undo: what a kind does beyond what every object does when the record keeps it --------
  // What a kept copy holds beyond the fixed part of every object, in bytes, near enough to keep
  // the record within its bound.
  virtual std::size_t subKeptBytes() const { return 0; }
  // What a kept copy that shares its content with the object until either changes holds alone,
  // counted once the step's changes are made.
  virtual std::size_t subKeptBytesAtStepEnd() const { return 0; }
  // The handles of what the object derives that undo makes again rather than keeps, when they
  // must come back with the same handles (a table's graphics); asked when a copy is kept and
  // when one is put back.
  virtual std::deque<AcDbHandle> subHandlesForUndo() const { return {}; }
  // A copy of the object as it is now has been kept: what changes from here may be noted apart.
  virtual void subKeptForUndo() {}
  // Undo or redo has put this object back in the place of `leaving`, not erased; `handles` are
  // those subHandlesForUndo gave when this object left its place. As after a change: subClose.
  virtual void subPutBack(AcDbObject& leaving, bool undoing, const std::deque<AcDbHandle>& handles)
  {
    static_cast<void>(leaving), static_cast<void>(undoing), static_cast<void>(handles);
    subClose();
  }
  // The same for an object that comes back erased.
  virtual void subPutBackErased(AcDbObject& leaving) { static_cast<void>(leaving); }

 private:
  friend class AcDbDatabase;
  friend class AcDbUndoRecord;
  friend struct AcDbObjectAccess;
  friend struct AcDbObjectOpen;
  friend struct AcDbDatabaseAccess;

  AcDbStub* m_stub = nullptr;
  AcDbObjectId m_owner;
  unsigned short m_readers = 0;
  bool m_writer = false;
  bool m_erased = false;
  bool m_modified = false;
  bool m_erasing = false;  // an erase that may come back round through what it takes along
};

// Declares the members every concrete database class has.
#define ACDB_DECLARE_MEMBERS(CLASS) \
  ACRX_DECLARE_MEMBERS(CLASS);      \
  AcDbObject* clone() const override { return new CLASS(*this); }
