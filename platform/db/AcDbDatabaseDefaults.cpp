// What every new drawing holds.

#include "db/AcDbDatabase.h"
#include "db/dbopen.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbLayout.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/internal/DatabaseAccess.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbLinetypeTable.h"
#include "db/symtab/AcDbTextStyleTable.h"

namespace {

template <typename Table>
AcDbObjectId addTable(AcDbDatabase& db)
{
  AcDbObjectId id;
  AcDbDatabaseAccess::add(db, new Table, AcDbObjectId::kNull, false, id);
  return id;
}

// Adds a record to the table (opened for the purpose) and returns it closed.
template <typename Table, typename Record>
AcDbObjectId addRecord(AcDbDatabase& db, Record* record)
{
  Table* table = nullptr;
  AcDbObjectId id;
  if (db.getSymbolTable(table, AcDb::kForWrite) != Acad::eOk) {
    delete record;
    return id;
  }
  if (table->add(id, record) == Acad::eOk)
    record->close();
  else
    delete record;
  table->close();
  return id;
}

AcDbObjectId addDictionary(AcDbDictionary* parent, const ACHAR* name, AcDbObject* object)
{
  AcDbObjectId id;
  if (parent->setAt(name, object, id) == Acad::eOk)
    object->close();
  else
    delete object;
  return id;
}

AcDbObjectId addLayoutBlock(AcDbDatabase& db, const ACHAR* name)
{
  auto* block = new AcDbBlockTableRecord;
  block->setName(name);
  return addRecord<AcDbBlockTable>(db, block);
}

void addLayout(AcDbDictionary* layouts, const ACHAR* name, int tabOrder, AcDbObjectId block)
{
  auto* layout = new AcDbLayout;
  layout->setLayoutName(name);
  layout->setTabOrder(tabOrder);
  layout->setBlockTableRecordId(block);
  AcDbObjectId layoutId = addDictionary(layouts, name, layout);
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, block, AcDb::kForWrite) == Acad::eOk) {
    record->setLayoutId(layoutId);
    record->close();
  }
}

}  // namespace

void buildDefaultDrawing(AcDbDatabase& db)
{
  AcDbDatabaseAccess::blockTable(db) = addTable<AcDbBlockTable>(db);
  AcDbDatabaseAccess::layerTable(db) = addTable<AcDbLayerTable>(db);
  AcDbDatabaseAccess::textStyleTable(db) = addTable<AcDbTextStyleTable>(db);
  AcDbDatabaseAccess::linetypeTable(db) = addTable<AcDbLinetypeTable>(db);

  AcDbObjectId continuous;
  for (const ACHAR* name : {L"ByBlock", L"ByLayer", L"Continuous"}) {
    auto* linetype = new AcDbLinetypeTableRecord;
    linetype->setName(name);
    if (name == std::wstring(L"Continuous"))
      linetype->setComments(L"Solid line");
    AcDbObjectId id = addRecord<AcDbLinetypeTable>(db, linetype);
    if (name == std::wstring(L"ByLayer"))
      AcDbDatabaseAccess::celtype(db) = id;
    else if (name == std::wstring(L"Continuous"))
      continuous = id;
  }

  auto* layer = new AcDbLayerTableRecord;
  layer->setName(L"0");
  layer->setLinetypeObjectId(continuous);
  AcDbDatabaseAccess::clayer(db) = addRecord<AcDbLayerTable>(db, layer);

  auto* standard = new AcDbTextStyleTableRecord;
  standard->setName(L"Standard");
  AcDbDatabaseAccess::textstyle(db) = addRecord<AcDbTextStyleTable>(db, standard);

  AcDbObjectId model = addLayoutBlock(db, L"*Model_Space");
  AcDbObjectId paper = addLayoutBlock(db, L"*Paper_Space");

  AcDbObjectId nodId;
  AcDbDatabaseAccess::add(db, new AcDbDictionary, AcDbObjectId::kNull, false, nodId);
  AcDbDatabaseAccess::namedObjects(db) = nodId;
  AcDbDictionary* nod = nullptr;
  if (db.getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk)
    return;
  addDictionary(nod, L"ACAD_GROUP", new AcDbDictionary);
  AcDbObjectId layoutsId = addDictionary(nod, L"ACAD_LAYOUT", new AcDbDictionary);
  AcDbObjectId stylesId = addDictionary(nod, L"ACAD_TABLESTYLE", new AcDbDictionary);
  nod->close();

  AcDbDictionary* layouts = nullptr;
  if (acdbOpenObject(layouts, layoutsId, AcDb::kForWrite) == Acad::eOk) {
    addLayout(layouts, L"Model", 0, model);
    addLayout(layouts, L"Layout1", 1, paper);
    layouts->close();
  }

  AcDbDictionary* styles = nullptr;
  if (acdbOpenObject(styles, stylesId, AcDb::kForWrite) == Acad::eOk) {
    auto* style = new AcDbTableStyle;
    style->setDescription(L"Standard");
    AcDbDatabaseAccess::tablestyle(db) = addDictionary(styles, L"Standard", style);
    styles->close();
  }
}
