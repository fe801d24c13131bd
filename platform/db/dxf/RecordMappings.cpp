// Symbol tables and their records between their tags in a file and the database: layers,
// line types, text styles and block records with what the database models of them; the other
// tables' records with their name, the rest kept.

#include <cmath>

#include "db/dxf/DxfMappings.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbLinetypeTable.h"
#include "db/symtab/AcDbOtherTables.h"
#include "db/symtab/AcDbTextStyleTable.h"

namespace dxf {

namespace {

// Everything that differs between the tables, so that loading and saving can share one code path.
// The slot is a reference to the id inside the database: symbolTable fills it, and kindOfTable
// compares against it.
struct TableKind {
  std::string_view name;       // the table's and its records' name in files
  std::string_view subclass;   // the records' subclass marker
  AcDbObjectId& (*slot)(AcDbDatabase&);
  AcDbSymbolTable* (*makeTable)();
  AcDbSymbolTableRecord* (*makeRecord)();
};

// Gives the constructor a plain function address that fits into kTables. The caller owns the
// result until the database has taken it.
template <typename T>
AcDbSymbolTable* makeTable()
{
  return new T;
}

template <typename T>
AcDbSymbolTableRecord* makeRecord()
{
  return new T;
}

// In the order files write them.
const TableKind kTables[] = {
    {"VPORT", "AcDbViewportTableRecord", AcDbDatabaseAccess::viewportTable, makeTable<AcDbViewportTable>,
     makeRecord<AcDbViewportTableRecord>},
    {"LTYPE", "AcDbLinetypeTableRecord", AcDbDatabaseAccess::linetypeTable, makeTable<AcDbLinetypeTable>,
     makeRecord<AcDbLinetypeTableRecord>},
    {"LAYER", "AcDbLayerTableRecord", AcDbDatabaseAccess::layerTable, makeTable<AcDbLayerTable>,
     makeRecord<AcDbLayerTableRecord>},
    {"STYLE", "AcDbTextStyleTableRecord", AcDbDatabaseAccess::textStyleTable, makeTable<AcDbTextStyleTable>,
     makeRecord<AcDbTextStyleTableRecord>},
    {"VIEW", "AcDbViewTableRecord", AcDbDatabaseAccess::viewTable, makeTable<AcDbViewTable>,
     makeRecord<AcDbViewTableRecord>},
    {"UCS", "AcDbUCSTableRecord", AcDbDatabaseAccess::ucsTable, makeTable<AcDbUCSTable>,
     makeRecord<AcDbUCSTableRecord>},
    {"APPID", "AcDbRegAppTableRecord", AcDbDatabaseAccess::regAppTable, makeTable<AcDbRegAppTable>,
     makeRecord<AcDbRegAppTableRecord>},
    {"DIMSTYLE", "AcDbDimStyleTableRecord", AcDbDatabaseAccess::dimStyleTable, makeTable<AcDbDimStyleTable>,
     makeRecord<AcDbDimStyleTableRecord>},
    {"BLOCK_RECORD", "AcDbBlockTableRecord", AcDbDatabaseAccess::blockTable, makeTable<AcDbBlockTable>,
     makeRecord<AcDbBlockTableRecord>},
};

const TableKind* kindByName(std::string_view name)
{
  for (const TableKind& kind : kTables)
    if (kind.name == name)
      return &kind;
  return nullptr;
}

// Goes by the id in the database's slots and not by the class, so a table that is in no database,
// or not in its slot, has no kind.
const TableKind* kindOfTable(const AcDbSymbolTable& table)
{
  AcDbDatabase* db = table.database();
  for (const TableKind& kind : kTables)
    if (db != nullptr && kind.slot(*db) == table.objectId())
      return &kind;
  return nullptr;
}

// The sign only says that the layer is off and is dropped here: -3 gives 3. Whatever lies outside
// 1 to 255, such as 0 or 256, becomes 7.
AcCmColor layerColor(long long index)
{
  AcCmColor color;
  index = index < 0 ? -index : index;
  if (index < 1 || index > 255 || color.setColorIndex(static_cast<std::uint16_t>(index)) != Acad::eOk)
    color.setColorIndex(7);
  return color;
}

// Takes the record data the database models; what it leaves is kept.
bool takeRecordData(Loader& loader, AcDbSymbolTableRecord* record, const Tag& tag, bool& off)
{
  // The casts pick the record's class, and each branch returns for itself. True means the tag is
  // used up; false leaves it to the body reader as a kept tag.
  if (auto* layer = AcDbLayerTableRecord::cast(record)) {
    switch (tag.code) {
    case 62: {
      long long index = loader.integer(tag, 7);
      // Only reported back; loadRecord sets it on the layer once the flags are in place.
      off = index < 0;
      // A true colour from code 420 wins in either order: if it came first, this test protects it,
      // and if it comes later, it overwrites the index.
      if (!layer->color().isByColor())
        layer->setColor(layerColor(index));
      return true;
    }
    case 420: layer->setColor(trueColor(loader.integer(tag, 0))); return true;
    case 6: {
      AcDbObjectId linetype = loader.linetype(loader.wide(tag));
      // The layer stays with the line type it has, and the tag is not kept, so the undefined name
      // does not come back on saving.
      if (linetype.isNull())
        loader.repaired("layer \"" + toUtf8(layer->name()) + "\" uses an undefined line type");
      else
        layer->setLinetypeObjectId(linetype);
      return true;
    }
    case 290: layer->setIsPlottable(loader.integer(tag, 1) != 0); return true;
    case 370: layer->setLineWeight(static_cast<AcDb::LineWeight>(loader.integer(tag, AcDb::kLnWtByLwDefault))); return true;
    default: return false;
    }
  }
  if (auto* linetype = AcDbLinetypeTableRecord::cast(record)) {
    switch (tag.code) {
    case 3: linetype->setComments(loader.wide(tag).c_str()); return true;
    // The dashes themselves, code 49, are not taken here. They stay with the kept tags, and
    // saveRecordData counts them there.
    case 72:
    case 73: return true;  // alignment and dash count follow from the dashes
    case 40: linetype->setPatternLength(loader.real(tag, 0)); return true;
    default: return false;
    }
  }
  if (auto* style = AcDbTextStyleTableRecord::cast(record)) {
    switch (tag.code) {
    case 40: style->setTextSize(loader.real(tag, 0)); return true;
    case 41: style->setXScale(loader.real(tag, 1)); return true;
    // Files hold degrees, the database radians.
    case 50: style->setObliquingAngle(degreesToRadians(loader.real(tag, 0))); return true;
    case 42: style->setPriorSize(loader.real(tag, 0.2)); return true;
    case 3: style->setFileName(loader.wide(tag).c_str()); return true;
    case 4: style->setBigFontFileName(loader.wide(tag).c_str()); return true;
    default: return false;
    }
  }
  if (auto* block = AcDbBlockTableRecord::cast(record)) {
    if (tag.code == 340) {
      block->setLayoutId(loader.reference(tag.value));
      return true;
    }
  }
  return false;
}

}  // namespace

// Returns the table of that name, creating it when the database has none. Null means the name is
// unknown or the table could not be added. The head's tags are read only for a new table.
AcDbSymbolTable* symbolTable(Loader& loader, std::string_view name, const ObjectTags& head)
{
  const TableKind* kind = kindByName(name);
  if (kind == nullptr)
    return nullptr;
  AcDbDatabase& db = loader.db();
  AcDbObjectId& slot = kind->slot(db);
  // An existing table is used as it is, so records from the file join those already there.
  if (auto* existing = dbinternal::peekAs<AcDbSymbolTable>(slot))
    return existing;
  AcDbSymbolTable* table = kind->makeTable();
  // The slot itself receives the new id, which makes the table known to the database and to
  // kindOfTable in one step.
  if (AcDbDatabaseAccess::add(db, table, AcDbObjectId::kNull, false, slot, loader.freeHandle(head.handle)) !=
      Acad::eOk) {
    delete table;
    return nullptr;
  }
  BodyReader body(loader, "AcDbSymbolTable");
  body.read(head.body, [](std::string_view subclass, const Tag& tag) {
    // The name is the kind; the count follows from the records.
    return (subclass.empty() && tag.code == 2) || ((subclass.empty() || subclass == "AcDbSymbolTable") && tag.code == 70);
  });
  body.finish(slot);
  loader.keepExtras(head, slot);
  return table;
}

// Gathers name and flags while reading and adds the record only afterwards, because the name
// decides whether it can be added. A refused record is deleted and gives a null id.
AcDbObjectId loadRecord(Loader& loader, AcDbSymbolTable* table, const ObjectTags& tags)
{
  const TableKind* kind = kindOfTable(*table);
  if (kind == nullptr || tags.type != kind->name) {
    loader.repaired("a " + std::string(tags.type) + " record in a table of other records is left out");
    return AcDbObjectId::kNull;
  }
  AcDbSymbolTableRecord* record = kind->makeRecord();
  bool isBlock = AcDbBlockTableRecord::cast(record) != nullptr;
  std::wstring name;
  long long flags = 0;
  bool off = false;
  BodyReader body(loader, kind->subclass);
  body.read(tags.body, [&](std::string_view subclass, const Tag& tag) {
    // Tags of the base subclass are not interpreted. They are kept, and saveSymbolTable writes
    // them back under the same marker.
    if (subclass == "AcDbSymbolTableRecord")
      return false;
    if (tag.code == 2) {
      name = loader.wide(tag);
      return true;
    }
    // For block records the tag goes on to takeRecordData, which leaves it to the kept tags.
    if (tag.code == 70 && !isBlock) {  // a block record's 70 is its insertion units
      flags = loader.integer(tag, 0);
      return true;
    }
    return takeRecordData(loader, record, tag, off);
  });
  // Text styles of shape files have no name.
  if (name.empty() && !(AcDbTextStyleTableRecord::cast(record) && (flags & 1))) {
    loader.repaired("a " + std::string(kind->name) + " record without a name is left out");
    delete record;
    return AcDbObjectId::kNull;
  }
  AcDbSymbolTableAccess::setFlags(record, static_cast<Adesk::UInt16>(flags));
  if (auto* layer = AcDbLayerTableRecord::cast(record))
    layer->setIsOff(off);
  AcDbObjectId id;
  AcDbHandle handle = loader.freeHandle(tags.handle);
  Acad::ErrorStatus es = AcDbSymbolTableAccess::addFromFile(table, record, name, id, handle);
  // A taken name gets a numbered suffix until one is free: a second "A" becomes "A$1", a third
  // "A$2". The repair is reported once, and any status other than a duplicate name ends the loop.
  for (int n = 1; es == Acad::eDuplicateRecordName; ++n) {
    std::wstring renamed = name + L"$" + std::to_wstring(n);
    if (n == 1)
      loader.repaired("two " + std::string(kind->name) + " records are named \"" + toUtf8(name) + "\"");
    es = AcDbSymbolTableAccess::addFromFile(table, record, renamed, id, handle);
  }
  if (es != Acad::eOk) {
    delete record;
    return AcDbObjectId::kNull;
  }
  body.finish(id);
  loader.keepExtras(tags, id);
  return id;
}

// ---- Writing --------------------------------------------------------------------------------

namespace {

// Writes the values the database models for the record's class. What a file gave beyond them
// follows from saveSymbolTable through keptOf, so fixed values are added only when nothing was
// kept.
void saveRecordData(Saver& saver, const AcDbSymbolTableRecord& record)
{
  TagWriter& out = saver.out();
  const dbinternal::FileExtras* extras = dbinternal::extrasOf(record.objectId());
  bool nothingKept = extras == nullptr || extras->own.empty();
  if (auto* layer = AcDbLayerTableRecord::cast(&record)) {
    AcCmColor color = layer->color();
    int index = color.colorIndex();
    // The counterpart of reading: a layer that is off gets the negated index, so 3 is written as
    // -3.
    out.integer(62, layer->isOff() ? -index : index);
    // Added to the index above, not instead of it; on reading, the true colour takes precedence.
    if (color.isByColor())
      out.integer(420, trueColorValue(color));
    std::wstring linetype = saver.recordName(layer->linetypeObjectId());
    out.string(6, linetype.empty() ? std::wstring(L"Continuous") : linetype);
    if (!layer->isPlottable())
      out.integer(290, 0);
    out.integer(370, layer->lineWeight());
    return;
  }
  if (auto* linetype = AcDbLinetypeTableRecord::cast(&record)) {
    out.string(3, std::wstring_view(linetype->comments()));
    out.integer(72, 65);
    int dashes = 0;
    // The dashes are only counted here, each comparison adding 0 or 1. The tags go out later with
    // the kept ones, and the count written before them has to agree.
    if (extras != nullptr)
      for (std::size_t i = 0; i < extras->own.size(); ++i)
        dashes += extras->own.code(i) == 49;
    out.integer(73, dashes);
    out.real(40, linetype->patternLength());
    return;
  }
  if (auto* style = AcDbTextStyleTableRecord::cast(&record)) {
    out.real(40, style->textSize());
    out.real(41, style->xScale());
    writeAngleDegrees(out, 50, style->obliquingAngle());
    out.real(42, style->priorSize());
    out.string(3, std::wstring_view(style->fileName()));
    out.string(4, std::wstring_view(style->bigFontFileName()));
    if (nothingKept)
      out.integer(71, 0);  // where the text generation flags a file gave come back
    return;
  }
  if (auto* block = AcDbBlockTableRecord::cast(&record)) {
    AcDbObjectId layout = block->getLayoutId();
    // A layout that is not written becomes a null handle, so the block refers to nothing missing.
    out.handle(340, saver.isWritten(layout) ? layout : AcDbObjectId::kNull);
    if (nothingKept) {
      out.integer(70, 0);
      out.integer(280, 1);
      out.integer(281, 0);
    }
    return;
  }
  if (AcDbViewportTableRecord::cast(&record) && nothingKept) {
    // A view of the drawing's extents.
    AcGePoint3d min = saver.db().extmin(), max = saver.db().extmax();
    // Extents that were never set have their minimum above their maximum, 1e20 against -1e20. The
    // view then is 10 high and centred on the origin.
    bool empty = min.x > max.x;
    // A tenth more than the drawing needs: y from 0 to 100 gives 110. The lower bound keeps the
    // height above zero for a flat drawing, such as a single horizontal line.
    double height = empty ? 10 : std::max(max.y - min.y, 1e-6) * 1.1;
    writeFixedTags(out, {{10, "0.0"}, {20, "0.0"}, {11, "1.0"}, {21, "1.0"}});
    // The middle of the extents: corners (0, 0) and (200, 100) give (100, 50).
    out.point2d(12, empty ? 0 : (min.x + max.x) / 2, empty ? 0 : (min.y + max.y) / 2);
    writeFixedTags(out, {{13, "0.0"}, {23, "0.0"}, {14, "0.5"}, {24, "0.5"}, {15, "0.5"}, {25, "0.5"},
                         {16, "0.0"}, {26, "0.0"}, {36, "1.0"}, {17, "0.0"}, {27, "0.0"}, {37, "0.0"}});
    out.real(40, height);
    writeFixedTags(out, {{41, "1.5"}, {42, "50.0"}, {43, "0.0"}, {44, "0.0"}, {50, "0.0"}, {51, "0.0"}, {71, "0"},
                         {72, "1000"}, {73, "1"}, {74, "3"}, {75, "0"}, {76, "0"}, {77, "0"}, {78, "0"}});
  }
}

}  // namespace

// The name must be one from kTables, since the record loop relies on its kind.
void saveSymbolTable(Saver& saver, std::string_view name, const AcDbSymbolTable& table)
{
  const TableKind* kind = kindByName(name);
  TagWriter& out = saver.out();
  // Collected beforehand because their number goes into the table's head, ahead of the records,
  // and must count only those that are written.
  std::vector<const AcDbSymbolTableRecord*> records;
  for (const AcDbObjectId& id : table.recordIds())
    if (auto* record = dbinternal::peekAs<AcDbSymbolTableRecord>(id); record && saver.isWritten(id))
      records.push_back(record);
  out.raw(0, "TABLE");
  out.raw(2, name);
  out.handle(5, table.objectId());
  const dbinternal::FileExtras* extras = dbinternal::extrasOf(table.objectId());
  // The extension dictionary is mentioned only if it is written too.
  if (extras != nullptr && saver.isWritten(extras->extensionDictionary)) {
    out.raw(102, "{ACAD_XDICTIONARY");
    out.handle(360, extras->extensionDictionary);
    out.raw(102, "}");
  }
  // Tables have no owner; symbolTable adds them with a null one.
  out.raw(330, "0");
  out.raw(100, "AcDbSymbolTable");
  out.integer(70, static_cast<long long>(records.size()));
  // Table data beyond the count (the dimension style table's own subclass).
  bool dimensionPart = false;
  for (std::size_t i = 0; extras != nullptr && i < extras->own.size(); ++i) {
    // This marker has just been written; the kept copy would make a second one. The loop does not
    // run at all when there are no extras.
    if (extras->own.code(i) == 100 && extras->own.value(i) == "AcDbSymbolTable")
      continue;
    dimensionPart = dimensionPart || (extras->own.code(i) == 100 && extras->own.value(i) == "AcDbDimStyleTable");
    saver.kept(extras->own, i, i + 1);
  }
  // A dimension style table that kept no such marker from a file still gets one.
  if (name == "DIMSTYLE" && !dimensionPart)
    out.raw(100, "AcDbDimStyleTable");
  for (const AcDbSymbolTableRecord* record : records) {
    // Dimension styles carry their handle under 105, because code 5 has another use in their
    // records.
    saver.head(name, record->objectId(), table.objectId(), name == "DIMSTYLE" ? 105 : 5);
    saver.subclass("AcDbSymbolTableRecord");
    saver.keptOf("AcDbSymbolTableRecord");
    saver.subclass(kind->subclass);
    out.string(2, std::wstring_view(record->name()));
    auto* block = AcDbBlockTableRecord::cast(record);
    // For a block record, code 70 comes from the kept tags or from saveRecordData, so writing
    // flags here would give it twice.
    if (block == nullptr)
      out.integer(70, record->flags());
    saveRecordData(saver, *record);
    // Last within the subclass, so that the kept tags still stand under the marker they were read
    // from.
    saver.keptOf(kind->subclass);
    saver.tail();
  }
  out.raw(0, "ENDTAB");
}

}  // namespace dxf
