#include "support/Drawing.h"

#include <gtest/gtest.h>

#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbLine.h"
#include "db/symtab/AcDbBlockTable.h"

AcDbObjectId appendEntity(AcDbDatabase& database, AcDbEntity* entity, AcDbObjectId space)
{
  if (space.isNull())
    space = database.modelSpaceId();
  AcDbObjectPointer<AcDbBlockTableRecord> block(space, AcDb::kForWrite);
  EXPECT_TRUE(block) << "the block does not open";
  AcDbObjectId id;
  EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  return id;
}

AcDbObjectId addTable(AcDbDatabase& database, int rows, int cols, double rowHeight, double colWidth, const AcGePoint3d& position)
{
  auto* table = new AcDbTable;
  EXPECT_EQ(table->setSize(rows, cols, rowHeight, colWidth), Acad::eOk);
  table->setPosition(position);
  return appendEntity(database, table);
}

AcDbObjectId addBlock(AcDbDatabase& database, const ACHAR* name, std::vector<AcDbEntity*> entities, const AcGePoint3d& origin)
{
  AcDbObjectPointer<AcDbBlockTable> blocks(database.blockTableId(), AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord;
  block->setName(name);
  block->setOrigin(origin);
  AcDbObjectId id;
  EXPECT_EQ(blocks->add(id, block), Acad::eOk);
  for (AcDbEntity* entity : entities) {
    EXPECT_EQ(block->appendAcDbEntity(entity), Acad::eOk);
    entity->close();
  }
  block->close();
  return id;
}

AcDbObjectId addAttributedBlock(AcDbDatabase& database, const ACHAR* name, std::vector<AcDbObjectId>* definitions)
{
  auto* first = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"one", L"TAG1", L"First value");
  auto* second = new AcDbAttributeDefinition(AcGePoint3d(0, -1, 0), L"two", L"TAG2", L"");
  auto* constant = new AcDbAttributeDefinition(AcGePoint3d(0, -2, 0), L"fixed", L"FIXED", L"");
  constant->setConstant(true);
  AcDbObjectId block = addBlock(database, name, {new AcDbLine(AcGePoint3d(-1, -1, 0), AcGePoint3d(1, 1, 0)), first, second,
                                       constant});
  if (definitions != nullptr)
    *definitions = {first->objectId(), second->objectId(), constant->objectId()};
  return block;
}

void changeTable(AcDbObjectId id, const std::function<void(AcDbTable&)>& change)
{
  AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite);
  ASSERT_TRUE(table) << "the table does not open for write";
  change(*table.object());
}

void readTable(AcDbObjectId id, const std::function<void(const AcDbTable&)>& look)
{
  AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead);
  ASSERT_TRUE(table) << "the table does not open for read";
  look(*table.object());
}

AcCmColor colorOfIndex(int index)
{
  AcCmColor color;
  EXPECT_EQ(color.setColorIndex(static_cast<std::uint16_t>(index)), Acad::eOk) << index;
  return color;
}
