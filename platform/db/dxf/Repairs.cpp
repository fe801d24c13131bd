// Repairs once a whole file is read: owners that a file left out or got wrong, and blocks
// that show themselves.

#include <unordered_map>
#include <unordered_set>

#include "db/dict/AcDbDictionary.h"
#include "db/dxf/DxfSections.h"
#include "db/internal/BlockShapes.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/ReferenceAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTable.h"
#include "rx/textconv.h"
#include "db/table/AcDbTable.h"

namespace dxf {

// A block that shows itself, directly or through others, cannot be drawn: the reference that
// closes such a circle is kept, to be written back, but shows nothing; a table cell that
// closes one is emptied, and a table whose own graphics do is taken out.
void breakBlockCycles(Loader& loader)
{
  auto* blocks = dbinternal::peekAs<AcDbBlockTable>(loader.db().blockTableId());
  if (blocks == nullptr)
    return;
  // The blocks an entity shows, with the table cell that shows each (-1 for the entity itself).
  struct Shown {
    AcDbObjectId entity;
    AcDbObjectId block;
    int row = -1, col = -1;
  };
  auto shownBy = [](AcDbObjectId blockId) {
    std::vector<Shown> shown;
    auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(blockId);
    for (const AcDbObjectId& id : block ? block->entityIds() : std::vector<AcDbObjectId>{})
      if (auto* entity = dbinternal::peekAs<AcDbEntity>(id); entity && !entity->isErased())
        dbinternal::forEachShownBlock(*entity, [&](AcDbObjectId inner, int row, int col) {
          shown.push_back({id, inner, row, col});
        });
    return shown;
  };
  enum class Mark : char { New, Open, Done };
  std::unordered_map<AcDbStub*, Mark> marks;
  std::unordered_set<AcDbObjectId> reported;
  for (const AcDbObjectId& root : blocks->recordIds()) {
    if (marks[root.stub()] != Mark::New)
      continue;
    // Depth first without recursion: each frame is a block and what it shows.
    std::vector<std::pair<AcDbObjectId, std::vector<Shown>>> stack;
    stack.emplace_back(root, shownBy(root));
    marks[root.stub()] = Mark::Open;
    while (!stack.empty()) {
      auto& [blockId, shown] = stack.back();
      if (shown.empty()) {
        marks[blockId.stub()] = Mark::Done;
        stack.pop_back();
        continue;
      }
      Shown next = shown.back();
      shown.pop_back();
      Mark& mark = marks[next.block.stub()];
      if (mark == Mark::New) {
        mark = Mark::Open;
        stack.emplace_back(next.block, shownBy(next.block));
        continue;
      }
      if (mark != Mark::Open)
        continue;
      if (auto* looped = dbinternal::peekAs<AcDbBlockTableRecord>(next.block); looped && reported.insert(next.block).second)
        loader.repaired("a block shows itself (\"" + toUtf8(looped->name()) +
                        "\"); what closes the circle is kept but shows nothing");
      auto* entity = dbinternal::peek(next.entity);
      if (auto* table = AcDbTable::cast(entity); table && next.row >= 0)
        AcDbObjectAccess::changeOwned(table, [&] { table->PutCellText(next.row, next.col, L""); });
      else if (table != nullptr)
        AcDbObjectAccess::setErased(table, true);  // a table is drawn from its block
      else if (auto* ref = AcDbBlockReference::cast(entity))
        AcDbBlockReferenceAccess::setClosesCircle(ref);
    }
  }
}

// Objects a dictionary lists, and extension dictionaries, whose owner the file left out or
// names wrongly belong to the dictionary (the object) that holds them.
void repairOwners(Loader& loader)
{
  auto ownerMissing = [](AcDbObject* object) {
    AcDbObject* owner = dbinternal::peek(object->ownerId());
    return owner == nullptr || owner->isErased();
  };
  for (const AcDbStub& stub : AcDbDatabaseAccess::stubs(loader.db())) {
    AcDbObject* object = stub.object.get();
    if (object == nullptr)
      continue;
    if (auto* dictionary = AcDbDictionary::cast(object))
      for (const auto& entry : dictionary->entries())
        if (AcDbObject* entryObject = dbinternal::peek(entry.second);
            entryObject != nullptr && entryObject != dictionary && ownerMissing(entryObject)) {
          AcDbObjectAccess::setOwner(entryObject, dictionary->objectId());
          loader.repaired("an object in the dictionary entry \"" + toUtf8(entry.first) + "\" had no owner");
        }
    if (const dbinternal::FileExtras* extras = stub.extras.get())
      if (AcDbObject* extension = dbinternal::peek(extras->extensionDictionary);
          extension != nullptr && extension != object && ownerMissing(extension))
        AcDbObjectAccess::setOwner(extension, object->objectId());
  }
}

}  // namespace dxf
