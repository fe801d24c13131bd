#pragma once
// The database's own bookkeeping that its containers (tables, blocks, dictionaries), its
// copying and its file reader use.

#include <algorithm>
#include <deque>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/internal/DrawingFile.h"

// Handles from this one up, which only damaged files hold, never move the handle seed: counting
// on from them could run out of handles.
constexpr std::uint64_t kHandleSeedLimit = std::uint64_t(1) << 62;

struct AcDbDatabaseAccess {
  // Makes a new object part of the database under `owner`; it is left open for write when
  // leaveOpen, else closed.
  static Acad::ErrorStatus add(AcDbDatabase& db, AcDbObject* object, AcDbObjectId owner, bool leaveOpen,
                               AcDbObjectId& id, AcDbHandle handle = AcDbHandle());
  // Deletes an object for good; its id stays but names nothing any more.
  static void purge(AcDbObject* object);
  // Puts `object` in the place of `old`, which is deleted: the same id, handle and owner, as
  // purging the old and adding the new with its handle gives, without looking the handle up.
  static void replace(AcDbObject* old, AcDbObject* object);
  // Takes over everything `from` holds; `from` gets what `into` held.
  static void adopt(AcDbDatabase& into, AcDbDatabase& from);
  // The drawing file the database belongs to (made when missing).
  static dbinternal::DrawingFile& file(AcDbDatabase& db);
  static const dbinternal::DrawingFile* fileIfAny(const AcDbDatabase& db) { return db.m_file.get(); }
  static void setFileName(AcDbDatabase& db, const std::wstring& name) { db.m_fileName = name; }
  // Makes later anonymous names of that kind ("*T7" for "*T") come after this one.
  static void noteAnonymousName(AcDbDatabase& db, const std::wstring& name);
  // Handles that objects added without one take first (a rebuilt graphics block takes the
  // handles of the graphics it replaces, so saving it again gives the same file).
  static std::deque<AcDbHandle>& handlePool(AcDbDatabase& db) { return db.m_handlePool; }
  static void setHandseed(AcDbDatabase& db, std::uint64_t next) { db.m_handseed = std::max(db.m_handseed, next); }
  // Every object id the database has made, in the order it made them.
  static const std::deque<AcDbStub>& stubs(const AcDbDatabase& db) { return db.m_stubs; }
  static std::uint64_t symbolGeneration(const AcDbDatabase& db) { return db.m_symbolGeneration; }
  static void namesChanged(AcDbDatabase& db) { ++db.m_symbolGeneration; }
  static void noteChanged(AcDbDatabase& db) { db.noteChanged(); }
  // "*T" gives "*T1", "*T2"... never used before in this database.
  static std::wstring nextAnonymousName(AcDbDatabase& db, const std::wstring& prefix);
  // A handle for something the file format names but the database keeps as part of an object
  // (the begin and end markers of a block).
  // Handles of the pool come first.
  static AcDbHandle reserveHandle(AcDbDatabase& db);

  static AcDbObjectId& blockTable(AcDbDatabase& db) { return db.m_blockTable; }
  static AcDbObjectId& layerTable(AcDbDatabase& db) { return db.m_layerTable; }
  static AcDbObjectId& textStyleTable(AcDbDatabase& db) { return db.m_textStyleTable; }
  static AcDbObjectId& linetypeTable(AcDbDatabase& db) { return db.m_linetypeTable; }
  static AcDbObjectId& namedObjects(AcDbDatabase& db) { return db.m_namedObjects; }
  static AcDbObjectId& regAppTable(AcDbDatabase& db) { return db.m_regAppTable; }
  static AcDbObjectId& viewportTable(AcDbDatabase& db) { return db.m_viewportTable; }
  static AcDbObjectId& viewTable(AcDbDatabase& db) { return db.m_viewTable; }
  static AcDbObjectId& ucsTable(AcDbDatabase& db) { return db.m_ucsTable; }
  static AcDbObjectId& dimStyleTable(AcDbDatabase& db) { return db.m_dimStyleTable; }
  static void setExtents(AcDbDatabase& db, const AcGePoint3d& min, const AcGePoint3d& max)
  {
    db.m_extmin = min;
    db.m_extmax = max;
  }
  static AcDbObjectId& clayer(AcDbDatabase& db) { return db.m_clayer; }
  static AcDbObjectId& textstyle(AcDbDatabase& db) { return db.m_textstyle; }
  static AcDbObjectId& celtype(AcDbDatabase& db) { return db.m_celtype; }
  static AcDbObjectId& tablestyle(AcDbDatabase& db) { return db.m_tablestyle; }
};

// Fills a new database with what every new drawing holds.
void buildDefaultDrawing(AcDbDatabase& db);
// Adds what a drawing must hold and the database lacks: the symbol tables with their standard
// records and the current layer, text style and line type...
void completeSymbolTables(AcDbDatabase& db);
// ...and the named-object dictionary with groups, layouts and table styles, a layout for
// every layout block, and the current table style.
void completeObjects(AcDbDatabase& db);
void completeDrawing(AcDbDatabase& db);
