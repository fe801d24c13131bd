/*
 * Runs the open, change, close and erase cycle of database objects. An object holds either one
 * write open or a number of read opens, and each is mirrored in its database's count through
 * noteOpens. Undo is told before write access is granted, so its copy shows the earlier state.
 * Closing a write open then reports the edit, and a modified object also gets subClose.
 */
#include "db/AcDbObject.h"

#include "db/AcDbDatabase.h"
#include "db/ChangeCount.h"
#include "db/internal/EditCount.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/internal/UndoHooks.h"

ACRX_DEFINE_MEMBERS(AcDbObject, AcRxObject)

AcDbObject::AcDbObject(const AcDbObject&) : AcRxObject() {}

AcDbObject::~AcDbObject()
{
  if (m_stub == nullptr)
    return;
  // Gives back opens still held: an object deleted with three readers passes -3.
  int opens = m_writer ? 1 : m_readers;
  if (opens > 0 && m_stub->database != nullptr)
    m_stub->database->noteOpens(-opens);
  // Deleted by someone other than its database: the database forgets it rather than delete it
  // a second time.
  if (m_stub->object.get() == this)
    (void)m_stub->object.release();
}

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(m_stub); }

AcDbDatabase* AcDbObject::database() const { return m_stub ? m_stub->database : nullptr; }

namespace {
// One counter for the whole program: closing a write open adds one, modified or not, and so does
// each undo or redo.
std::uint64_t g_changes = 0;
}

bool AcDbObject::assertWriteEnabled()
{
  if (!isWriteEnabled())
    return false;
  m_modified = true;
  if (m_stub != nullptr)
    dbinternal::noteEdit(m_stub, m_owner.stub());
  return true;
}

std::uint64_t acdbChangeCount() { return g_changes; }

void dbinternal::noteUndone() { ++g_changes; }

Acad::ErrorStatus AcDbObject::close()
{
  if (m_stub == nullptr)
    return Acad::eOk;
  if (m_writer) {
    // Write access and the open count are given up before subClose, so assertWriteEnabled returns
    // false inside it until the object is opened again.
    m_writer = false;
    ++g_changes;
    dbinternal::noteEdit(m_stub, m_owner.stub());
    m_stub->database->noteOpens(-1);
    if (m_modified) {
      m_modified = false;
      m_stub->database->noteChanged();
      subClose();
    }
    return Acad::eOk;
  }
  if (m_readers > 0) {
    --m_readers;
    m_stub->database->noteOpens(-1);
    return Acad::eOk;
  }
  return Acad::eNotOpenForRead;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing)
{
  if (m_stub == nullptr)
    return Acad::eNoDatabase;
  if (!m_writer)
    return Acad::eNotOpenForWrite;
  if (erasing && m_erased)
    return Acad::eWasErased;
  if (!erasing && !m_erased)
    return Acad::eOk;
  return AcDbObjectAccess::setErased(this, erasing);
}

Acad::ErrorStatus AcDbObjectAccess::setErased(AcDbObject* object, bool erasing)
{
  // m_erasing stops the recursion when subErase leads back to this object; the inner call returns
  // eOk.
  if (object->m_erased == erasing || object->m_erasing)
    return Acad::eOk;
  dbinternal::recordChange(object);
  object->m_erasing = true;
  Acad::ErrorStatus es = object->subErase(erasing);
  object->m_erasing = false;
  // A refusal leaves the erased flag alone.
  if (es != Acad::eOk)
    return es;
  object->m_erased = erasing;
  object->m_modified = true;
  dbinternal::noteEdit(object->m_stub, object->m_owner.stub());
  if (AcDbDatabase* db = object->database())
    db->noteErased(object);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeOpen()
{
  if (m_writer)
    return Acad::eWasOpenForWrite;
  if (m_readers == 0)
    return Acad::eNotOpenForRead;
  if (m_readers > 1)
    return Acad::eHadMultipleReaders;
  if (m_stub != nullptr)
    dbinternal::recordChange(this);
  // The single read open turns into the write open, so the database's count stays as it is.
  m_readers = 0;
  m_writer = true;
  return Acad::eOk;
}

void AcDbObject::visitReferences(const std::function<void(AcDbObjectId&)>&) {}

void AcDbObject::subKeepPlaceOf(const AcDbObject&) {}

Acad::ErrorStatus AcDbObject::subErase(bool) { return Acad::eOk; }

Acad::ErrorStatus AcDbObjectOpen::open(AcDbObject* object, AcDb::OpenMode mode, bool openErased)
{
  if (object->m_erased && !openErased)
    return Acad::eWasErased;
  if (object->m_writer)
    return Acad::eWasOpenForWrite;
  if (mode == AcDb::kForWrite) {
    if (object->m_readers > 0)
      return Acad::eWasOpenForRead;
    dbinternal::recordChange(object);
    object->m_writer = true;
  } else if (mode == AcDb::kForRead || mode == AcDb::kForNotify) {
    // The 257th simultaneous reader is refused; kForNotify opens count as readers too.
    if (object->m_readers >= 256)
      return Acad::eAtMaxReaders;
    ++object->m_readers;
  } else {
    return Acad::eInvalidOpenState;
  }
  // Reached only on success, so refused opens leave the count alone. The object must already have
  // a stub.
  object->m_stub->database->noteOpens(1);
  return Acad::eOk;
}
