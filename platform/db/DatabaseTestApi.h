#pragma once
// What tests look at in the database beyond its interface: what operations left open or locked,
// and the objects behind ids without opening them (so that looking counts as no open).

#include "db/AcDbObjectId.h"

class AcDbObject;

// Objects open now in all databases together; tests check that operations leave none open.
int acdbOpenObjectCount();
// Drawing-file locks held in this process now; tests check that operations leave none behind.
int acdbHeldFileLockCount();

namespace dbtest {

// The object behind an id, open or not; null when there is none.
AcDbObject* peek(const AcDbObjectId& id);

template <typename T>
T* peekAs(const AcDbObjectId& id)
{
  return T::cast(peek(id));
}

}  // namespace dbtest
