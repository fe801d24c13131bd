#pragma once
// A database with the default drawing, and shortcuts to fill it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbLine.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/table/AcDbTable.h"
#include "support/Drawing.h"
#include "support/Invariants.h"

// Expects the box from (x0, y0) to (x1, y1).
void expectBox(const AcDbExtents& e, double x0, double y0, double x1, double y1);

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Appends a new entity to the block (model space by default) and closes it.
  AcDbObjectId append(AcDbEntity* entity, AcDbObjectId space = AcDbObjectId::kNull);
  AcDbObjectId append(AcDbDatabase& database, AcDbEntity* entity);
  // A table in model space, top left corner at `position`.
  AcDbObjectId addTable(int rows, int cols, double rowHeight = 1, double colWidth = 10,
                        const AcGePoint3d& position = AcGePoint3d::kOrigin);
  // A named block holding the entities (taken over).
  AcDbObjectId addBlock(const ACHAR* name, std::vector<AcDbEntity*> entities,
                        const AcGePoint3d& origin = AcGePoint3d::kOrigin);
  // A block "BLK" with a circle-like line and two attribute definitions TAG1, TAG2 (and a
  // constant one) - the attribute definitions' ids are returned in order.
  AcDbObjectId addAttributedBlock(const ACHAR* name, std::vector<AcDbObjectId>* definitions = nullptr);
  // Opens the table for write, runs `change`, closes it.
  void changeTable(AcDbObjectId id, const std::function<void(AcDbTable&)>& change);
  // Opens the table for read for `look`.
  void readTable(AcDbObjectId id, const std::function<void(const AcDbTable&)>& look);

  std::unique_ptr<AcDbDatabase> db;
  InvariantBaseline m_baseline;
};
