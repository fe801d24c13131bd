#pragma once
// For the folders above the database inside the platform (the editor's picking and selection,
// the graphics), which walk the drawing as the database's own bookkeeping does: objects behind
// ids without opening them, what changed since a picture was drawn, names compared as the
// database compares them, and what block references show. Not part of the public headers: the plug-in opens what it reads.

#include "db/internal/BlockShapes.h"
#include "db/internal/EditCount.h"
#include "db/internal/Names.h"
#include "db/internal/ReferenceAccess.h"
#include "db/internal/Stub.h"
