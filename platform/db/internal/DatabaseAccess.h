#pragma once
// The database's own bookkeeping that its containers (tables, blocks, dictionaries), its
// copying and its file reader use.

#include <string>

#include "db/AcDbDatabase.h"

struct AcDbDatabaseAccess {
  // Makes a new object part of the database under `owner`; it is left open for write when
  // leaveOpen, else closed.
  static Acad::ErrorStatus add(AcDbDatabase& db, AcDbObject* object, AcDbObjectId owner, bool leaveOpen,
                               AcDbObjectId& id, AcDbHandle handle = AcDbHandle());
  // Deletes an object for good; its id stays but names nothing any more.
  static void purge(AcDbObject* object);
  static std::uint64_t symbolGeneration(const AcDbDatabase& db) { return db.m_symbolGeneration; }
  static void namesChanged(AcDbDatabase& db) { ++db.m_symbolGeneration; }
  // "*T" gives "*T1", "*T2"... never used before in this database.
  static std::wstring nextAnonymousName(AcDbDatabase& db, const std::wstring& prefix);
  // A handle for something the file format names but the database keeps as part of an object
  // (the begin and end markers of a block).
  static AcDbHandle reserveHandle(AcDbDatabase& db) { return AcDbHandle(db.m_handseed++); }

  static AcDbObjectId& blockTable(AcDbDatabase& db) { return db.m_blockTable; }
  static AcDbObjectId& layerTable(AcDbDatabase& db) { return db.m_layerTable; }
  static AcDbObjectId& textStyleTable(AcDbDatabase& db) { return db.m_textStyleTable; }
  static AcDbObjectId& linetypeTable(AcDbDatabase& db) { return db.m_linetypeTable; }
  static AcDbObjectId& namedObjects(AcDbDatabase& db) { return db.m_namedObjects; }
  static AcDbObjectId& clayer(AcDbDatabase& db) { return db.m_clayer; }
  static AcDbObjectId& textstyle(AcDbDatabase& db) { return db.m_textstyle; }
  static AcDbObjectId& celtype(AcDbDatabase& db) { return db.m_celtype; }
  static AcDbObjectId& tablestyle(AcDbDatabase& db) { return db.m_tablestyle; }
};

// Fills a new database with what every new drawing holds.
void buildDefaultDrawing(AcDbDatabase& db);
