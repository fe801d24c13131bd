#pragma once
// What readers of drawing files do to a block reference beyond its public operations: giving
// it the attributes a file lists after it, at the file's handles.

#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/internal/DatabaseAccess.h"

struct AcDbBlockReferenceAccess {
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
