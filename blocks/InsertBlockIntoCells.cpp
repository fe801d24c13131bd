#include "blocks/InsertBlockIntoCells.h"

// The dialogs that choose the block and its attribute values come with the blocks module.
bool InsertBlockIntoCells() { return false; }
