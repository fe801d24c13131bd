// Picking a cell by point: a point against one cell's outline, and the cell a point falls in.

#include <gtest/gtest.h>

#include <cmath>

#include "db/table/AcDbTable.h"
#include "ge/AcGeMatrix3d.h"
#include "support/Drawing.h"
#include "table/CellPick.h"

namespace {

// A cell 10 wide and 1 high, its top left corner at the origin, walked around its border; the
// corners' z values are not 0 and must come back unchanged.
AcGePoint3dArray cellOutline()
{
  AcGePoint3dArray outline;
  outline.append(AcGePoint3d(0, 0, 1));
  outline.append(AcGePoint3d(10, 0, 2));
  outline.append(AcGePoint3d(10, -1, 3));
  outline.append(AcGePoint3d(0, -1, 4));
  return outline;
}

struct PointCase {
  const char* where;
  AcGePoint3d point;
  int expected;
};

TEST(PointInOutline, ClassifiesPointsAndLeavesTheOutlineAsItWas)
{
  const PointCase cases[] = {
      {"centre", {5, -0.5, 0}, -1},
      {"just inside the top", {5, -0.02, 0}, -1},
      {"near the left inside", {0.011, -0.5, 0}, -1},
      {"closer than 0.01 inside the top", {5, -0.005, 0}, 0},
      {"on the top", {5, 0, 0}, 0},
      {"on the right", {10, -0.5, 0}, 0},
      {"closer than 0.01 outside the bottom", {5, -1.009, 0}, 0},
      {"top left corner", {0, 0, 0}, 0},
      {"bottom right corner", {10, -1, 0}, 0},
      {"just outside the top", {5, 0.02, 0}, 1},
      {"right of it", {15, -0.5, 0}, 1},
      {"far below", {5, -7, 0}, 1},
      {"left of it on the line of its top", {-5, 0, 0}, 1},
      {"above it, off the plane", {5, -0.5, 3}, 1},
  };
  for (const PointCase& c : cases) {
    AcGePoint3dArray outline = cellOutline();
    EXPECT_EQ(PointInOutline(c.point, outline), c.expected) << c.where;
    EXPECT_EQ(outline, cellOutline()) << c.where;
    EXPECT_EQ(outline[2].z, 3) << c.where;
  }
}

// The places of every cell of the tables, each cell's corners asked alone.
CellPlaceList cellsOf(std::initializer_list<AcDbObjectId> tables)
{
  CellPlaceList cells;
  for (AcDbObjectId id : tables)
    readTable(id, [&](const AcDbTable& t) {
      for (int row = 0; row < t.GetRowCount(); ++row)
        for (int col = 0; col < t.GetColumnCount(); ++col) {
          AcGePoint3dArray corners;
          t.GetCellCorners(row, col, true, corners);
          cells.push_back(CellPlace{id, row, col, {corners[0], corners[1], corners[2], corners[3]}});
        }
    });
  return cells;
}

// The cell a point falls in by the outline test alone, every cell asked in list order.
const CellPlace* everyCellAsked(const AcGePoint3d& point, const CellPlaceList& cells)
{
  for (const CellPlace& cell : cells) {
    AcGePoint3dArray outline;
    for (int corner : {0, 1, 3, 2})
      outline.append(cell.corners[static_cast<std::size_t>(corner)]);
    if (PointInOutline(point, outline) == -1)
      return &cell;
  }
  return nullptr;
}

class FindCellTest : public ::testing::Test {
 protected:
  AcDbDatabase db;
};

TEST_F(FindCellTest, ThePointsCellOrNoneOnAGridLineOrOutside)
{
  AcDbObjectId id = addTable(db, 3, 4, 1, 10, AcGePoint3d(100, 50, 0));
  CellPlaceList cells = cellsOf({id});
  const CellPlace* found = FindCellAtPoint(AcGePoint3d(125, 48.5, 0), cells);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->row, 1);
  EXPECT_EQ(found->col, 2);
  EXPECT_EQ(FindCellAtPoint(AcGePoint3d(120, 48.5, 0), cells), nullptr) << "on a grid line";
  EXPECT_EQ(FindCellAtPoint(AcGePoint3d(100, 50, 0), cells), nullptr) << "on a corner";
  EXPECT_EQ(FindCellAtPoint(AcGePoint3d(99, 48.5, 0), cells), nullptr) << "outside";
  EXPECT_EQ(FindCellAtPoint(AcGePoint3d(0, 0, 0), CellPlaceList{}), nullptr);
}

TEST_F(FindCellTest, OverlappingTablesAreDecidedByListOrderAndMergedCellsByTheirFirstCell)
{
  AcDbObjectId under = addTable(db, 2, 2), over = addTable(db, 2, 2, 1, 10, AcGePoint3d(5, -0.5, 0));
  changeTable(over, [](AcDbTable& t) { t.JoinRange(0, 1, 0, 1); });
  CellPlaceList cells = cellsOf({over, under});
  const CellPlace* found = FindCellAtPoint(AcGePoint3d(12, -1.2, 0), cells);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->table, over);
  EXPECT_EQ(found->row, 0);
  EXPECT_EQ(found->col, 0);
  cells = cellsOf({under, over});
  EXPECT_EQ(FindCellAtPoint(AcGePoint3d(12, -1.2, 0), cells)->table, under);
}

// Cells that cannot hold the point are passed over before their outlines are built: over a grid
// of points around a plain and a turned table, the answer is the outline test's for every cell.
TEST_F(FindCellTest, PassingOverFarCellsGivesTheOutlineTestsAnswer)
{
  AcDbObjectId plain = addTable(db, 4, 3, 1.5, 7);
  AcDbObjectId turned = addTable(db, 3, 3, 2, 5, AcGePoint3d(30, 0, 0));
  changeTable(turned, [](AcDbTable& t) {
    t.transformBy(AcGeMatrix3d::rotation(0.4, AcGeVector3d::kZAxis, AcGePoint3d(30, 0, 0)));
  });
  CellPlaceList cells = cellsOf({plain, turned});
  int inside = 0;
  for (double x = -2; x <= 50; x += 0.37)
    for (double y = -9; y <= 9; y += 0.29) {
      AcGePoint3d point(x, y, 0);
      const CellPlace* expected = everyCellAsked(point, cells);
      ASSERT_EQ(FindCellAtPoint(point, cells), expected) << x << "," << y;
      inside += expected != nullptr;
    }
  EXPECT_GT(inside, 500);
}

// Below the middle of a cell's bottom line, the 30 and 150 degree rays each just touch a bottom
// corner: two odd counts out of three. The point is outside all the same.
TEST_F(FindCellTest, APointWhoseRaysGrazeTwoCornersIsInNoCell)
{
  AcDbObjectId id = addTable(db, 1, 1, 1, 10);
  CellPlaceList cells = cellsOf({id});
  AcGePoint3d below(5, -1 - 5 * std::tan(0.5235987755982987), 0);
  EXPECT_EQ(FindCellAtPoint(below, cells), nullptr);
}

}  // namespace
