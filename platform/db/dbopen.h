#pragma once
// Opening objects by id, and the editor's entity names.

#include "db/AcDbObject.h"
#include "db/adsname.h"

class AcDbEntity;

// Opens the object for read or write. Refused: a null or unknown id (eNullObjectId,
// eUnknownHandle), an erased object unless openErased (eWasErased), an object open for write
// (eWasOpenForWrite), an object open for read when asked for write (eWasOpenForRead).
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
// The same, refused with eNotThatKindOfClass unless the object is of the expected class.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     const AcRxClass* expectedClass, bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

template <typename T>
Acad::ErrorStatus acdbOpenObject(T*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
{
  AcDbObject* opened = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(opened, id, mode, T::desc(), openErased);
  object = es == Acad::eOk ? static_cast<T*>(opened) : nullptr;
  return es;
}

// The id of an entity name that the editor handed out (selection sets, entity picks).
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
// The entity name of an object id.
Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id);
