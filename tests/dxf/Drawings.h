#pragma once
// Drawings made in code for the file tests, and dumps that say everything the database holds
// of a table or a block in words (names, not ids), so drawings in two databases compare.

#include <memory>
#include <string>

#include "db/AcDbDatabase.h"

// A default drawing holding every kind of entity the database models, a layer, a text style,
// a line type, a table style, a block with attributes (named with a line break and a control
// character) and a 4 x 3 table that sets every cell property, merges, margins and a block
// cell. Texts hold line breaks, tabs, carets and characters from beyond Latin.
struct RichDrawing {
  RichDrawing();
  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectId table;
  std::wstring blockName;
};

// Everything a table holds, in words.
std::string describeTable(const AcDbDatabase& db, AcDbObjectId table);
// Every live entity of a block with what the database models of it, in words.
std::string describeBlock(const AcDbDatabase& db, AcDbObjectId block);
// The first table of model space, or null.
AcDbObjectId firstTable(const AcDbDatabase& db);
AcDbObjectId blockNamed(const AcDbDatabase& db, const std::wstring& name);
