#pragma once
// A drawing database: the objects of one drawing, found by id or handle, with the symbol tables,
// the named-object dictionary and the current settings, and copying between databases.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "db/acadstrc.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "rx/rxobject.h"

class AcDbObject;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbTextStyleTable;
class AcDbLinetypeTable;
class AcDbDictionary;
class AcDbUndoRecord;
struct AcDbStub;
namespace dbinternal {
struct DrawingFile;
}

class AcDbDatabase : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDatabase);

  // With buildDefaultDrawing the database holds what every new drawing holds: model and paper
  // space with their layouts, layer "0", the line types, text style "Standard", the
  // named-object dictionary and table style "Standard". Without, it is empty (for a reader).
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase() override;
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  // ---- Files -------------------------------------------------------------------------------
  // Reads a drawing file (ASCII DXF) in place of what the database held. shareMode 0x20 keeps
  // other programs from writing the file while the database exists (0x10 from reading it too,
  // 0x40 keeps nothing). A file that cannot be read leaves the database as it was.
  Acad::ErrorStatus readDwgFile(const ACHAR* fileName, int shareMode = 0x20,
                                bool allowCPConversion = false, const ACHAR* password = nullptr);
  // Writes the drawing beside the file and then puts it in the file's place, so the old file
  // stays whole when writing fails. Refused while another holder keeps writers out.
  Acad::ErrorStatus saveAs(const ACHAR* fileName);
  // The file the database was read from or last saved to; empty for a new drawing.
  const ACHAR* fileName() const { return m_fileName.c_str(); }
  // Whether objects were changed, added or erased (or a step undone) since the drawing was read,
  // saved or made: what an editor asks about before it lets the drawing go.
  bool hasUnsavedChanges() const { return m_changes != m_savedChanges; }
  // What the database holds now counts as saved.
  void markSaved() { m_savedChanges = m_changes; }

  // ---- Objects -----------------------------------------------------------------------------
  // Makes a new object part of the database, with a new handle and no owner; it is left open
  // for write. Objects that have an owner are added through the owner (a block, a dictionary).
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* object);
  // The same at a given handle (a file's), which must not hold an object yet.
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* object, AcDbHandle handle);
  // The id of a handle; with createIfNotFound an id is made for a handle whose object comes
  // later (a file refers forward).
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                    Adesk::UInt32 xRefId = 0);
  // The next handle the database hands out.
  AcDbHandle handseed() const { return AcDbHandle(m_handseed); }
  // Objects open in this database now (each open counts once).
  int numberOfOpenObjects() const { return m_openObjects; }

  // ---- Tables and dictionaries -------------------------------------------------------------
  AcDbObjectId blockTableId() const { return m_blockTable; }
  AcDbObjectId layerTableId() const { return m_layerTable; }
  AcDbObjectId textStyleTableId() const { return m_textStyleTable; }
  AcDbObjectId linetypeTableId() const { return m_linetypeTable; }
  AcDbObjectId namedObjectsDictionaryId() const { return m_namedObjects; }
  AcDbObjectId regAppTableId() const { return m_regAppTable; }
  AcDbObjectId viewportTableId() const { return m_viewportTable; }
  AcDbObjectId viewTableId() const { return m_viewTable; }
  AcDbObjectId UCSTableId() const { return m_ucsTable; }
  AcDbObjectId dimStyleTableId() const { return m_dimStyleTable; }
  AcDbObjectId tableStyleDictionaryId() const;
  AcDbObjectId layoutDictionaryId() const;

  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode) { return getBlockTable(table, mode); }
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode) { return getLayerTable(table, mode); }
  Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode)
  {
    return getTextStyleTable(table, mode);
  }
  Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode)
  {
    return getLinetypeTable(table, mode);
  }
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode);
  // The dictionary of table styles ("ACAD_TABLESTYLE"), made when missing.
  Acad::ErrorStatus getTableStyleDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode);

  // ---- Current settings --------------------------------------------------------------------
  AcDbObjectId clayer() const { return m_clayer; }
  Acad::ErrorStatus setClayer(AcDbObjectId layer);
  AcDbObjectId textstyle() const { return m_textstyle; }
  Acad::ErrorStatus setTextstyle(AcDbObjectId style);
  AcDbObjectId celtype() const { return m_celtype; }
  AcDbObjectId tablestyle() const { return m_tablestyle; }
  Acad::ErrorStatus setTablestyle(AcDbObjectId style);
  // The base point of the drawing when it is inserted as a block elsewhere.
  AcGePoint3d insbase() const { return m_insbase; }
  void setInsbase(const AcGePoint3d& base) { m_insbase = base; }
  // The drawing's units for insertion elsewhere: 0 none, 1 inches, 2 feet, 4 millimetres,
  // 5 centimetres, 6 metres... (0 to 24).
  int insunits() const { return m_insunits; }
  Acad::ErrorStatus setInsunits(int units);
  // The drawing limits of model space and of paper space.
  AcGePoint2d limmin() const { return m_limmin; }
  AcGePoint2d limmax() const { return m_limmax; }
  void setLimmin(const AcGePoint2d& p) { m_limmin = p; }
  void setLimmax(const AcGePoint2d& p) { m_limmax = p; }
  AcGePoint2d plimmin() const { return m_plimmin; }
  AcGePoint2d plimmax() const { return m_plimmax; }
  void setPlimmin(const AcGePoint2d& p) { m_plimmin = p; }
  void setPlimmax(const AcGePoint2d& p) { m_plimmax = p; }
  // The box around model space's entities as last worked out (by updateExt, or by the file
  // the drawing came from). An empty drawing has min above max.
  AcGePoint3d extmin() const { return m_extmin; }
  AcGePoint3d extmax() const { return m_extmax; }
  Acad::ErrorStatus updateExt(bool doBestFit = false);
  // The blocks of model space and of the first paper space layout.
  AcDbObjectId modelSpaceId() const;
  AcDbObjectId paperSpaceId() const;

  // ---- Copying between databases -----------------------------------------------------------
  // A new database (the caller deletes it) whose model space holds copies of the entities, with
  // everything they depend on, and whose base point is `basePoint`.
  Acad::ErrorStatus wblock(AcDbDatabase*& output, const AcDbObjectIdArray& ids, const AcGePoint3d& basePoint);
  // A new database whose model space holds copies of the block's entities; its base point is
  // the block's origin.
  Acad::ErrorStatus wblock(AcDbDatabase*& output, AcDbObjectId blockId);
  // Copies the source's model space into this database as the block `name`, with the source's
  // base point as origin. A block of that name is redefined: it keeps its id and references
  // and holds the new content. Records that this database has by name are kept as they are.
  Acad::ErrorStatus insert(AcDbObjectId& blockId, const ACHAR* name, AcDbDatabase* source,
                           bool preserveSourceDatabase = true);

  // ---- Undo --------------------------------------------------------------------------------
  // A database records no undo until told to (the editor does for its documents); disabling
  // forgets what was recorded.
  bool undoRecording() const { return m_undo != nullptr; }
  void disableUndoRecording(bool disable);
  // The record, or null while nothing is recorded.
  AcDbUndoRecord* undoRecord() const { return m_undo.get(); }

  // ---- Live databases ----------------------------------------------------------------------
  // A number that names this database for the editor's entity names; never reused.
  std::uint64_t serialNumber() const { return m_serial; }
  static AcDbDatabase* fromSerialNumber(std::uint64_t serial);

 private:
  friend struct AcDbDatabaseAccess;
  friend class AcDbObject;
  friend struct AcDbObjectAccess;
  friend struct AcDbObjectOpen;

  AcDbStub* newStub(AcDbHandle handle);
  void noteOpens(int delta) { m_openObjects += delta; }
  void noteErased(AcDbObject* object);
  void noteChanged() { ++m_changes; }

  std::wstring m_fileName;
  std::unique_ptr<dbinternal::DrawingFile> m_file;
  std::unique_ptr<AcDbUndoRecord> m_undo;
  std::deque<AcDbStub> m_stubs;
  std::unordered_map<std::uint64_t, AcDbStub*> m_byHandle;
  std::uint64_t m_handseed = 1;
  std::uint64_t m_serial = 0;
  int m_openObjects = 0;
  std::uint64_t m_changes = 0;
  std::uint64_t m_savedChanges = 0;
  std::uint64_t m_symbolGeneration = 0;  // changes whenever a named record is erased or renamed
  std::map<std::wstring, int> m_anonymousCounters;
  std::deque<AcDbHandle> m_handlePool;  // handles to hand out again before new ones

  AcDbObjectId m_blockTable, m_layerTable, m_textStyleTable, m_linetypeTable, m_namedObjects;
  AcDbObjectId m_regAppTable, m_viewportTable, m_viewTable, m_ucsTable, m_dimStyleTable;
  AcDbObjectId m_clayer, m_textstyle, m_celtype, m_tablestyle;
  AcGePoint3d m_insbase;
  int m_insunits = 1;
  AcGePoint2d m_limmin, m_limmax{12, 9}, m_plimmin, m_plimmax{12, 9};
  AcGePoint3d m_extmin{1e20, 1e20, 1e20}, m_extmax{-1e20, -1e20, -1e20};
};

class AcDbHostApplicationServices {
 public:
  AcDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(AcDbDatabase* database) { m_working = database; }

 private:
  AcDbDatabase* m_working = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();

// Why the database's last readDwgFile or saveAs failed, in the words of the file's reader or
// writer ("the file is empty", "it is a folder, not a file", "... is read-only"); empty after a
// success.
const ACHAR* acdbFileErrorText(const AcDbDatabase* db);
