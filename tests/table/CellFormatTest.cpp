// Text colour, background fill and alignment of the selected cells.

#include <gmock/gmock.h>

#include "CellOperationFixture.h"
#include "table/CellAlignment.h"
#include "table/CellColors.h"

using ::testing::HasSubstr;

namespace {

// Cells (1, 1) to (2, 2) of a 4 x 4 table are selected; `inside` and `outside` look at a cell in
// the selection and at its neighbours outside it.
class CellFormatTest : public CellOperationTest {
 protected:
  // The table is made after the base SetUp, which starts the drawing it goes into.
  void SetUp() override
  {
    CellOperationTest::SetUp();
    m_table = selectedTable(4, 4, {1, 2, 1, 2});
  }
  // `look` must hold for three of the selected cells and fail for one neighbour on each side: (0,
  // 1) above, (1, 0) to the left, (3, 2) below and (2, 3) to the right. A change that spills over
  // the selection by one row or column is caught there.
  template <typename Look>
  void expectInsideOnly(Look look)
  {
    readTable(m_table, [&](const AcDbTable& t) {
      for (auto [row, col] : {std::pair{1, 1}, {2, 2}, {1, 2}})
        EXPECT_TRUE(look(t, row, col)) << row << "," << col;
      for (auto [row, col] : {std::pair{0, 1}, {1, 0}, {3, 2}, {2, 3}})
        EXPECT_FALSE(look(t, row, col)) << row << "," << col;
    });
  }
  AcDbObjectId m_table;
};

TEST_F(CellFormatTest, TextColourGoesOnTheSelectedCells)
{
  bool found = false;
  runAsCommand([&] { found = ApplyTextColor(L"Font Color", 1); });
  EXPECT_TRUE(found);
  expectInsideOnly([](const AcDbTable& t, int row, int col) { return t.GetCellTextColor(row, col) == colorOfIndex(1); });
}

// The three steps build on each other: colour 5 turns the fill on, no fill clears it but leaves
// colour 5 stored, and 256 turns it on again with ByLayer.
TEST_F(CellFormatTest, AFillColourSwitchesTheFillOnAndNoneSwitchesItOffKeepingTheColour)
{
  runAsCommand([] { ApplyFillColor(L"Shading Color", 5); });
  expectInsideOnly([](const AcDbTable& t, int row, int col) {
    return !t.GetFillCleared(row, col) && t.GetCellFillColor(row, col) == colorOfIndex(5);
  });

  runAsCommand([] { ApplyFillColor(L"Shading Color", kNoFillColorIndex); });
  readTable(m_table, [](const AcDbTable& t) {
    EXPECT_TRUE(t.GetFillCleared(1, 1));
    EXPECT_EQ(t.GetCellFillColor(1, 1), colorOfIndex(5));
  });

  runAsCommand([] { ApplyFillColor(L"Shading Color", 256); });
  readTable(m_table, [](const AcDbTable& t) {
    EXPECT_FALSE(t.GetFillCleared(2, 2));
    EXPECT_TRUE(t.GetCellFillColor(2, 2).isByLayer());
  });
}

TEST_F(CellFormatTest, AlignmentGoesOnTheSelectedCells)
{
  bool found = false;
  runAsCommand([&] { found = ApplyAlignment(L"Alignment", 9); });
  EXPECT_TRUE(found);
  expectInsideOnly([](const AcDbTable& t, int row, int col) { return t.GetCellAlignment(row, col) == 9; });
}

TEST_F(CellFormatTest, WithoutASelectedTableNothingChanges)
{
  // The table stays in the drawing; only its cell selection goes away.
  changeTable(m_table, [](AcDbTable& t) { t.clearSubSelection(); });
  bool found = true;
  // The || goes on to the next operation only while the one before returned false, so a false
  // result means that all three ran and each found no table.
  runAsCommand([&] { found = ApplyFillColor(L"Shading Color", kNoFillColorIndex) || ApplyTextColor(L"Font Color", 1) || ApplyAlignment(L"Alignment", 5); });
  EXPECT_FALSE(found);
  EXPECT_THAT(output(), HasSubstr("The selection isn't a table."));
  // The fill is not looked at here; alignment and text colour must not have taken the values
  // passed above.
  readTable(m_table, [](const AcDbTable& t) {
    EXPECT_NE(t.GetCellAlignment(1, 1), 5);
    EXPECT_FALSE(t.GetCellTextColor(1, 1) == colorOfIndex(1));
  });
}

}  // namespace
