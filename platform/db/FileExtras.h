#pragma once
// What a drawing file gave an object beyond what the database models: its extension
// dictionary, reactors, application data, extended data, the parts of its own data that no
// class here holds, and the handles of records the file writes with it (a polyline's
// vertices, the end marker of a reference's attributes). A save writes it all back; copies of
// the object into other databases start without it.

#include <vector>

#include "db/KeptTags.h"

namespace dbinternal {

struct FileExtras {
  AcDbObjectId extensionDictionary;
  std::vector<AcDbObjectId> reactors;
  KeptTags appData;  // 102 groups other than reactors and the extension dictionary, braces included
  KeptTags xdata;    // from the first 1001 on
  KeptTags own;      // unmodelled data of the object's subclasses, each after its 100 marker
  std::vector<AcDbHandle> markers;
};

}  // namespace dbinternal
