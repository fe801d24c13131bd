// Merging and unmerging cells, inserting and deleting rows and columns, sizing them equally.

#include <gmock/gmock.h>

#include <vector>

#include "CellOperationFixture.h"
#include "table/RowsColumns.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using Sizes = std::vector<double>;
using dbtable::CellRange;

// Runs the row and column operations as editor commands and reads back the sizes, texts and merged
// regions they leave. The operations take their range from the table's selection, so a test sets
// that with sizedTable, selectedTable or select before each run. The helpers turn a table into
// plain lists that can be compared whole, and the text "rc" in each cell shows where a cell has
// moved. Messages are checked as well, including that none appears when an operation has nothing
// to refuse.
Sizes widthsOf(const AcDbTable& t)
{
  Sizes widths;
  for (int col = 0; col < t.GetColumnCount(); ++col)
    widths.push_back(t.GetColumnWidth(col));
  return widths;
}

Sizes heightsOf(const AcDbTable& t)
{
  Sizes heights;
  for (int row = 0; row < t.GetRowCount(); ++row)
    heights.push_back(t.GetRowHeight(row));
  return heights;
}

class RowsColumnsTest : public CellOperationTest {
 protected:
  // A 5 x 5 table with these column widths and row heights, cell (r, c) holding the text "rc",
  // and the range selected.
  AcDbObjectId sizedTable(const Sizes& widths, const Sizes& heights, const tagAcadTableRange& selection)
  {
    // The lengths of the lists decide the table's size, rows first: widths {10, 30, 20} with
    // heights {10, 30} give 2 rows and 3 columns.
    AcDbObjectId id = table(static_cast<int>(heights.size()), static_cast<int>(widths.size()));
    changeTable(id, [&](AcDbTable& t) {
      for (int col = 0; col < t.GetColumnCount(); ++col)
        t.PutColumnWidth(col, widths[static_cast<std::size_t>(col)]);
      // Row and column are written as one digit each, which keeps the texts unambiguous up to
      // index 9.
      for (int row = 0; row < t.GetRowCount(); ++row) {
        t.PutRowHeight(row, heights[static_cast<std::size_t>(row)]);
        for (int col = 0; col < t.GetColumnCount(); ++col)
          t.PutCellText(row, col, (std::to_wstring(row) + std::to_wstring(col)).c_str());
      }
    });
    select(id, selection);
    return id;
  }
  std::vector<CellRange> merges(AcDbObjectId id)
  {
    std::vector<CellRange> ranges;
    // The regions are copied out inside the callback, because the table is open only while it
    // runs.
    readTable(id, [&](const AcDbTable& t) { ranges = t.mergedRanges(); });
    return ranges;
  }
};

// ---- Inserting --------------------------------------------------------------------------------

struct InsertCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  bool columns;
  bool before;  // left or above
  tagAcadTableRange selection;
  Sizes expected;  // widths or heights afterwards
  // Equals the number of new lines when they go before the selection, and 0 when they go after it.
  int selectedMovesBy;
};

// Joins the fixture and the parameter, so one test body has both sizedTable and GetParam.
class InsertTest : public RowsColumnsTest, public ::testing::WithParamInterface<InsertCase> {};

// As many new lines as selected, as wide or high as the narrowest or lowest of them, beside the
// selection; the new cells are empty and the selected ones move past them when they go before.
TEST_P(InsertTest, NewLinesOfTheSmallestSizeBesideTheSelection)
{
  const InsertCase& c = GetParam();
  // Columns and rows get the same five sizes, so a case's expected list reads the same way in
  // either direction.
  AcDbObjectId id = sizedTable({10, 30, 20, 25, 15}, {10, 30, 20, 25, 15}, c.selection);
  runAsCommand([&] { c.columns ? InsertColumnsBeside(L"Insert Columns", c.before) : InsertRowsBeside(L"Insert Rows", c.before); });
  readTable(id, [&](const AcDbTable& t) {
    EXPECT_THAT(c.columns ? widthsOf(t) : heightsOf(t), ElementsAreArray(c.expected));
    // The first selected cell is looked up where it should be now and must still hold the text of
    // its old place. In TwoRowsAbove the cell (2, 0) is expected at (4, 0) with the text "20".
    int row = c.selection.rowMin + (c.columns ? 0 : c.selectedMovesBy);
    int col = c.selection.colMin + (c.columns ? c.selectedMovesBy : 0);
    EXPECT_EQ(t.GetCellText(row, col), std::to_wstring(c.selection.rowMin) + std::to_wstring(c.selection.colMin));
    int count = c.columns ? c.selection.colMax - c.selection.colMin + 1 : c.selection.rowMax - c.selection.rowMin + 1;
    int first = c.before ? (c.columns ? c.selection.colMin : c.selection.rowMin)
                         : (c.columns ? c.selection.colMax : c.selection.rowMax) + 1;
    for (int line = first; line < first + count; ++line)
      EXPECT_EQ(c.columns ? t.GetCellText(0, line) : t.GetCellText(line, 0), L"") << "new line " << line;
  });
}

// The size comes from the selected lines only, not from the whole table. ThreeColumnsLeft selects
// widths 30, 20 and 25, so three columns of 20 go in at index 1 although column 0 is just 10 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertTest,
    ::testing::Values(InsertCase{"OneColumnLeft", true, true, {0, 0, 2, 2}, {10, 30, 20, 20, 25, 15}, 1},
                      InsertCase{"ThreeColumnsRight", true, false, {1, 3, 1, 3}, {10, 30, 20, 25, 20, 20, 20, 15}, 0},
                      InsertCase{"ThreeColumnsLeft", true, true, {0, 0, 1, 3}, {10, 20, 20, 20, 30, 20, 25, 15}, 3},
                      InsertCase{"LastColumnRight", true, false, {0, 0, 4, 4}, {10, 30, 20, 25, 15, 15}, 0},
                      InsertCase{"TwoRowsAbove", false, true, {2, 3, 0, 4}, {10, 30, 20, 20, 20, 25, 15}, 2},
                      InsertCase{"TwoRowsBelow", false, false, {0, 1, 3, 3}, {10, 30, 10, 10, 20, 25, 15}, 0},
                      InsertCase{"FirstRowAbove", false, true, {0, 0, 0, 0}, {10, 10, 30, 20, 25, 15}, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- Deleting ---------------------------------------------------------------------------------

TEST_F(RowsColumnsTest, DeletingTakesTheSelectedColumnsOrRows)
{
  // The selection spans rows 1-2 and columns 1-3, but deleting columns looks only at the column
  // part: 30, 20 and 25 go, and the old column 4 becomes column 1.
  AcDbObjectId id = sizedTable({10, 30, 20, 25, 15}, {10, 30, 20, 25, 15}, {1, 2, 1, 3});
  runAsCommand([] { DeleteSelectedColumns(L"Delete Columns"); });
  readTable(id, [](const AcDbTable& t) {
    EXPECT_THAT(widthsOf(t), ElementsAre(10, 15));
    EXPECT_EQ(t.GetCellText(0, 1), L"04");
  });
  // Two columns are left by now, so the new selection stays in column 0. Rows 1 and 2 go, which
  // brings the old row 3 up to row 1.
  select(id, {1, 2, 0, 0});
  runAsCommand([] { DeleteSelectedRows(L"Delete Rows"); });
  readTable(id, [](const AcDbTable& t) {
    EXPECT_THAT(heightsOf(t), ElementsAre(10, 25, 15));
    EXPECT_EQ(t.GetCellText(1, 0), L"30");
  });
  EXPECT_THAT(output(), Not(HasSubstr("keeps")));
}

// Deleting every row or column would leave no table: it stays as it was, and the person is told.
TEST_F(RowsColumnsTest, EveryRowOrEveryColumnIsNotDeleted)
{
  // One selected column is enough here: rows 0 and 1 are all the rows there are, and only the row
  // part counts for deleting rows.
  AcDbObjectId id = sizedTable({10, 30, 20}, {10, 30}, {0, 1, 1, 1});
  runAsCommand([] { DeleteSelectedRows(L"Delete Rows"); });
  EXPECT_THAT(takeOutput(), HasSubstr("A table keeps at least one row."));
  // The reverse: a single row, but all three columns.
  select(id, {1, 1, 0, 2});
  runAsCommand([] { DeleteSelectedColumns(L"Delete Columns"); });
  EXPECT_THAT(takeOutput(), HasSubstr("A table keeps at least one column."));
  readTable(id, [](const AcDbTable& t) {
    EXPECT_THAT(widthsOf(t), ElementsAre(10, 30, 20));
    EXPECT_THAT(heightsOf(t), ElementsAre(10, 30));
    EXPECT_EQ(t.GetCellText(1, 2), L"12");
  });
}

// ---- Sizing equally ---------------------------------------------------------------------------

TEST_F(RowsColumnsTest, SizingEquallyKeepsTheTotalOfTheSelectedLines)
{
  // Rows 1-3 are 10 + 20 + 40 = 70 high and become 70 / 3 each; columns 2-3 are 20 + 25 = 45 wide
  // and become 22.5 each. The lines outside the selection keep their size.
  AcDbObjectId id = sizedTable({10, 30, 20, 25, 15}, {5, 10, 20, 40, 15}, {1, 3, 2, 3});
  // True sizes the rows and false the columns, both from the same selection.
  runAsCommand([] { SizeEqually(L"Size Equally", true); });
  runAsCommand([] { SizeEqually(L"Size Equally", false); });
  readTable(id, [](const AcDbTable& t) {
    // ElementsAre compares doubles exactly, so the heights must come from dividing the total once,
    // not from a rounded or accumulated value.
    EXPECT_THAT(heightsOf(t), ElementsAre(5, 70.0 / 3, 70.0 / 3, 70.0 / 3, 15));
    EXPECT_THAT(widthsOf(t), ElementsAre(10, 30, 22.5, 22.5, 15));
  });
}

TEST_F(RowsColumnsTest, SizingOneLineEquallyLeavesIt)
{
  // One selected row and one selected column: a total divided by one is the size the line already
  // has.
  AcDbObjectId id = sizedTable({10, 30, 20}, {5, 7}, {1, 1, 1, 1});
  runAsCommand([] { SizeEqually(L"Size Equally", true); });
  runAsCommand([] { SizeEqually(L"Size Equally", false); });
  readTable(id, [](const AcDbTable& t) {
    EXPECT_THAT(heightsOf(t), ElementsAre(5, 7));
    EXPECT_THAT(widthsOf(t), ElementsAre(10, 30, 20));
  });
}

// ---- Merging ----------------------------------------------------------------------------------

TEST_F(RowsColumnsTest, MergingMakesTheSelectionOneCellAndAbsorbsRegionsInsideIt)
{
  AcDbObjectId id = selectedTable(5, 5, {1, 2, 1, 2});
  runAsCommand([] { MergeSelection(L"Merge Cells"); });
  EXPECT_THAT(merges(id), ElementsAre(CellRange{1, 2, 1, 2}));
  // The new range holds the earlier region completely, so that region is replaced and the list
  // ends with one entry, not two.
  select(id, {0, 3, 0, 3});
  runAsCommand([] { MergeSelection(L"Merge Cells"); });
  EXPECT_THAT(merges(id), ElementsAre(CellRange{0, 3, 0, 3}));
  EXPECT_THAT(output(), Not(HasSubstr("cannot be merged")));
}

// A range that cuts through a merged region would leave two regions overlapping.
TEST_F(RowsColumnsTest, ARangeThatCutsThroughAMergedRegionIsNotMerged)
{
  AcDbObjectId id = selectedTable(5, 5, {1, 2, 1, 2});
  // The region shares only cell (1, 1) with the selection and keeps three cells outside it.
  changeTable(id, [](AcDbTable& t) { ASSERT_EQ(t.JoinRange(0, 1, 0, 1), Acad::eOk); });
  runAsCommand([] { MergeSelection(L"Merge Cells"); });
  EXPECT_THAT(takeOutput(), HasSubstr("The cells cannot be merged: the selection cuts through merged cells."));
  // The refusal changes nothing: the old region is whole and no second one has been added.
  EXPECT_THAT(merges(id), ElementsAre(CellRange{0, 1, 0, 1}));
}

TEST_F(RowsColumnsTest, MergingOneCellDoesNothing)
{
  AcDbObjectId id = selectedTable(3, 3, {1, 1, 1, 1});
  runAsCommand([] { MergeSelection(L"Merge Cells"); });
  // A region of one cell would show up in this list, so an empty list means that no such region
  // was made.
  EXPECT_TRUE(merges(id).empty());
  EXPECT_THAT(output(), Not(HasSubstr("cannot be merged")));
}

// ---- Unmerging --------------------------------------------------------------------------------

// Regions A (rows 0-1, cols 0-1) and B (rows 2-3, cols 2-3) reach into the selection, A with one
// cell only, B with all four; C (row 0, cols 3-4) does not.
TEST_F(RowsColumnsTest, UnmergingSplitsEveryRegionThatReachesIntoTheSelectionOnce)
{
  AcDbObjectId id = selectedTable(5, 5, {1, 3, 1, 3});
  changeTable(id, [](AcDbTable& t) {
    ASSERT_EQ(t.JoinRange(0, 1, 0, 1), Acad::eOk);
    ASSERT_EQ(t.JoinRange(2, 3, 2, 3), Acad::eOk);
    ASSERT_EQ(t.JoinRange(0, 0, 3, 4), Acad::eOk);
  });
  CellRangeList found{{4, 4, 4, 4}};  // what an earlier unmerge left
  runAsCommand([&] { UnmergeSelection(L"Unmerge Cells", found); });
  // The list is replaced, not added to. B is met through four cells but listed once, and A is
  // listed whole although only (1, 1) is selected.
  EXPECT_THAT(found, ElementsAre(tagAcadTableRange{0, 1, 0, 1}, tagAcadTableRange{2, 3, 2, 3}));
  EXPECT_THAT(merges(id), ElementsAre(CellRange{0, 0, 3, 4}));
  EXPECT_THAT(output(), Not(HasSubstr("invalid input")));
}

TEST_F(RowsColumnsTest, UnmergingCellsThatAreNotMergedDoesNothing)
{
  AcDbObjectId id = selectedTable(3, 3, {0, 2, 0, 1});
  // The region lies in column 2, right beside the selected columns 0-1 but without a shared cell.
  changeTable(id, [](AcDbTable& t) { ASSERT_EQ(t.JoinRange(0, 1, 2, 2), Acad::eOk); });
  CellRangeList found;
  runAsCommand([&] { UnmergeSelection(L"Unmerge Cells", found); });
  EXPECT_TRUE(found.empty());
  EXPECT_THAT(merges(id), ElementsAre(CellRange{0, 1, 2, 2}));
  EXPECT_THAT(takeOutput(), Not(HasSubstr("invalid")));
}

// A range the table does not hold as a merged region is told, and the next range is split all
// the same.
TEST_F(RowsColumnsTest, ARangeTheTableRefusesToSplitIsToldAndTheNextFollows)
{
  AcDbObjectId id = table(4, 4);
  changeTable(id, [](AcDbTable& t) {
    ASSERT_EQ(t.JoinRange(2, 3, 2, 3), Acad::eOk);
    // The list is handed over directly, without a selection, so it can name a range that was never
    // merged. The good range stands second to show that the first failure does not stop the loop.
    SplitRanges(t, {{0, 1, 0, 2}, {2, 3, 2, 3}});
  });
  EXPECT_THAT(output(), HasSubstr("\nThe invalid input is rowMin = 0, rowMax = 1, colMin = 0, colMax = 2\n"));
  EXPECT_TRUE(merges(id).empty());
}

}  // namespace
