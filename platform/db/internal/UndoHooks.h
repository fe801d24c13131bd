#pragma once
// Where the database tells the undo record of changes: before an object opened for write (or
// changed by its container) changes, and once a new object has joined a database.

class AcDbObject;

namespace dbinternal {

void recordChange(AcDbObject* object);
void recordAdded(AcDbObject* object);
// Objects were put back by undo or redo: views that compare the change count draw again.
void noteUndone();

}  // namespace dbinternal
