#pragma once
// What readers of drawing files do to a block reference beyond its public operations: giving
// it the attributes a file lists after it, at the file's handles, and marking the one that
// closes a circle of blocks.

#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/internal/DatabaseAccess.h"

struct AcDbBlockReferenceAccess {
  // A reference that closes a circle of blocks shows nothing and has no extents.
  static bool closesCircle(const AcDbBlockReference& ref) { return ref.m_closesCircle; }
  static void setClosesCircle(AcDbBlockReference* ref) { ref->m_closesCircle = true; }

  // The reference must be in a database; the attribute joins it closed.
  static Acad::ErrorStatus addAttribute(AcDbBlockReference* ref, AcDbAttribute* attribute, AcDbObjectId& id,
                                        AcDbHandle handle)
  {
    AcDbDatabase* db = ref->database();
    if (db == nullptr)
      return Acad::eNoDatabase;
    Acad::ErrorStatus es = AcDbDatabaseAccess::add(*db, attribute, ref->objectId(), false, id, handle);
    if (es == Acad::eOk)
      ref->m_attributes.push_back(id);
    return es;
  }
};
