/*
 * Checks what a new tagAcadDbCell starts with, and that a copy has its own corner array: changing
 * and growing the copy's corners leaves the source with its one point.
 */
#include <gtest/gtest.h>

#include "table/TableRecords.h"

TEST(TableRecords, ANewCellIsEmptyAndCopiesAreIndependent)
{
  tagAcadDbCell cell;
  EXPECT_TRUE(cell.table.isNull());
  EXPECT_TRUE(cell.textStyle.isNull());
  EXPECT_EQ(cell.corners.length(), 0);
  EXPECT_EQ(cell.corners.growLength(), 8);
  EXPECT_EQ(cell.textColor, AcCmColor());

  cell.corners.append(AcGePoint3d(1, 2, 0));
  cell.row = 3;
  tagAcadDbCell copy = cell;
  copy.corners[0] = AcGePoint3d(9, 9, 9);
  copy.corners.append(AcGePoint3d(4, 5, 0));
  EXPECT_EQ(cell.corners.length(), 1);
  EXPECT_EQ(cell.corners[0], AcGePoint3d(1, 2, 0));
  EXPECT_EQ(copy.row, 3);
}
