// What every drawing holds: the symbol tables with their standard records, model and paper
// space with their layouts, the named-object dictionary with groups, layouts and table
// styles, and the current settings. A new drawing gets all of it; a drawing read from a file
// gets whatever the file left out.

#include <vector>

#include "db/AcDbDatabase.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbLayout.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/Names.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbLinetypeTable.h"
#include "db/symtab/AcDbOtherTables.h"
#include "db/symtab/AcDbTextStyleTable.h"
#include "db/table/AcDbTable.h"

namespace {

template <typename Table>
Table* ensureTable(AcDbDatabase& db, AcDbObjectId& slot)
{
  if (auto* table = dbinternal::peekAs<Table>(slot))
    return table;
  AcDbDatabaseAccess::add(db, new Table, AcDbObjectId::kNull, false, slot);
  return dbinternal::peekAs<Table>(slot);
}

// The record of that name, added (closed) when the table has none.
template <typename Record>
AcDbObjectId ensureRecord(AcDbSymbolTable* table, const ACHAR* name, Record* (*make)() = nullptr)
{
  AcDbObjectId id;
  if (table == nullptr || table->getAt(name, id) == Acad::eOk)
    return id;
  Record* record = make ? make() : new Record;
  record->setName(name);
  if (AcDbSymbolTableAccess::add(table, record, id, false) != Acad::eOk) {
    delete record;
    return AcDbObjectId::kNull;
  }
  return id;
}

// The dictionary entry of that name; a new dictionary takes the name when the entry is
// missing or holds anything else (an erased object, one that is not there, no dictionary).
AcDbObjectId ensureDictionary(AcDbDictionary* parent, const ACHAR* name)
{
  AcDbObjectId id;
  if (parent->getAt(name, id) == Acad::eOk)
    if (AcDbObject* existing = AcDbDictionary::cast(dbinternal::peek(id))) {
      // Its entry makes it the parent's, whatever owner a damaged file gave it.
      if (existing->ownerId() != parent->objectId())
        AcDbObjectAccess::setOwner(existing, parent->objectId());
      return id;
    }
  AcDbObjectAccess::changeOwned(parent, [&] { parent->remove(name); });
  auto* made = new AcDbDictionary;
  if (AcDbDictionaryAccess::add(parent, name, made, id) != Acad::eOk) {
    delete made;
    return AcDbObjectId::kNull;
  }
  return id;
}

// Gives a layout block a layout in the layouts dictionary when it has none there.
void ensureLayout(AcDbDictionary* layouts, AcDbBlockTableRecord* block, const ACHAR* name, int tabOrder)
{
  AcDbObjectId existing = block->getLayoutId();
  if (auto* layout = AcDbLayout::cast(dbinternal::peek(existing)); layout && !layout->isErased()) {
    if (layouts->has(existing))
      return;
    // A layout the dictionary lost (its owner gone) joins it again.
    std::wstring layoutName = *layout->getLayoutName() ? layout->getLayoutName() : name;
    for (int n = 2; layouts->has(layoutName.c_str()); ++n)
      layoutName = std::wstring(layout->getLayoutName()) + std::to_wstring(n);
    AcDbObjectAccess::changeOwned(layouts, [&] { layouts->remove(layoutName.c_str()); });
    if (AcDbDictionaryAccess::addEntry(layouts, layoutName, existing))
      AcDbObjectAccess::setOwner(layout, layouts->objectId());
    return;
  }
  std::wstring layoutName = name;
  for (int n = 2; layouts->has(layoutName.c_str()); ++n)
    layoutName = std::wstring(name) + std::to_wstring(n);
  // An entry of that name that holds nothing live gives way.
  AcDbObjectAccess::changeOwned(layouts, [&] { layouts->remove(layoutName.c_str()); });
  auto* layout = new AcDbLayout;
  layout->setLayoutName(layoutName.c_str());
  layout->setTabOrder(tabOrder);
  layout->setBlockTableRecordId(block->objectId());
  AcDbObjectId id;
  if (AcDbDictionaryAccess::add(layouts, layoutName.c_str(), layout, id) != Acad::eOk) {
    delete layout;
    return;
  }
  AcDbObjectAccess::changeOwned(block, [&] { block->setLayoutId(id); });
}

// Moves a live table style in use that the styles dictionary does not hold into it.
void keepStyleInDictionary(AcDbDictionary* styles, AcDbObjectId id)
{
  auto* style = dbinternal::peekAs<AcDbTableStyle>(id);
  if (style == nullptr || style->isErased())
    return;
  if (styles->has(id)) {
    // Its entry makes it the dictionary's, whatever owner a damaged file gave it.
    if (style->ownerId() != styles->objectId())
      AcDbObjectAccess::setOwner(style, styles->objectId());
    return;
  }
  if (auto* owner = dbinternal::peekAs<AcDbDictionary>(style->ownerId()))
    AcDbObjectAccess::changeOwned(owner, [&] { owner->remove(id); });
  std::wstring base = *style->description() ? style->description() : L"Standard";
  std::wstring name = base;
  for (int n = 2; styles->has(name.c_str()); ++n)
    name = base + std::to_wstring(n);
  AcDbObjectAccess::changeOwned(styles, [&] { styles->remove(name.c_str()); });
  if (AcDbDictionaryAccess::addEntry(styles, name, id))
    AcDbObjectAccess::setOwner(style, styles->objectId());
}

bool isLiveStyle(AcDbObjectId id)
{
  auto* style = dbinternal::peekAs<AcDbTableStyle>(id);
  return style != nullptr && !style->isErased();
}

bool holdsLiveStyle(const AcDbDictionary& styles)
{
  for (const auto& entry : styles.entries())
    if (isLiveStyle(entry.second))
      return true;
  return false;
}

template <typename Visit>
void forEachTable(AcDbDatabase& db, Visit visit)
{
  auto* blocks = dbinternal::peekAs<AcDbBlockTable>(db.blockTableId());
  for (const AcDbObjectId& blockId : blocks ? blocks->recordIds() : std::vector<AcDbObjectId>{}) {
    auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(blockId);
    for (const AcDbObjectId& id : block && !block->isErased() ? block->entityIds() : std::vector<AcDbObjectId>{})
      if (auto* table = dbinternal::peekAs<AcDbTable>(id); table && !table->isErased())
        visit(*table);
  }
}

}  // namespace

void completeSymbolTables(AcDbDatabase& db)
{
  auto* blocks = ensureTable<AcDbBlockTable>(db, AcDbDatabaseAccess::blockTable(db));
  auto* layers = ensureTable<AcDbLayerTable>(db, AcDbDatabaseAccess::layerTable(db));
  auto* styles = ensureTable<AcDbTextStyleTable>(db, AcDbDatabaseAccess::textStyleTable(db));
  auto* linetypes = ensureTable<AcDbLinetypeTable>(db, AcDbDatabaseAccess::linetypeTable(db));
  auto* viewports = ensureTable<AcDbViewportTable>(db, AcDbDatabaseAccess::viewportTable(db));
  ensureTable<AcDbViewTable>(db, AcDbDatabaseAccess::viewTable(db));
  ensureTable<AcDbUCSTable>(db, AcDbDatabaseAccess::ucsTable(db));
  auto* apps = ensureTable<AcDbRegAppTable>(db, AcDbDatabaseAccess::regAppTable(db));
  auto* dimstyles = ensureTable<AcDbDimStyleTable>(db, AcDbDatabaseAccess::dimStyleTable(db));

  ensureRecord<AcDbLinetypeTableRecord>(linetypes, L"ByBlock");
  AcDbObjectId byLayer = ensureRecord<AcDbLinetypeTableRecord>(linetypes, L"ByLayer");
  AcDbObjectId continuous = ensureRecord<AcDbLinetypeTableRecord>(linetypes, L"Continuous", +[] {
    auto* record = new AcDbLinetypeTableRecord;
    record->setComments(L"Solid line");
    return record;
  });
  AcDbObjectId layerZero = ensureRecord<AcDbLayerTableRecord>(layers, L"0");
  if (auto* layer = dbinternal::peekAs<AcDbLayerTableRecord>(layerZero); layer && layer->linetypeObjectId().isNull())
    AcDbObjectAccess::changeOwned(layer, [&] { layer->setLinetypeObjectId(continuous); });
  AcDbObjectId standard = ensureRecord<AcDbTextStyleTableRecord>(styles, L"Standard");
  ensureRecord<AcDbRegAppTableRecord>(apps, L"ACAD");
  ensureRecord<AcDbDimStyleTableRecord>(dimstyles, L"Standard");
  ensureRecord<AcDbViewportTableRecord>(viewports, L"*Active");
  ensureRecord<AcDbBlockTableRecord>(blocks, ACDB_MODEL_SPACE);
  ensureRecord<AcDbBlockTableRecord>(blocks, ACDB_PAPER_SPACE);

  auto valid = [&](AcDbObjectId id, AcRxClass* cls) {
    AcDbObject* object = dbinternal::peek(id);
    return object != nullptr && id.database() == &db && !object->isErased() && object->isKindOf(cls);
  };
  if (!valid(db.clayer(), AcDbLayerTableRecord::desc()))
    AcDbDatabaseAccess::clayer(db) = layerZero;
  if (!valid(db.textstyle(), AcDbTextStyleTableRecord::desc()))
    AcDbDatabaseAccess::textstyle(db) = standard;
  if (!valid(db.celtype(), AcDbLinetypeTableRecord::desc()))
    AcDbDatabaseAccess::celtype(db) = byLayer;
}

void completeObjects(AcDbDatabase& db)
{
  AcDbObjectId& nodId = AcDbDatabaseAccess::namedObjects(db);
  if (AcDbDictionary::cast(dbinternal::peek(nodId)) == nullptr)
    AcDbDatabaseAccess::add(db, new AcDbDictionary, AcDbObjectId::kNull, false, nodId);
  auto* nod = dbinternal::peekAs<AcDbDictionary>(nodId);
  ensureDictionary(nod, L"ACAD_GROUP");
  auto* layouts = dbinternal::peekAs<AcDbDictionary>(ensureDictionary(nod, L"ACAD_LAYOUT"));
  auto* styles = dbinternal::peekAs<AcDbDictionary>(ensureDictionary(nod, L"ACAD_TABLESTYLE"));

  auto* blocks = dbinternal::peekAs<AcDbBlockTable>(db.blockTableId());
  if (layouts != nullptr && blocks != nullptr) {
    int paper = 0;
    for (const AcDbObjectId& id : blocks->recordIds()) {
      auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(id);
      if (block == nullptr || block->isErased() || !block->isLayout())
        continue;
      bool model = dbinternal::sameName(block->name(), ACDB_MODEL_SPACE);
      ensureLayout(layouts, block, model ? L"Model" : L"Layout1", model ? 0 : ++paper);
    }
  }

  if (styles != nullptr) {
    // The styles the dictionary names, the current one and those of tables are the
    // dictionary's, where files keep styles: a save writes what the drawing holds now.
    std::vector<AcDbObjectId> named;
    for (const auto& entry : styles->entries())
      named.push_back(entry.second);
    for (const AcDbObjectId& id : named)
      keepStyleInDictionary(styles, id);
    keepStyleInDictionary(styles, db.tablestyle());
    forEachTable(db, [&](AcDbTable& table) { keepStyleInDictionary(styles, table.GetTableStyle()); });
    // Entries that hold no style are not saved, so they count for nothing here either.
    if (!holdsLiveStyle(*styles)) {
      AcDbObjectAccess::changeOwned(styles, [&] { styles->remove(L"Standard"); });
      auto* style = new AcDbTableStyle;
      style->setDescription(L"Standard");
      AcDbObjectId id;
      if (AcDbDictionaryAccess::add(styles, L"Standard", style, id) != Acad::eOk)
        delete style;
    }
  }
  if (AcDbTableStyle::cast(dbinternal::peek(db.tablestyle())) == nullptr && styles != nullptr) {
    AcDbObjectId id;
    if (styles->getAt(L"Standard", id) != Acad::eOk)
      for (const auto& entry : styles->entries())
        if (isLiveStyle(entry.second)) {
          id = entry.second;
          break;
        }
    AcDbDatabaseAccess::tablestyle(db) = id;
  }
  // A table without a style it can show takes the current one.
  forEachTable(db, [&](AcDbTable& table) {
    auto* style = dbinternal::peekAs<AcDbTableStyle>(table.GetTableStyle());
    if (style == nullptr || style->isErased() || table.GetTableStyle().database() != &db)
      AcDbObjectAccess::changeOwned(&table, [&] { table.PutTableStyle(db.tablestyle()); });
  });
}

void completeDrawing(AcDbDatabase& db)
{
  completeSymbolTables(db);
  completeObjects(db);
}

void buildDefaultDrawing(AcDbDatabase& db) { completeDrawing(db); }
