#pragma once
// The attribute definitions of a block that ask for a value.

#include <string>
#include <vector>

#include "db/AcDbObjectId.h"

// Appends, in the block's order, each non-constant attribute definition of the working drawing's
// block `blockName`: its id, tag, prompt and default text, one entry in each list. False when the
// block table cannot be opened or has no such block; true otherwise, also when nothing was found.
bool CollectAttributeDefinitions(const wchar_t* blockName, AcDbObjectIdArray& ids, std::vector<std::wstring>& tags,
                                 std::vector<std::wstring>& prompts, std::vector<std::wstring>& defaultTexts);
