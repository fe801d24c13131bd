/*
 * Finds tables by walking the entities of a block and keeping the ids that open as a table. Two
 * searches use that walk: one joins the results of all the layout spaces, in the order
 * layoutSpaces() gives them, and the other hit-tests the tables of the current space only. Both
 * hand out ids, not open objects, so a caller opens the table again for itself.
 */
#include "host/TablePick.h"

#include <memory>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/EntityPick.h"

namespace {

std::vector<AcDbObjectId> tablesIn(AcDbObjectId space)
{
  std::vector<AcDbObjectId> tables;
  AcDbObjectPointer<AcDbBlockTableRecord> block(space, AcDb::kForRead);
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (!block || block->newIterator(raw) != Acad::eOk)
    return tables;
  // The iterator belongs to the caller of newIterator(), so it is owned here and freed on return.
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    if (AcDbObjectPointer<AcDbTable>(id, AcDb::kForRead))
      tables.push_back(id);
  }
  return tables;
}

}  // namespace

std::vector<AcDbObjectId> allTables(AcDbDatabase* db)
{
  std::vector<AcDbObjectId> tables;
  for (const LayoutSpace& space : layoutSpaces(db)) {
    std::vector<AcDbObjectId> found = tablesIn(space.block);
    tables.insert(tables.end(), found.begin(), found.end());
  }
  return tables;
}

bool tableCellAt(AcDbDatabase* db, const AcGePoint3d& point, CellPick& pick)
{
  std::vector<AcDbObjectId> tables = tablesIn(currentSpaceId(db));
  // Later entities are drawn over earlier ones, hence the walk from the end. Without a hit, pick
  // is left as it was.
  for (auto it = tables.rbegin(); it != tables.rend(); ++it) {
    AcDbObjectPointer<AcDbTable> table(*it, AcDb::kForRead);
    int row = 0, col = 0;
    if (table && table->hitTestCell(point, row, col)) {
      pick = {*it, row, col};
      return true;
    }
  }
  return false;
}
