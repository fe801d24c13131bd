/*
 * Opens objects by id and turns ids into entity names and back. The open calls here end in the
 * overload with an expected class, which checks the id, the object and its class before it opens.
 * A name holds the handle in its first word; the second has the database's serial number in the
 * upper 32 bits and kNameTag below. acdbGetAdsName writes that layout and acdbGetObjectId checks
 * it, so both must change together.
 */
#include "db/dbopen.h"

#include "db/AcDbDatabase.h"
#include "db/entity/AcDbEntity.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"

namespace {

// Entity names carry the database's serial number and the handle, so a stale or made-up name
// is refused instead of read.
constexpr std::int64_t kNameTag = 0x4E4D0000;  // marks the second word of an entity name

}  // namespace

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
  return acdbOpenAcDbObject(object, id, mode, nullptr, openErased);
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     const AcRxClass* expectedClass, bool openErased)
{
  object = nullptr;
  if (id.isNull())
    return Acad::eNullObjectId;
  AcDbObject* target = dbinternal::peek(id);
  // With no object left, a stub that still names a database means permanently erased; one without
  // a database is unknown.
  if (target == nullptr)
    return id.stub()->database ? Acad::ePermanentlyErased : Acad::eUnknownHandle;
  // Checked before opening, so a mismatch leaves nothing to close.
  if (expectedClass != nullptr && !target->isKindOf(expectedClass))
    return Acad::eNotThatKindOfClass;
  Acad::ErrorStatus es = AcDbObjectOpen::open(target, mode, openErased);
  if (es == Acad::eOk)
    object = target;
  return es;
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
  AcDbObject* object = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, mode, AcDbEntity::desc(), openErased);
  // The class check makes this cast valid, and a null object stays null.
  entity = static_cast<AcDbEntity*>(object);
  return es;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name)
{
  id = AcDbObjectId::kNull;
  if (name == nullptr)
    return Acad::eInvalidAdsName;
  std::uint64_t word = static_cast<std::uint64_t>(name[1]);
  // Compares bits 16 to 31 only. For serial number 3 the word is 0x34E4D0000: the mask leaves
  // 0x4E4D0000, and the shift below gives 3.
  if ((word & 0xFFFF0000u) != static_cast<std::uint64_t>(kNameTag))
    return Acad::eInvalidAdsName;
  AcDbDatabase* db = AcDbDatabase::fromSerialNumber(static_cast<std::uint64_t>(name[1]) >> 32);
  if (db == nullptr)
    return Acad::eInvalidAdsName;
  AcDbObjectId found;
  if (db->getAcDbObjectId(found, false, AcDbHandle(static_cast<std::uint64_t>(name[0]))) != Acad::eOk ||
      !found.isValid())
    return Acad::eInvalidAdsName;
  id = found;
  return Acad::eOk;
}

Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id)
{
  if (name == nullptr)
    return Acad::eInvalidAdsName;
  // Cleared first, so an id without a database leaves a zero name, which acdbGetObjectId refuses
  // because the tag is absent.
  ads_name_clear(name);
  AcDbDatabase* db = id.database();
  if (db == nullptr)
    return Acad::eNullObjectId;
  name[0] = static_cast<std::int64_t>(id.handle().value());
  name[1] = static_cast<std::int64_t>((db->serialNumber() << 32) | static_cast<std::uint64_t>(kNameTag));
  return Acad::eOk;
}
