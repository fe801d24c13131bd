/*
 * Gives each test a fresh database and checks at its end that the test closed what it opened.
 * SetUp notes the count of open objects before the database exists, and TearDown compares against
 * it. The members that fill or read the database pass the work on to free functions, many of the
 * same name, hence the `::`.
 */
#include "DbTest.h"
#include "db/DatabaseTestApi.h"

void expectBox(const AcDbExtents& e, double x0, double y0, double x1, double y1)
{
  EXPECT_NEAR(e.minPoint().x, x0, 1e-9);
  EXPECT_NEAR(e.minPoint().y, y0, 1e-9);
  EXPECT_NEAR(e.maxPoint().x, x1, 1e-9);
  EXPECT_NEAR(e.maxPoint().y, y1, 1e-9);
}

void DbTest::SetUp()
{
  m_baseline = InvariantBaseline::now();
  db = std::make_unique<AcDbDatabase>();
}

void DbTest::TearDown()
{
  // Compared before the reset, because destroying a database takes its open objects off the count
  // and would hide one left open.
  EXPECT_EQ(acdbOpenObjectCount(), m_baseline.openObjects) << "a database object was left open";
  db.reset();
}

AcDbObjectId DbTest::append(AcDbEntity* entity, AcDbObjectId space) { return appendEntity(*db, entity, space); }

AcDbObjectId DbTest::append(AcDbDatabase& database, AcDbEntity* entity) { return appendEntity(database, entity); }

AcDbObjectId DbTest::addTable(int rows, int cols, double rowHeight, double colWidth, const AcGePoint3d& position)
{
  return ::addTable(*db, rows, cols, rowHeight, colWidth, position);
}

AcDbObjectId DbTest::addBlock(const ACHAR* name, std::vector<AcDbEntity*> entities, const AcGePoint3d& origin)
{
  return ::addBlock(*db, name, std::move(entities), origin);
}

AcDbObjectId DbTest::addAttributedBlock(const ACHAR* name, std::vector<AcDbObjectId>* definitions)
{
  return ::addAttributedBlock(*db, name, definitions);
}

void DbTest::changeTable(AcDbObjectId id, const std::function<void(AcDbTable&)>& change) { ::changeTable(id, change); }

void DbTest::readTable(AcDbObjectId id, const std::function<void(const AcDbTable&)>& look) { ::readTable(id, look); }
