// The drawing-database half of CUtiCommonFunc: the current space and block definitions.

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbEntity.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "ed/aced.h"
#include "rx/textconv.h"
#include "table/CUtiCommonFunc.h"

namespace {

AcDbDatabase* orWorking(AcDbDatabase* database)
{
  return database != nullptr ? database : acdbHostApplicationServices()->workingDatabase();
}

// "*Model_Space" when CTAB names the model, in any letter case; "*Paper_Space" otherwise.
const wchar_t* currentSpaceName()
{
  resbuf ctab;
  if (acedGetVar(L"CTAB", &ctab) != RTNORM || ctab.restype != RTSTR)
    return L"*Paper_Space";
  bool model = toUpper(ctab.resval.rstring ? ctab.resval.rstring : L"") == L"MODEL";
  acutDelString(ctab.resval.rstring);
  return model ? L"*Model_Space" : L"*Paper_Space";
}

}  // namespace

AcDbObjectId CUtiCommonFunc::AppendToCurrentSpace(AcDbEntity* entity)
{
  AcDbDatabase* database = orWorking(nullptr);
  if (entity == nullptr || database == nullptr)
    return AcDbObjectId::kNull;
  AcDbBlockTableRecord* space = OpenBlockByName(currentSpaceName(), AcDb::kForWrite, database);
  if (space == nullptr)
    return AcDbObjectId::kNull;
  AcDbObjectId id;
  Acad::ErrorStatus es = space->appendAcDbEntity(id, entity);
  space->close();
  return es == Acad::eOk ? id : AcDbObjectId::kNull;
}

AcDbObjectId CUtiCommonFunc::FindBlockId(const wchar_t* name, AcDbDatabase* database)
{
  database = orWorking(database);
  AcDbBlockTable* table = nullptr;
  if (name == nullptr || database == nullptr || database->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
    return AcDbObjectId::kNull;
  AcDbObjectId id;
  Acad::ErrorStatus es = table->getAt(name, id);
  table->close();
  return es == Acad::eOk ? id : AcDbObjectId::kNull;
}

AcDbBlockTableRecord* CUtiCommonFunc::OpenBlockByName(const wchar_t* name, int openMode, AcDbDatabase* database)
{
  database = orWorking(database);
  AcDbBlockTable* table = nullptr;
  if (name == nullptr || database == nullptr || database->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
    return nullptr;
  AcDbBlockTableRecord* block = nullptr;
  if (table->getAt(name, block, static_cast<AcDb::OpenMode>(openMode)) != Acad::eOk)
    block = nullptr;
  table->close();
  return block;
}

bool CUtiCommonFunc::NamesOfBlocks(std::vector<std::wstring>& names, AcDbDatabase* database)
{
  database = orWorking(database);
  AcDbBlockTable* table = nullptr;
  if (database == nullptr || database->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
    return false;
  AcDbBlockTableIterator* it = nullptr;
  if (table->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbBlockTableRecord* block = nullptr;
      if (it->getRecord(block, AcDb::kForRead) != Acad::eOk)
        continue;
      bool listed = !block->isAnonymous() && !block->isFromExternalReference() &&
                    !block->isFromOverlayReference() && !block->isLayout() && !block->isUnloaded();
      const ACHAR* name = nullptr;
      if (listed && block->getName(name) == Acad::eOk)
        names.emplace_back(name);
      block->close();
    }
    delete it;
  }
  table->close();
  return true;
}

bool CUtiCommonFunc::DeleteBlockAndReferences(const wchar_t* name, AcDbDatabase* database)
{
  AcDbBlockTableRecord* block = OpenBlockByName(name, AcDb::kForWrite, database);
  if (block == nullptr)
    return false;
  AcDbObjectIdArray references;
  block->getBlockReferenceIds(references, true, false);
  for (int i = 0; i < references.length(); ++i)
    EraseObject(references[i]);
  block->erase();
  block->close();
  return true;
}

bool CUtiCommonFunc::EraseObject(const AcDbObjectId& id)
{
  AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
  if (!object)
    return false;
  object->erase();
  return true;
}
