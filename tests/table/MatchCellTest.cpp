// Match cell: the format of one cell captured and given to cells the person picks, in any table.

#include <gmock/gmock.h>

#include "CellOperationFixture.h"
#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbLine.h"
#include "db/symtab/AcDbTextStyleTable.h"
#include "ed/AcApDocManager.h"
#include "ed/aced.h"
#include "table/CellBorders.h"
#include "table/MatchCell.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Drives match cell on two levels: direct calls that capture, apply and collect cells, and whole
// MatchCell sessions whose picks are typed as coordinates. formatSource gives one cell a
// distinctive format and expectSourceFormat looks for the same values in another cell, so the two
// must change together. A session test queues the command first and the person's answers second,
// and runQueued then plays both. The helpers around OSMODE show that a session turns object snaps
// off while it asks and brings the old value back.
short osmode()
{
  resbuf value;
  EXPECT_EQ(acedGetVar(L"OSMODE", &value), RTNORM);
  return value.resval.rint;
}

void setOsmode(short mode)
{
  resbuf value;
  // A resbuf is a tagged union: restype tells acedSetVar which member of resval holds the value.
  value.restype = RTSHORT;
  value.resval.rint = mode;
  acedSetVar(L"OSMODE", &value);
}

// Searching resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa". The prompt counted below cannot overlap itself.
int count(const std::string& text, const std::string& part)
{
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// The person presses Escape while a prompt waits.
void pressEscape() { acDocManager->QueueCommandString(acDocManager->CurrentDocument(), L"\x1b"); }

// Adds what a cell format refers to by id rather than by value: a text style and a block, both
// stored in the drawing.
class MatchCellTest : public CellOperationTest {
 protected:
  void SetUp() override
  {
    // The base set-up goes first because the two lines after it already add to the drawing.
    CellOperationTest::SetUp();
    m_narrow = addTextStyle(L"Narrow");
    m_valve = addBlock(drawing(), L"Valve", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
  }

  AcDbObjectId addTextStyle(const ACHAR* name)
  {
    AcDbObjectPointer<AcDbTextStyleTable> styles(drawing().textStyleTableId(), AcDb::kForWrite);
    auto* style = new AcDbTextStyleTableRecord;
    // The name is set before the add because a symbol table files its records by name.
    style->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(styles->add(id, style), Acad::eOk);
    // Once added, the record belongs to the database, so it is closed and not deleted. Left open,
    // it would block later opens for write.
    style->close();
    return id;
  }

  // Cell (row, col) of the table as the source of a format: every property that match cell
  // carries differs from a new table's.
  void formatSource(AcDbTable& t, int row, int col)
  {
    t.PutCellAlignment(row, col, 5);
    t.PutFillCleared(row, col, false);
    t.PutCellFillColor(row, col, colorOfIndex(2));
    // The margins take no row or column: they belong to the whole table, so this changes them for
    // the other cells of t as well.
    t.PutHorizontalMargin(0.3);
    t.PutVerticalMargin(0.4);
    // No two edges share a colour or a line weight, so a format that lands on the wrong side of
    // the destination is noticed.
    SetCellEdge(&t, row, col, kEdgeTop, kEdgeShown, colorOfIndex(1), AcDb::kLnWt050);
    SetCellEdge(&t, row, col, kEdgeLeft, kEdgeHidden, colorOfIndex(2), AcDb::kLnWt030);
    SetCellEdge(&t, row, col, kEdgeBottom, kEdgeShown, colorOfIndex(3), AcDb::kLnWt013);
    SetCellEdge(&t, row, col, kEdgeRight, kEdgeHidden, colorOfIndex(4), AcDb::kLnWt020);
    t.PutCellTextColor(row, col, colorOfIndex(6));
    t.PutCellTextStyle(row, col, m_narrow);
  }
  void makeBlockCell(AcDbTable& t, int row, int col)
  {
    // A failing ASSERT leaves only this helper, and the calling test goes on. The content is put
    // in before the scale and rotation, which describe the block.
    ASSERT_EQ(t.PutCellBlock(row, col, m_valve, false), Acad::eOk);
    t.PutCellBlockScale(row, col, 0.5);
    t.PutCellBlockRotation(row, col, 0.3);
  }
  // What the source format gives a cell, whatever its kind.
  void expectSourceFormat(const AcDbTable& t, int row, int col)
  {
    EXPECT_EQ(t.GetCellAlignment(row, col), 5);
    EXPECT_FALSE(t.GetFillCleared(row, col));
    EXPECT_EQ(t.GetCellFillColor(row, col), colorOfIndex(2));
    EXPECT_DOUBLE_EQ(t.GetHorizontalMargin(), 0.3);
    EXPECT_DOUBLE_EQ(t.GetVerticalMargin(), 0.4);
    struct Edge {
      int edge, visibility, color;
      AcDb::LineWeight weight;
    };
    // Repeats the four SetCellEdge calls of formatSource. EXPECT lets all four edges report in one
    // run, and the message tells which one differs.
    for (const Edge& e : {Edge{kEdgeTop, kEdgeShown, 1, AcDb::kLnWt050}, Edge{kEdgeLeft, kEdgeHidden, 2, AcDb::kLnWt030},
                          Edge{kEdgeBottom, kEdgeShown, 3, AcDb::kLnWt013},
                          Edge{kEdgeRight, kEdgeHidden, 4, AcDb::kLnWt020}}) {
      EXPECT_EQ(t.GetEdgeVisibility(row, col, e.edge), e.visibility) << "edge " << e.edge;
      EXPECT_EQ(t.GetEdgeColor(row, col, e.edge), colorOfIndex(e.color)) << "edge " << e.edge;
      EXPECT_EQ(t.GetEdgeLineWeight(row, col, e.edge), e.weight) << "edge " << e.edge;
    }
  }

  AcDbObjectId m_narrow, m_valve;
};

// ---- The pieces -----------------------------------------------------------------------------

TEST_F(MatchCellTest, ATextFormatOnABlockCellCarriesAllButTheTextAndBlockProperties)
{
  // The second table starts 10 units lower so that the two do not overlap: three rows of height 1
  // reach only from 0 to -3.
  AcDbObjectId source = table(3, 3), destination = table(3, 3, AcGePoint3d(0, -10, 0));
  tagAcadDbCell format;
  changeTable(source, [&](AcDbTable& t) {
    formatSource(t, 1, 1);
    // The captured format is used after the source table has been closed again, so it has to hold
    // values and not depend on the open table.
    format = CaptureCellFormat(t, 1, 1);
  });
  EXPECT_EQ(format.table, source);
  // A text cell reports kind 1 and a block cell kind 2; the two kinds differ here, which is why
  // the text properties must stay behind.
  EXPECT_EQ(format.kind, 1);
  EXPECT_EQ(format.corners.length(), 4);
  changeTable(destination, [&](AcDbTable& t) {
    makeBlockCell(t, 2, 0);
    EXPECT_TRUE(ApplyCellFormat(&t, 2, 0, format));
  });
  readTable(destination, [&](const AcDbTable& t) {
    expectSourceFormat(t, 2, 0);
    EXPECT_EQ(t.GetCellKind(2, 0), 2);
    EXPECT_DOUBLE_EQ(t.GetCellBlockScale(2, 0), 0.5);
    EXPECT_DOUBLE_EQ(t.GetCellBlockRotation(2, 0), 0.3);
    // The check is for overrides, not for values: the block cell must not even carry a text colour
    // or style of its own.
    EXPECT_FALSE(t.isCellPropertyOverridden(2, 0, CellProperty::ContentColor));
    EXPECT_FALSE(t.isCellPropertyOverridden(2, 0, CellProperty::TextStyle));
  });
  EXPECT_FALSE(ApplyCellFormat(nullptr, 0, 0, format));
}

TEST_F(MatchCellTest, CellsOfTheSourcesKindGetItsTextOrBlockPropertiesToo)
{
  AcDbObjectId id = table(3, 3);
  changeTable(id, [&](AcDbTable& t) {
    formatSource(t, 0, 0);
    makeBlockCell(t, 0, 1);
    // Replaces the 0.5 that makeBlockCell gave, so a scale of 2.0 found at (2, 2) can only have
    // come from this cell.
    t.PutCellBlockScale(0, 1, 2.0);
    makeBlockCell(t, 2, 2);
    ApplyCellFormat(&t, 1, 1, CaptureCellFormat(t, 0, 0));
    ApplyCellFormat(&t, 2, 2, CaptureCellFormat(t, 0, 1));
  });
  readTable(id, [&](const AcDbTable& t) {
    EXPECT_EQ(t.GetCellTextColor(1, 1), colorOfIndex(6));
    EXPECT_EQ(t.GetCellTextStyle(1, 1), m_narrow);
    EXPECT_DOUBLE_EQ(t.GetCellBlockScale(2, 2), 2.0);
    EXPECT_DOUBLE_EQ(t.GetCellBlockRotation(2, 2), 0.3);
  });
}

TEST_F(MatchCellTest, AllCellsAreCollectedTableByTableRowByRow)
{
  AcDbObjectId first = table(2, 3), second = table(1, 2, AcGePoint3d(0, -10, 0));
  CellPlaceList cells{CellPlace{}};  // what the list held before stays
  runAsCommand([&] { EXPECT_TRUE(CollectAllCells(cells)); });
  // One earlier entry, then 2 x 3 and 1 x 2 cells. Cell (r, c) of the first table is at 1 + 3r +
  // c, so index 4 is (1, 0); the second table begins at index 7, so index 8 is its (0, 1).
  ASSERT_EQ(cells.size(), 1u + 6 + 2);
  EXPECT_EQ(cells[1].table, first);
  EXPECT_EQ(cells[3].col, 2);
  EXPECT_EQ(cells[4].row, 1);
  EXPECT_EQ(cells[4].col, 0);
  EXPECT_EQ(cells[8].table, second);
  EXPECT_EQ(cells[8].col, 1);
  // Columns are 10 wide and rows 1 high. Cell (0, 1) of a table at (0, -10) therefore starts at x
  // = 10, and corner 3 lies diagonally opposite corner 0.
  EXPECT_EQ(cells[8].corners[0], AcGePoint3d(10, -10, 0));
  EXPECT_EQ(cells[8].corners[3], AcGePoint3d(20, -11, 0));
}

// ---- The session ----------------------------------------------------------------------------

// Table A at the origin, its cells (1, 1) to (2, 3) selected; table B below it with a block cell
// at (1, 1) and text cells elsewhere. The person picks a block cell and a text cell of B, a grid
// line, empty space, and presses Enter.
TEST_F(MatchCellTest, TheTopLeftSelectedCellIsMatchedOntoPickedCellsOfAnyTableUntilEnter)
{
  // A range lists rowMin, rowMax, colMin, colMax, in that order.
  AcDbObjectId a = selectedTable(3, 4, {1, 2, 1, 3});
  // Cell (r, c) of B spans x from 10c to 10c + 10 and y from -20 - r down to -21 - r, which is how
  // the typed points below find their cells.
  AcDbObjectId b = table(3, 3, AcGePoint3d(0, -20, 0));
  changeTable(a, [&](AcDbTable& t) {
    formatSource(t, 1, 1);
    t.PutCellAlignment(1, 2, 9);  // selected too, but not the source
  });
  changeTable(b, [&](AcDbTable& t) { makeBlockCell(t, 1, 1); });
  // A nonzero mode, so that both the switch to 0 and the return to the old value can be seen.
  setOsmode(37);
  // Neither 0 nor 37, so the check fails if the step that reads the mode never runs.
  short duringPicks = -1;
  queueCommand([] { MatchCell(L"Match Cell"); });
  person()
      .then([&] { duringPicks = osmode(); })
      .type("15,-21.5")   // B (1, 1), a block cell
      .type("25,-22.5")   // B (2, 2), a text cell
      .type("20,-20.5")   // the grid line between B (0, 1) and B (0, 2)
      .type("100,100")    // no cell
      .type("");
  runQueued();

  EXPECT_EQ(duringPicks, 0);
  EXPECT_EQ(osmode(), 37);
  // Four picks and the empty answer. The grid line and the empty space cost a prompt each but do
  // not end the session.
  EXPECT_EQ(count(output(), "Select destination cell:"), 5);
  readTable(b, [&](const AcDbTable& t) {
    expectSourceFormat(t, 1, 1);
    EXPECT_DOUBLE_EQ(t.GetCellBlockScale(1, 1), 0.5);
    expectSourceFormat(t, 2, 2);
    EXPECT_EQ(t.GetCellTextColor(2, 2), colorOfIndex(6));
    EXPECT_EQ(t.GetCellTextStyle(2, 2), m_narrow);
    // The point at x = 20 lies on the border of these two cells, and neither may be taken for the
    // picked one.
    EXPECT_NE(t.GetCellAlignment(0, 1), 5);
    EXPECT_NE(t.GetCellAlignment(0, 2), 5);
  });
  // The session leaves A selected as before, and (1, 2) keeps its own alignment although it was
  // inside the selection.
  readTable(a, [](const AcDbTable& t) {
    int rowMin = -1, rowMax = -1, colMin = -1, colMax = -1;
    EXPECT_EQ(t.GetSelectedRange(rowMin, rowMax, colMin, colMax), Acad::eOk);
    EXPECT_EQ((tagAcadTableRange{rowMin, rowMax, colMin, colMax}), (tagAcadTableRange{1, 2, 1, 3}));
    EXPECT_EQ(t.GetCellAlignment(1, 2), 9);
  });
}

TEST_F(MatchCellTest, AMergedDestinationGetsTheSourceEdgesOnItsWholeOutline)
{
  AcDbObjectId a = selectedTable(3, 4, {1, 1, 1, 1});
  AcDbObjectId b = table(4, 4, AcGePoint3d(0, -20, 0));
  changeTable(a, [&](AcDbTable& t) { formatSource(t, 1, 1); });
  changeTable(b, [](AcDbTable& t) { ASSERT_EQ(t.JoinRange(1, 2, 1, 3), Acad::eOk); });
  queueCommand([] { MatchCell(L"Match Cell"); });
  person().type("35,-22.5").type("");  // B (2, 3), inside the merged cell
  runQueued();

  readTable(b, [&](const AcDbTable& t) {
    // The pick fell on (2, 3), but the merged cell's format is read at its top left cell.
    EXPECT_EQ(t.GetCellAlignment(1, 1), 5);
    EXPECT_EQ(t.GetCellFillColor(1, 1), colorOfIndex(2));
    struct Side {
      int edge, visibility, color;
      AcDb::LineWeight weight;
      std::vector<std::pair<int, int>> cells;
    };
    // Each side lists the cells along that border of the merged range, rows 1-2 and columns 1-3.
    // Inner borders are not checked.
    const Side sides[] = {{kEdgeTop, kEdgeShown, 1, AcDb::kLnWt050, {{1, 1}, {1, 2}, {1, 3}}},
                          {kEdgeBottom, kEdgeShown, 3, AcDb::kLnWt013, {{2, 1}, {2, 2}, {2, 3}}},
                          {kEdgeLeft, kEdgeHidden, 2, AcDb::kLnWt030, {{1, 1}, {2, 1}}},
                          {kEdgeRight, kEdgeHidden, 4, AcDb::kLnWt020, {{1, 3}, {2, 3}}}};
    for (const Side& side : sides)
      for (auto [row, col] : side.cells) {
        SCOPED_TRACE(testing::Message() << "edge " << side.edge << " of " << row << "," << col);
        EXPECT_EQ(t.GetEdgeVisibility(row, col, side.edge), side.visibility);
        EXPECT_EQ(t.GetEdgeColor(row, col, side.edge), colorOfIndex(side.color));
        EXPECT_EQ(t.GetEdgeLineWeight(row, col, side.edge), side.weight);
      }
  });
}

TEST_F(MatchCellTest, PickingTheSourceTableAndEndingWithEscapeRestoresObjectSnaps)
{
  AcDbObjectId a = selectedTable(3, 3, {0, 0, 0, 0});
  changeTable(a, [&](AcDbTable& t) { formatSource(t, 0, 0); });
  setOsmode(4133);
  queueCommand([] { MatchCell(L"Match Cell"); });
  // The point lies in cell (2, 2) of the source table itself; Escape comes only after that pick
  // has been given.
  person().type("25,-2.5").then(pressEscape);
  runQueued();
  // The old mode has to come back on the cancel path too, not only after Enter.
  EXPECT_EQ(osmode(), 4133);
  EXPECT_THAT(output(), HasSubstr("Select destination cell:*Cancel*"));
  // Cancelling ends the picking but does not take back the cell already matched.
  readTable(a, [&](const AcDbTable& t) { EXPECT_EQ(t.GetCellAlignment(2, 2), 5); });
}

TEST_F(MatchCellTest, WithoutASelectedTableNothingIsAskedAndObjectSnapsStay)
{
  table(2, 2);
  setOsmode(37);
  // Starts at a value other than 37, so the later check also proves that the command body ran to
  // its end.
  short during = -1;
  runAsCommand([&] {
    MatchCell(L"Match Cell");
    during = osmode();
  });
  EXPECT_EQ(during, 37);
  EXPECT_THAT(output(), HasSubstr("The selection isn't a table."));
  EXPECT_THAT(output(), Not(HasSubstr("Select destination cell:")));
}

}  // namespace
