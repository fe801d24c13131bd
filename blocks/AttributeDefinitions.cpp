/*
 * Walks the entities of one named block and copies what is needed to ask for each attribute's
 * value into four parallel lists. The block, the iterator and each opened entity sit in owning
 * objects, so an early return or a skipped entity leaves nothing open.
 */
#include "blocks/AttributeDefinitions.h"

#include <memory>

#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "rx/rxobject.h"
#include "table/CUtiCommonFunc.h"

namespace {

// The host hands out copies of its texts; the caller frees them.
std::wstring takeText(ACHAR* text)
{
  // Owned before the null test: the buffer is released with delete[] once copied, and a null text
  // becomes an empty string.
  std::unique_ptr<ACHAR[]> owned(text);
  return owned ? std::wstring(owned.get()) : std::wstring();
}

}  // namespace

bool CollectAttributeDefinitions(const wchar_t* blockName, AcDbObjectIdArray& ids, std::vector<std::wstring>& tags,
                                 std::vector<std::wstring>& prompts, std::vector<std::wstring>& defaultTexts)
{
  AcDbObjectPointer<AcDbBlockTableRecord> block;
  block.acquire(CUtiCommonFunc::OpenBlockByName(blockName, AcDb::kForRead));
  if (!block)
    return false;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it) == Acad::eOk) {
    std::unique_ptr<AcDbBlockTableRecordIterator> iterator(it);
    for (; !iterator->done(); iterator->step()) {
      AcDbEntity* opened = nullptr;
      if (iterator->getEntity(opened, AcDb::kForRead) != Acad::eOk)
        continue;
      // Lives for one pass only, so the entity is closed before the iterator steps.
      AcDbObjectPointer<AcDbEntity> entity;
      entity.acquire(opened);
      auto* definition = AcDbAttributeDefinition::cast(entity.object());
      if (definition != nullptr && !definition->isConstant()) {
        // These four appends belong together, since callers match the lists by index.
        ids.append(definition->objectId());
        tags.push_back(takeText(definition->tag()));
        prompts.push_back(takeText(definition->prompt()));
        defaultTexts.push_back(takeText(definition->textString()));
      }
    }
  }
  return true;
}
