#pragma once
// What an object id points at: the database's record of one object. Stubs live as long as their
// database, so ids stay comparable after their object is gone.

#include <memory>

#include "db/AcDbObjectId.h"

struct AcDbStub {
  AcDbDatabase* database = nullptr;
  AcDbHandle handle;
  std::unique_ptr<AcDbObject> object;  // null for a handle read ahead of its object, or purged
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

}  // namespace dbinternal
