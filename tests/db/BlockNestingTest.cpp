// Blocks nested through references and tables: the extents of a reference follow every change
// of what it shows, blocks that show one another many times over cost one look at each block,
// and a block that shows itself shows nothing.

#include <functional>
#include <string>

#include "DbTest.h"
#include "db/entity/AcDbCircle.h"

namespace {

using BlockNestingTest = DbTest;

AcDbExtents extentsOf(AcDbObjectId id)
{
  AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
  AcDbExtents extents;
  EXPECT_EQ(entity->getGeomExtents(extents), Acad::eOk);
  return extents;
}

Acad::ErrorStatus extentsStatus(AcDbObjectId id)
{
  AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
  AcDbExtents extents;
  return entity->getGeomExtents(extents);
}

// Blocks B0 (a line from (0,0) to (1,1)) ... Bdepth, each showing the one before twice, the
// second a unit up; the reference in model space shows Bdepth.
AcDbObjectId twiceOver(AcDbDatabase& db, int depth)
{
  AcDbObjectId inner = addBlock(db, L"B0", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
  for (int level = 1; level <= depth; ++level)
    inner = addBlock(db, (L"B" + std::to_wstring(level)).c_str(),
                     {new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner),
                      new AcDbBlockReference(AcGePoint3d(0, 1, 0), inner)});
  return appendEntity(db, new AcDbBlockReference(AcGePoint3d(), inner));
}

TEST_F(BlockNestingTest, ExtentsOfAReferenceFollowEveryChangeOfTheBlocksItShows)
{
  // OUTER shows INNER moved by (10, 0); INNER holds one line.
  AcDbObjectId line = AcDbObjectId::kNull;
  AcDbObjectId inner = addBlock(L"INNER", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
  {
    AcDbObjectPointer<AcDbBlockTableRecord> block(inner, AcDb::kForRead);
    line = block->entityIds().front();
  }
  AcDbObjectId nested = AcDbObjectId::kNull;
  AcDbObjectId outer = addBlock(L"OUTER", {new AcDbBlockReference(AcGePoint3d(10, 0, 0), inner)});
  {
    AcDbObjectPointer<AcDbBlockTableRecord> block(outer, AcDb::kForRead);
    nested = block->entityIds().front();
  }
  AcDbObjectId ref = append(new AcDbBlockReference(AcGePoint3d(), outer));
  expectBox(extentsOf(ref), 10, 0, 11, 1);

  struct Case {
    const char* change;
    std::function<void()> make;
    double x0, y0, x1, y1;
  } const cases[] = {
      {"the inner line moves",
       [&] { AcDbObjectPointer<AcDbLine>(line, AcDb::kForWrite)->setEndPoint(AcGePoint3d(2, 3, 0)); }, 10, 0, 12, 3},
      {"the inner block gains a circle",
       [&] { append(new AcDbCircle(AcGePoint3d(5, 0, 0), AcGeVector3d::kZAxis, 1), inner); }, 10, -1, 16, 3},
      {"the nested reference moves",
       [&] { AcDbObjectPointer<AcDbBlockReference>(nested, AcDb::kForWrite)->setPosition(AcGePoint3d(20, 0, 0)); },
       20, -1, 26, 3},
      {"the line is erased", [&] { AcDbObjectPointer<AcDbLine>(line, AcDb::kForWrite)->erase(); }, 24, -1, 26, 1},
      {"the inner block's origin moves",
       [&] { AcDbObjectPointer<AcDbBlockTableRecord>(inner, AcDb::kForWrite)->setOrigin(AcGePoint3d(4, 0, 0)); },
       20, -1, 22, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.make();
    expectBox(extentsOf(ref), c.x0, c.y0, c.x1, c.y1);
  }
}

TEST_F(BlockNestingTest, AChangeCountsWhileTheChangedObjectIsStillOpen)
{
  AcDbObjectId inner = addBlock(L"INNER", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
  AcDbObjectId ref = append(new AcDbBlockReference(AcGePoint3d(), inner));
  expectBox(extentsOf(ref), 0, 0, 1, 1);
  AcDbObjectId line;
  {
    AcDbObjectPointer<AcDbBlockTableRecord> block(inner, AcDb::kForRead);
    line = block->entityIds().front();
  }
  AcDbObjectPointer<AcDbLine> open(line, AcDb::kForWrite);
  open->setEndPoint(AcGePoint3d(5, 5, 0));
  expectBox(extentsOf(ref), 0, 0, 5, 5);
}

TEST_F(BlockNestingTest, BlocksShowingEachOtherTwiceOverAreEachLookedAtOnce)
{
  // 2^40 lines along all the paths: walked path by path, this would not end.
  AcDbObjectId ref = twiceOver(*db, 40);
  expectBox(extentsOf(ref), 0, 0, 1, 41);
}

TEST_F(BlockNestingTest, NestingBeyondTheCapShowsNothingOfTheDeepestBlocks)
{
  // A chain of 100 blocks, each showing the next and a line of its own one unit further up.
  AcDbObjectId inner = addBlock(L"C100", {new AcDbLine(AcGePoint3d(0, 100, 0), AcGePoint3d(1, 100, 0))});
  for (int level = 99; level >= 0; --level)
    inner = addBlock((L"C" + std::to_wstring(level)).c_str(),
                     {new AcDbBlockReference(AcGePoint3d(), inner),
                      new AcDbLine(AcGePoint3d(0, level, 0), AcGePoint3d(1, level, 0))});
  AcDbObjectId ref = append(new AcDbBlockReference(AcGePoint3d(), inner));
  // No reference reaches further than the cap down the chain.
  AcDbExtents extents = extentsOf(ref);
  EXPECT_GE(extents.maxPoint().y, 0);
  EXPECT_LT(extents.maxPoint().y - extents.minPoint().y, 64);
}

TEST_F(BlockNestingTest, ABlockThatShowsItselfShowsNothingWhereverItIsShown)
{
  // A shows B and a line, B shows A: neither can be shown. C shows A and a line of its own.
  AcDbObjectId a = addBlock(L"A", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
  AcDbObjectId b = addBlock(L"B", {new AcDbBlockReference(AcGePoint3d(5, 5, 0), a)});
  append(new AcDbBlockReference(AcGePoint3d(), b), a);
  AcDbObjectId c = addBlock(L"C", {new AcDbBlockReference(AcGePoint3d(), a),
                                   new AcDbLine(AcGePoint3d(-1, -1, 0), AcGePoint3d(0, 0, 0))});
  AcDbObjectId self = addBlock(L"SELF", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
  append(new AcDbBlockReference(AcGePoint3d(), self), self);

  EXPECT_EQ(extentsStatus(append(new AcDbBlockReference(AcGePoint3d(), a))), Acad::eInvalidExtents);
  EXPECT_EQ(extentsStatus(append(new AcDbBlockReference(AcGePoint3d(), b))), Acad::eInvalidExtents);
  EXPECT_EQ(extentsStatus(append(new AcDbBlockReference(AcGePoint3d(), self))), Acad::eInvalidExtents);
  expectBox(extentsOf(append(new AcDbBlockReference(AcGePoint3d(), c))), -1, -1, 0, 0);
}

TEST_F(BlockNestingTest, ATableCellShowingABlockThatHoldsTheTableClosesACircle)
{
  // HOLDER holds a line and a table whose cell shows MIDDLE, which shows HOLDER.
  AcDbObjectId holder = addBlock(L"HOLDER", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
  AcDbObjectId middle = addBlock(L"MIDDLE", {new AcDbBlockReference(AcGePoint3d(), holder)});
  auto* table = new AcDbTable;
  table->setSize(1, 1, 1, 10);
  AcDbObjectId tableId = append(table, holder);
  changeTable(tableId, [&](AcDbTable& t) { EXPECT_EQ(t.PutCellBlock(0, 0, middle, false), Acad::eOk); });
  EXPECT_EQ(extentsStatus(append(new AcDbBlockReference(AcGePoint3d(), holder))), Acad::eInvalidExtents);
  EXPECT_EQ(extentsStatus(append(new AcDbBlockReference(AcGePoint3d(), middle))), Acad::eInvalidExtents);
  // Once the cell shows text again, the circle is gone.
  changeTable(tableId, [&](AcDbTable& t) { EXPECT_EQ(t.PutCellText(0, 0, L"text"), Acad::eOk); });
  EXPECT_EQ(extentsStatus(append(new AcDbBlockReference(AcGePoint3d(), holder))), Acad::eOk);
}

TEST_F(BlockNestingTest, ReferencesAtAnyDepthAreListedOnceThroughALongChain)
{
  // 2000 blocks in a chain, each shown twice by the next, and the last twice in model space.
  AcDbObjectId inner = addBlock(L"L0", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
  AcDbObjectId first = inner;
  for (int level = 1; level < 2000; ++level)
    inner = addBlock((L"L" + std::to_wstring(level)).c_str(),
                     {new AcDbBlockReference(AcGePoint3d(), inner), new AcDbBlockReference(AcGePoint3d(), inner)});
  append(new AcDbBlockReference(AcGePoint3d(), inner));
  append(new AcDbBlockReference(AcGePoint3d(), inner));
  AcDbObjectPointer<AcDbBlockTableRecord> block(first, AcDb::kForRead);
  AcDbObjectIdArray direct, all;
  ASSERT_EQ(block->getBlockReferenceIds(direct, true), Acad::eOk);
  ASSERT_EQ(block->getBlockReferenceIds(all, false), Acad::eOk);
  EXPECT_EQ(direct.length(), 2);
  EXPECT_EQ(all.length(), 4000);
}

}  // namespace
