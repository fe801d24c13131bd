// Merging, rows and columns: regions, edges and contents moving with the structure.

#include "DbTest.h"
#include "host/TableInfo.h"

namespace {

using dbtable::CellRange;

// Exercises merging, splitting, inserting and removing on one small table, and reads back regions,
// texts, edge colours and the selection. SetUp builds a 5 x 4 table in which a cell's text is its
// own "row,col" index, so a text found later tells where that cell stood before the structure
// moved. Changes go through changeTable; merges() and text() open the table for reading by
// themselves, so the tests call them between changes, not inside a change.
class TableStructureTest : public DbTest {
 protected:
  void SetUp() override
  {
    DbTest::SetUp();
    table = addTable(5, 4, 1, 10);
    changeTable(table, [](AcDbTable& t) {
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
          t.PutCellText(r, c, (std::to_wstring(r) + L"," + std::to_wstring(c)).c_str());
    });
  }
  std::vector<CellRange> merges()
  {
    std::vector<CellRange> found;
    readTable(table, [&](const AcDbTable& t) { found = t.mergedRanges(); });
    return found;
  }
  std::wstring text(int row, int col)
  {
    std::wstring found;
    readTable(table, [&](const AcDbTable& t) { found = t.GetCellText(row, col); });
    return found;
  }
  AcDbObjectId table;
};

TEST_F(TableStructureTest, JoinedRangesAreFoundFromAnyOfTheirCells)
{
  // The arguments run first row, last row, first column, last column: rows 1 to 2, columns 1 to 3.
  changeTable(table, [](AcDbTable& t) { EXPECT_EQ(t.JoinRange(1, 2, 1, 3), Acad::eOk); });
  readTable(table, [](const AcDbTable& t) {
    int rMin, rMax, cMin, cMax;
    // Asked from the region's last cell, the answer must still be the whole region and not
    // something counted from (2, 3). Cell (0, 0) lies outside, so there only the false result
    // counts.
    ASSERT_TRUE(t.GetJoinedRange(2, 3, rMin, rMax, cMin, cMax));
    EXPECT_EQ(CellRange({rMin, rMax, cMin, cMax}), CellRange({1, 2, 1, 3}));
    EXPECT_FALSE(t.GetJoinedRange(0, 0, rMin, rMax, cMin, cMax));
  });
}

TEST_F(TableStructureTest, MergingRefusesPartialOverlapAndAbsorbsWholeRegions)
{
  changeTable(table, [](AcDbTable& t) {
    ASSERT_EQ(t.JoinRange(1, 2, 1, 2), Acad::eOk);
    // Rows 2-3 and columns 2-3 share just cell (2, 2) with the region made above. Joining would
    // cut that region in two, so the call is refused and the region stays.
    EXPECT_EQ(t.JoinRange(2, 3, 2, 3), Acad::eInvalidInput);
    EXPECT_EQ(t.JoinRange(0, 0, 0, 0), Acad::eInvalidInput) << "a single cell is no merge";
    EXPECT_EQ(t.JoinRange(1, 2, 1, 2), Acad::eOk) << "the same region again";
    // This range holds the whole earlier region, which is absorbed: the list ends with one entry,
    // not a region inside another.
    EXPECT_EQ(t.JoinRange(0, 3, 0, 3), Acad::eOk);
  });
  EXPECT_EQ(merges(), (std::vector<CellRange>{{0, 3, 0, 3}}));
}

TEST_F(TableStructureTest, SplitNeedsExactlyAMergedRegion)
{
  changeTable(table, [](AcDbTable& t) {
    ASSERT_EQ(t.JoinRange(1, 2, 1, 2), Acad::eOk);
    // Only the first row of the region is named here. A part of a region, a cell in no region and,
    // below, a region already split all give the same refusal.
    EXPECT_EQ(t.SplitRange(1, 1, 1, 2), 3);
    EXPECT_EQ(t.SplitRange(0, 0, 0, 0), 3);
    EXPECT_EQ(t.SplitRange(1, 2, 1, 2), Acad::eOk);
    EXPECT_EQ(t.SplitRange(1, 2, 1, 2), 3);
  });
  EXPECT_TRUE(merges().empty());
  EXPECT_EQ(text(2, 2), L"2,2") << "merging hides content, it does not drop it";
}

// One insertion next to a region on rows 1-2 and columns 1-2. The flag picks AddRows or
// AddColumns, and the expected range is where the region must stand afterwards.
struct InsertCase {
  const char* what;
  bool rows;
  int at;
  int count;
  CellRange expected;
};

TEST_F(TableStructureTest, MergedRegionsMoveOrGrowWithInsertions)
{
  // The index decides the outcome. At or before the region's first row the region moves: one row
  // at 1 turns rows 1-2 into 2-3. Strictly inside it grows: two rows at 2 give rows 1-4. Past its
  // last row it stays. Columns follow the same rule, and index 4, the column count, appends.
  const InsertCase cases[] = {
      {"rows before", true, 0, 2, {3, 4, 1, 2}},
      {"rows at the region's top", true, 1, 1, {2, 3, 1, 2}},
      {"rows inside", true, 2, 2, {1, 4, 1, 2}},
      {"rows right after", true, 3, 1, {1, 2, 1, 2}},
      {"columns before", false, 1, 1, {1, 2, 2, 3}},
      {"columns inside", false, 2, 3, {1, 2, 1, 5}},
      {"columns appended", false, 4, 2, {1, 2, 1, 2}},
  };
  for (const InsertCase& c : cases) {
    // Called by hand so that each case starts on a new table without regions. It also points the
    // member at that table, which the lines below then change.
    SetUp();
    changeTable(table, [&](AcDbTable& t) {
      ASSERT_EQ(t.JoinRange(1, 2, 1, 2), Acad::eOk);
      ASSERT_EQ(c.rows ? t.AddRows(c.at, 0.7, c.count) : t.AddColumns(c.at, 3, c.count), Acad::eOk);
    });
    EXPECT_EQ(merges(), (std::vector<CellRange>{c.expected})) << c.what;
  }
}

TEST_F(TableStructureTest, RemovingRowsShrinksRegionsAndKeepsTheirContent)
{
  changeTable(table, [](AcDbTable& t) {
    ASSERT_EQ(t.JoinRange(1, 3, 1, 2), Acad::eOk);
    ASSERT_EQ(t.JoinRange(0, 0, 2, 3), Acad::eOk);
    // Rows 0 and 1 go. Old rows 2 and 3 become 0 and 1, so the region on rows 1-3 is left with two
    // rows.
    ASSERT_EQ(t.RemoveRows(0, 2), Acad::eOk);
  });
  // The 3 x 2 region lost its first row and keeps the text of its old first cell; the region in
  // row 0 went with its row.
  EXPECT_EQ(merges(), (std::vector<CellRange>{{0, 1, 1, 2}}));
  // The cell now at (0, 1) had the text "2,1" of its own, but it has become the region's first
  // cell and takes over what the region showed. Its neighbour at (0, 0), in no region, keeps
  // "2,0".
  EXPECT_EQ(text(0, 1), L"1,1");
  EXPECT_EQ(text(0, 0), L"2,0");
  changeTable(table, [](AcDbTable& t) { ASSERT_EQ(t.RemoveColumns(2, 1), Acad::eOk); });
  EXPECT_EQ(merges(), (std::vector<CellRange>{{0, 1, 1, 1}}));
  changeTable(table, [](AcDbTable& t) { ASSERT_EQ(t.RemoveRows(1, 1), Acad::eOk); });
  EXPECT_TRUE(merges().empty()) << "a region of one cell is no region";
}

TEST_F(TableStructureTest, InsertedRowsTakeTheFormatButNotTheContentOfTheirRow)
{
  AcCmColor red;
  red.setColorIndex(1);
  changeTable(table, [&](AcDbTable& t) {
    t.PutCellAlignment(3, 1, 8);
    t.PutEdgeColor(3, 1, 8, red);
    // The new rows are 3 and 4, and the old row 3 moves to 5 with its text and height. Both new
    // rows copy its alignment and edge colour, the second as well as the first.
    ASSERT_EQ(t.AddRows(3, 2.0, 2), Acad::eOk);
  });
  readTable(table, [&](const AcDbTable& t) {
    EXPECT_EQ(t.GetRowCount(), 7);
    EXPECT_EQ(t.GetRowHeight(3), 2.0);
    EXPECT_EQ(t.GetRowHeight(5), 1.0);
    EXPECT_EQ(t.GetCellText(3, 1), L"");
    EXPECT_EQ(t.GetCellText(5, 1), L"3,1");
    EXPECT_EQ(t.GetCellAlignment(3, 1), 8);
    EXPECT_EQ(t.GetEdgeColor(4, 1, 8).colorIndex(), 1);
  });
}

TEST_F(TableStructureTest, OuterLinesStayOuterWhenRowsAndColumnsComeAndGo)
{
  AcCmColor blue;
  blue.setColorIndex(5);
  changeTable(table, [&](AcDbTable& t) {
    for (int c = 0; c < 4; ++c)
      t.PutEdgeColor(4, c, 4, blue);  // bottom line
    for (int r = 0; r < 5; ++r)
      t.PutEdgeColor(r, 3, 2, blue);  // right line
    // Index 5 equals the row count, so this appends. The bottom line must move to the new row 5,
    // and row 4, now an inner row, must give its colour up.
    ASSERT_EQ(t.AddRows(5, 1, 1), Acad::eOk);
    ASSERT_EQ(t.AddColumns(4, 5, 1), Acad::eOk);
  });
  readTable(table, [](const AcDbTable& t) {
    EXPECT_EQ(t.GetEdgeColor(5, 0, 4).colorIndex(), 5) << "the appended row has the bottom line";
    EXPECT_EQ(t.GetEdgeColor(0, 4, 2).colorIndex(), 5) << "the appended column has the right line";
    EXPECT_TRUE(t.GetEdgeColor(4, 0, 4).isByBlock());
  });
  changeTable(table, [](AcDbTable& t) {
    // Removes the row that was first coloured and the appended one. Row 3 never had a bottom
    // colour set, yet it is the last row now and must show the outer line; column 2 does the same
    // for the right line.
    ASSERT_EQ(t.RemoveRows(4, 2), Acad::eOk);
    ASSERT_EQ(t.RemoveColumns(3, 2), Acad::eOk);
  });
  readTable(table, [](const AcDbTable& t) {
    EXPECT_EQ(t.GetEdgeColor(3, 0, 4).colorIndex(), 5);
    EXPECT_EQ(t.GetEdgeColor(0, 2, 2).colorIndex(), 5);
  });
}

TEST_F(TableStructureTest, SubSelectionFollowsTheCells)
{
  changeTable(table, [](AcDbTable& t) {
    int rMin, rMax, cMin, cMax;
    EXPECT_EQ(t.GetSelectedRange(rMin, rMax, cMin, cMax), Acad::eNotApplicable);
    ASSERT_EQ(t.setSubSelection(2, 3, 1, 1), Acad::eOk);
    // A row inserted above moves the selection from rows 2-3 to 3-4.
    ASSERT_EQ(t.AddRows(0, 1, 1), Acad::eOk);
    ASSERT_EQ(t.GetSelectedRange(rMin, rMax, cMin, cMax), Acad::eOk);
    EXPECT_EQ(CellRange({rMin, rMax, cMin, cMax}), CellRange({3, 4, 1, 1}));
    // Column 1 is the only selected column. With it gone nothing is left to select, and the answer
    // is the same as before any selection was made.
    ASSERT_EQ(t.RemoveColumns(1, 1), Acad::eOk);
    EXPECT_EQ(t.GetSelectedRange(rMin, rMax, cMin, cMax), Acad::eNotApplicable);
  });
}

TEST_F(TableStructureTest, InvalidInputIsRefusedAndChangesNothing)
{
  nlohmann::json before;
  readTable(table, [&](const AcDbTable& t) { before = tableInfo(t); });
  AcCmColor red;
  red.setColorIndex(1);
  struct Call {
    const char* what;
    std::function<Acad::ErrorStatus(AcDbTable&)> call;
  };
  // Many cases sit just past a limit of the 5 x 4 table: row 5, column 4, alignments 0 and 10,
  // edge masks 0 and 16. Insertion allows one index more, since 5 appends a row, so its first bad
  // index is 6. A table must also keep at least one row.
  const Call calls[] = {
      {"alignment row", [](AcDbTable& t) { return t.PutCellAlignment(5, 0, 1); }},
      {"alignment col", [](AcDbTable& t) { return t.PutCellAlignment(0, -1, 1); }},
      {"alignment 0", [](AcDbTable& t) { return t.PutCellAlignment(0, 0, 0); }},
      {"alignment 10", [](AcDbTable& t) { return t.PutCellAlignment(0, 0, 10); }},
      {"edge 0", [&](AcDbTable& t) { return t.PutEdgeColor(0, 0, 0, red); }},
      {"edge 16", [&](AcDbTable& t) { return t.PutEdgeColor(0, 0, 16, red); }},
      {"visibility 2", [](AcDbTable& t) { return t.PutEdgeVisibility(0, 0, 1, 2); }},
      {"weight 7", [](AcDbTable& t) { return t.PutEdgeLineWeight(0, 0, 1, static_cast<AcDb::LineWeight>(7)); }},
      {"fill color row", [&](AcDbTable& t) { return t.PutCellFillColor(-1, 0, red); }},
      {"text height", [](AcDbTable& t) { return t.PutCellTextHeight(0, 0, -1); }},
      {"row height", [](AcDbTable& t) { return t.PutRowHeight(0, 0); }},
      {"column width", [](AcDbTable& t) { return t.PutColumnWidth(4, 3); }},
      {"margin", [](AcDbTable& t) { return t.PutHorizontalMargin(-0.1); }},
      {"add rows count", [](AcDbTable& t) { return t.AddRows(0, 1, -2); }},
      {"add rows zero", [](AcDbTable& t) { return t.AddRows(0, 1, 0); }},
      {"add rows at", [](AcDbTable& t) { return t.AddRows(6, 1, 1); }},
      {"add rows height", [](AcDbTable& t) { return t.AddRows(0, 0, 1); }},
      {"add columns at", [](AcDbTable& t) { return t.AddColumns(-1, 1, 1); }},
      {"remove all rows", [](AcDbTable& t) { return t.RemoveRows(0, 5); }},
      {"remove past end", [](AcDbTable& t) { return t.RemoveRows(3, 3); }},
      {"remove columns count", [](AcDbTable& t) { return t.RemoveColumns(0, -1); }},
      {"join reversed", [](AcDbTable& t) { return t.JoinRange(2, 1, 0, 1); }},
      {"join outside", [](AcDbTable& t) { return t.JoinRange(0, 5, 0, 1); }},
      {"split unmerged", [](AcDbTable& t) { return t.SplitRange(0, 1, 0, 1); }},
      {"selection", [](AcDbTable& t) { return t.setSubSelection(0, 0, 2, 9); }},
      {"text row", [](AcDbTable& t) { return t.PutCellText(9, 9, L"x"); }},
      {"rotation", [](AcDbTable& t) { return t.PutCellBlockRotation(0, 0, std::nan("")); }},
  };
  for (const Call& c : calls)
    changeTable(table, [&](AcDbTable& t) { EXPECT_EQ(c.call(t), Acad::eInvalidInput) << c.what; });
  // Compared once after all the calls, so a difference here does not tell which call left it; to
  // find out, compare after each call.
  readTable(table, [&](const AcDbTable& t) { EXPECT_EQ(tableInfo(t), before); });
}

}  // namespace
