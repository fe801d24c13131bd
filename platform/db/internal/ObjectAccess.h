#pragma once
// The database's own access to object state that callers change only through open and close:
// the erased flag set by a container that erases what it owns, the open state of new objects.

#include "db/AcDbObject.h"
#include "db/internal/EditCount.h"
#include "db/internal/UndoHooks.h"

struct AcDbObjectAccess {
  static AcDbStub* stub(const AcDbObject* object) { return object->m_stub; }
  static bool isOpen(const AcDbObject* object) { return object->m_writer || object->m_readers > 0; }
  // Erases or unerases without an open, running the object's own erase rules.
  static Acad::ErrorStatus setErased(AcDbObject* object, bool erasing);
  static void setOwner(AcDbObject* object, AcDbObjectId owner) { object->m_owner = owner; }
  // Runs `change` on an object its container owns, as if it were open for write. Nothing
  // happens when someone has the object open.
  template <typename Change>
  static bool changeOwned(AcDbObject* object, Change change)
  {
    if (object == nullptr || object->m_writer || object->m_readers > 0)
      return false;
    dbinternal::recordChange(object);
    object->m_writer = true;
    change();
    dbinternal::noteEdit(object->m_stub, object->m_owner.stub());
    object->m_writer = false;
    object->m_modified = false;
    return true;
  }
};

struct AcDbObjectOpen {
  // The open rules: many readers or one writer; erased objects only when asked for.
  static Acad::ErrorStatus open(AcDbObject* object, AcDb::OpenMode mode, bool openErased);
};
