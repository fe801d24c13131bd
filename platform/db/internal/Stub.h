#pragma once
// What an object id points at: the database's record of one object. Stubs live as long as their
// database, so ids stay comparable after their object is gone.

#include <cstdint>
#include <memory>

#include "db/AcDbObjectId.h"
#include "db/FileExtras.h"

struct AcDbStub {
  AcDbDatabase* database = nullptr;
  AcDbHandle handle;
  std::unique_ptr<AcDbObject> object;  // null for a handle read ahead of its object, or purged
  std::unique_ptr<dbinternal::FileExtras> extras;  // what the file gave beyond the model
  std::uint64_t lastEdit = 0;  // the edit count at the object's latest change
};

namespace dbinternal {

// The object behind an id without opening it, for the database's own bookkeeping (names,
// graphics, copying). Null when there is none.
inline AcDbObject* peek(const AcDbObjectId& id)
{
  AcDbStub* stub = id.stub();
  return stub ? stub->object.get() : nullptr;
}

template <typename T>
T* peekAs(const AcDbObjectId& id)
{
  return T::cast(peek(id));
}

// The file extras of an object, or null when it has none.
inline FileExtras* extrasOf(const AcDbObjectId& id)
{
  AcDbStub* stub = id.stub();
  return stub ? stub->extras.get() : nullptr;
}

// The file extras of an object, made when missing.
inline FileExtras& makeExtras(const AcDbObjectId& id)
{
  AcDbStub* stub = id.stub();
  if (!stub->extras)
    stub->extras = std::make_unique<FileExtras>();
  return *stub->extras;
}

}  // namespace dbinternal
