#pragma once
// What a database keeps about the drawing file it was read from or saved to: the lock that
// keeps other writers out, why the last read or save failed, and the parts of the file that
// the database does not model (header variables, classes, other sections), written back on
// save.

#include <string>
#include <vector>

#include "db/KeptTags.h"
#include "db/FileLock.h"

namespace dbinternal {

struct FileClass {
  std::string dxfName, cppName, appName;
  int proxyFlags = 0;
  bool wasProxy = false;
  bool isEntity = false;
};

struct DrawingFile {
  FileLock lock;
  std::wstring lastError;
  std::vector<std::string> repairs;  // what the last read repaired or left out, one note each
  KeptTags header;  // variables the database does not model: each a 9 tag and its values
  std::vector<FileClass> classes;
  struct Section {
    std::string name;
    KeptTags tags;
  };
  std::vector<Section> sections;  // sections other than the six the database reads
};

}  // namespace dbinternal
