/*
 * Builds small drawings for tests and reads tables back out of them. New objects are created open,
 * handed to the database by appending, and closed, so callers go on with ids and open them again
 * through changeTable, readTable or an object pointer. Blocks are composed on top of addBlock, and
 * tables go through appendEntity. Problems are reported as gtest expectations, so these helpers
 * belong inside a running test. tablesSignature turns the tables of model space into text, so two
 * states of a drawing can be compared as strings.
 */
#include "support/Drawing.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbCircle.h"
#include "db/entity/AcDbLine.h"
#include "db/symtab/AcDbBlockTable.h"
#include "host/TableInfo.h"

// The database owns the entity once it is appended, and the caller should keep the returned id,
// not the pointer. A null space means model space.
AcDbObjectId appendEntity(AcDbDatabase& database, AcDbEntity* entity, AcDbObjectId space)
{
  if (space.isNull())
    space = database.modelSpaceId();
  AcDbObjectPointer<AcDbBlockTableRecord> block(space, AcDb::kForWrite);
  EXPECT_TRUE(block) << "the block does not open";
  AcDbObjectId id;
  EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
  // A new entity stays open for write until it is closed, which would block later attempts to open
  // it by id.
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
  // The record joins the block table before its entities are appended, because they need a
  // database to receive their ids from.
  EXPECT_EQ(blocks->add(id, block), Acad::eOk);
  for (AcDbEntity* entity : entities) {
    EXPECT_EQ(block->appendAcDbEntity(entity), Acad::eOk);
    entity->close();
  }
  block->close();
  return id;
}

// The ids handed back are those of TAG1, TAG2 and FIXED, with the constant one included, unlike
// addNamePlateBlock. definitions may be null.
AcDbObjectId addAttributedBlock(AcDbDatabase& database, const ACHAR* name, std::vector<AcDbObjectId>* definitions)
{
  auto* first = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"one", L"TAG1", L"First value");
  auto* second = new AcDbAttributeDefinition(AcGePoint3d(0, -1, 0), L"two", L"TAG2", L"");
  auto* constant = new AcDbAttributeDefinition(AcGePoint3d(0, -2, 0), L"fixed", L"FIXED", L"");
  constant->setConstant(true);
  AcDbObjectId block = addBlock(database, name, {new AcDbLine(AcGePoint3d(-1, -1, 0), AcGePoint3d(1, 1, 0)), first, second,
                                       constant});
  // Read after addBlock, since the definitions have no ids until they are appended.
  if (definitions != nullptr)
    *definitions = {first->objectId(), second->objectId(), constant->objectId()};
  return block;
}

AcDbObjectId addNamePlateBlock(AcDbDatabase& database, const ACHAR* name, std::vector<AcDbObjectId>* definitions)
{
  struct Row {
    const ACHAR* tag;
    const ACHAR* prompt;
    const ACHAR* text;
    bool constant;
  };
  // Ten rows, of which REV is constant. REV, DRAWN and DATE have an empty prompt, and CHECKED an
  // empty text.
  const Row rows[] = {
      {L"NUMBER", L"Part number", L"P-100", false}, {L"NAME", L"Name", L"Bracket", false},
      {L"MATERIAL", L"Material", L"Steel", false},  {L"FINISH", L"Finish", L"Painted", false},
      {L"REV", L"", L"A", true},                     {L"MASS", L"Mass (kg)", L"1.5", false},
      {L"MAKER", L"Maker", L"Norvo", false},         {L"DRAWN", L"", L"JD", false},
      {L"CHECKED", L"Checked by", L"", false},       {L"DATE", L"", L"2007-01-01", false},
  };
  std::vector<AcDbEntity*> entities = {
      new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(8, 0, 0)), new AcDbLine(AcGePoint3d(8, 0, 0), AcGePoint3d(8, 5.5, 0)),
      new AcDbLine(AcGePoint3d(8, 5.5, 0), AcGePoint3d(0, 5.5, 0)), new AcDbLine(AcGePoint3d(0, 5.5, 0), AcGePoint3d(0, 0, 0))};
  std::vector<AcDbAttributeDefinition*> made;
  double y = 5;
  for (const Row& row : rows) {
    auto* definition = new AcDbAttributeDefinition(AcGePoint3d(0.3, y, 0), row.text, row.tag, row.prompt);
    definition->setHeight(0.35);
    definition->setConstant(row.constant);
    entities.push_back(definition);
    made.push_back(definition);
    // Rows run from y = 5 down to 0.5, within the frame of height 5.5. A text height of 0.35
    // leaves a gap between rows 0.5 apart.
    y -= 0.5;
  }
  AcDbObjectId block = addBlock(database, name, entities);
  if (definitions != nullptr) {
    definitions->clear();
    // made and rows run in step, so the same index gives the object and its flag. REV is passed
    // over, leaving nine ids in row order.
    for (std::size_t i = 0; i < made.size(); ++i)
      if (!rows[i].constant)
        definitions->push_back(made[i]->objectId());
  }
  return block;
}

AcDbObjectId addMarkBlock(AcDbDatabase& database, const ACHAR* name)
{
  // The cross reaches 1.5 from the centre, beyond the circle's radius of 1, so the lines set the
  // block's size of 3 by 3.
  return addBlock(database, name,
                  {new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1),
                   new AcDbLine(AcGePoint3d(-1.5, 0, 0), AcGePoint3d(1.5, 0, 0)),
                   new AcDbLine(AcGePoint3d(0, -1.5, 0), AcGePoint3d(0, 1.5, 0))});
}

// The table is open for write while change runs and is closed on return, so the callback should
// use its argument, not open the same id again. If opening fails, the test is marked failed and
// change is not called, but the caller carries on.
void changeTable(AcDbObjectId id, const std::function<void(AcDbTable&)>& change)
{
  AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite);
  ASSERT_TRUE(table) << "the table does not open for write";
  change(*table.object());
}

// Like changeTable, but for reading, with a const table, so look cannot call the setters.
void readTable(AcDbObjectId id, const std::function<void(const AcDbTable&)>& look)
{
  AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead);
  ASSERT_TRUE(table) << "the table does not open for read";
  look(*table.object());
}

AcCmColor colorOfIndex(int index)
{
  AcCmColor color;
  // A refused index fails the test with its number, and the colour is returned all the same.
  EXPECT_EQ(color.setColorIndex(static_cast<std::uint16_t>(index)), Acad::eOk) << index;
  return color;
}

std::string tablesSignature(AcDbDatabase& database)
{
  std::string signature;
  AcDbObjectPointer<AcDbBlockTableRecord> model(database.modelSpaceId(), AcDb::kForRead);
  if (!model)
    return "no model space";
  for (const AcDbObjectId& id : model->entityIds()) {
    AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead);
    // Opening as AcDbTable fails for other kinds of entity, which is how they are passed over.
    if (!table)
      continue;
    signature += tableInfo(*table.object()).dump() + "\n";
    AcDbObjectPointer<AcDbBlockTableRecord> graphics(table->blockTableRecord(), AcDb::kForRead);
    if (!graphics) {
      // Written into the text, so a table that has lost its block differs from one whose block is
      // merely empty.
      signature += "no graphics\n";
      continue;
    }
    for (const AcDbObjectId& part : graphics->entityIds()) {
      AcDbObjectPointer<AcDbEntity> entity(part, AcDb::kForRead);
      if (!entity)
        continue;
      AcDbExtents box;
      entity->getGeomExtents(box);
      char line[200];
      // The handle is included, so graphics rebuilt as new objects change the signature even when
      // they look the same. Six significant digits hide rounding noise: 0.1 + 0.2 prints as 0.3.
      std::snprintf(line, sizeof line, " %llx %.6g,%.6g %.6g,%.6g\n",
                    static_cast<unsigned long long>(part.handle().value()), box.minPoint().x, box.minPoint().y,
                    box.maxPoint().x, box.maxPoint().y);
      std::wstring cls = entity->isA()->name();
      signature += std::string(cls.begin(), cls.end()) + line;
    }
  }
  return signature;
}
