#pragma once
// One attribute of a block as the person edits it before it goes into table cells.

#include <string>

#include "db/AcDbObjectId.h"

struct tagAttribute {
  std::wstring tag;
  std::wstring prompt;  // may be empty: the tag labels the row then
  std::wstring value;   // the definition's default text until the person changes it
  AcDbObjectId definitionId;
};
