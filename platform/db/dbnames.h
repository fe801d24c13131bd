#pragma once
// Names of symbol-table records.

#include "db/acadstrc.h"
#include "rx/adesk.h"

// eOk for a name a record may have: not empty, at most 255 characters, none of < > / \ " : ;
// ? * | , = ` and no blank at either end. pipeAllowed: '|' may appear (names from external
// references).
Acad::ErrorStatus acdbSNValid(const ACHAR* name, bool pipeAllowed = false);
