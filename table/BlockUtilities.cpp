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

// The lookups below pass their database through here, so a null argument means the host's working
// database. The result can still be null, which openBlockTable and AppendToCurrentSpace check for.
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
  // acedGetVar allocates the string for a text variable and leaves it to the caller, so it is
  // freed once the comparison is done.
  acutDelString(ctab.resval.rstring);
  return model ? L"*Model_Space" : L"*Paper_Space";
}

// The block table open for read until the pointer goes; empty when it cannot be opened.
AcDbObjectPointer<AcDbBlockTable> openBlockTable(AcDbDatabase* database)
{
  AcDbObjectPointer<AcDbBlockTable> table;
  AcDbBlockTable* opened = nullptr;
  if (database != nullptr && database->getBlockTable(opened, AcDb::kForRead) == Acad::eOk)
    table.acquire(opened);
  return table;
}

}  // namespace

// Neither closes nor deletes the entity; whatever the result, that stays with the caller.
AcDbObjectId CUtiCommonFunc::AppendToCurrentSpace(AcDbEntity* entity)
{
  AcDbDatabase* database = orWorking(nullptr);
  if (entity == nullptr || database == nullptr)
    return AcDbObjectId::kNull;
  AcDbObjectPointer<AcDbBlockTableRecord> space;
  space.acquire(OpenBlockByName(currentSpaceName(), AcDb::kForWrite, database));
  AcDbObjectId id;
  if (!space || space->appendAcDbEntity(id, entity) != Acad::eOk)
    return AcDbObjectId::kNull;
  return id;
}

// A null name, a table that cannot be opened and a name not found all give kNull.
AcDbObjectId CUtiCommonFunc::FindBlockId(const wchar_t* name, AcDbDatabase* database)
{
  if (name == nullptr)
    return AcDbObjectId::kNull;
  AcDbObjectPointer<AcDbBlockTable> table = openBlockTable(orWorking(database));
  AcDbObjectId id;
  if (!table || table->getAt(name, id) != Acad::eOk)
    return AcDbObjectId::kNull;
  return id;
}

// The block table closes on return, but the record stays open in openMode. The caller must close
// it, as the callers here do by handing it to an AcDbObjectPointer.
AcDbBlockTableRecord* CUtiCommonFunc::OpenBlockByName(const wchar_t* name, int openMode, AcDbDatabase* database)
{
  if (name == nullptr)
    return nullptr;
  AcDbObjectPointer<AcDbBlockTable> table = openBlockTable(orWorking(database));
  AcDbBlockTableRecord* block = nullptr;
  if (!table || table->getAt(name, block, static_cast<AcDb::OpenMode>(openMode)) != Acad::eOk)
    return nullptr;
  return block;
}

// Adds to whatever the vector already holds; it is not cleared first.
bool CUtiCommonFunc::NamesOfBlocks(std::vector<std::wstring>& names, AcDbDatabase* database)
{
  AcDbObjectPointer<AcDbBlockTable> table = openBlockTable(orWorking(database));
  if (!table)
    return false;
  AcDbBlockTableIterator* it = nullptr;
  if (table->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbBlockTableRecord* opened = nullptr;
      if (it->getRecord(opened, AcDb::kForRead) != Acad::eOk)
        continue;
      AcDbObjectPointer<AcDbBlockTableRecord> block;
      block.acquire(opened);
      // Keeps ordinary definitions only: unnamed blocks, external references and overlays, the
      // model and paper space layouts and unloaded blocks are left out.
      bool listed = !block->isAnonymous() && !block->isFromExternalReference() &&
                    !block->isFromOverlayReference() && !block->isLayout() && !block->isUnloaded();
      const ACHAR* name = nullptr;
      // The name belongs to the record, so it is copied while the record is still open; block
      // closes it at the end of each turn.
      if (listed && block->getName(name) == Acad::eOk)
        names.emplace_back(name);
    }
    // newIterator hands the iterator over to the caller.
    delete it;
  }
  return true;
}

bool CUtiCommonFunc::DeleteBlockAndReferences(const wchar_t* name, AcDbDatabase* database)
{
  AcDbObjectPointer<AcDbBlockTableRecord> block;
  block.acquire(OpenBlockByName(name, AcDb::kForWrite, database));
  if (!block)
    return false;
  AcDbObjectIdArray references;
  // The true asks for direct references only: an insertion of another block that contains this one
  // is not collected.
  block->getBlockReferenceIds(references, true, false);
  for (int i = 0; i < references.length(); ++i)
    EraseObject(references[i]);
  // The definition goes after the references that draw from it.
  block->erase();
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
