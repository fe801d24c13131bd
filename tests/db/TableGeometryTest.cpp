// Where a table's cells are, and the graphics it shows.

#include <cmath>
#include <cwchar>
#include <map>
#include <memory>
#include <numbers>

#include "DbTest.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbSolid.h"
#include "db/dxf/DxfFile.h"
#include "rx/textconv.h"

namespace {

// Checks where a table places its cells, what it draws, and how its rows grow to fit text. A
// table's position is its top left corner; columns run along its x axis and rows go down, so y
// falls from row to row. The table draws into an anonymous block of its own, which the tests reach
// through blockTableRecord, or they take the pieces that explode hands out and delete them. Tests
// change a table through changeTable and look at it afterwards through readTable, so the expected
// numbers are those of a finished change. Sizes are given as rows, columns, row height and column
// width.
class TableGeometryTest : public DbTest {
 protected:
  // The entities of the table's graphics block, by class name.
  std::map<std::wstring, int> graphics(AcDbObjectId id)
  {
    std::map<std::wstring, int> counts;
    AcDbObjectId block;
    // Only the block's id leaves the lambda, so the table is closed again before its graphics are
    // opened.
    readTable(id, [&](const AcDbTable& t) { block = t.blockTableRecord(); });
    AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForRead);
    EXPECT_TRUE(record && record->isAnonymous());
    // The list can still hold ids of erased entities, which must not be counted as shown.
    for (const AcDbObjectId& entity : record->entityIds())
      if (!entity.isErased())
        if (AcDbObjectPointer<AcDbEntity> e(entity, AcDb::kForRead); e)
          ++counts[e->isA()->dxfName()];
    return counts;
  }
};

// Compares x and y only, with a small tolerance because turned and scaled positions carry
// rounding; a test that cares about z has to check it itself.
void expectPoint(const AcGePoint3d& p, double x, double y)
{
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(TableGeometryTest, CornersWalkTheBorderInTheOrder0132)
{
  AcDbObjectId id = addTable(3, 3, 2, 10, AcGePoint3d(100, 50, 0));
  readTable(id, [](const AcDbTable& t) {
    AcGePoint3dArray corners;
    // Column 2 starts at 100 + 2 * 10 = 120, and row 1 at 50 - 2 = 48, ending 2 lower at 46.
    ASSERT_EQ(t.GetCellCorners(1, 2, true, corners), Acad::eOk);
    ASSERT_EQ(corners.length(), 4);
    expectPoint(corners[0], 120, 48);  // top left
    expectPoint(corners[1], 130, 48);  // top right
    expectPoint(corners[2], 120, 46);  // bottom left
    expectPoint(corners[3], 130, 46);  // bottom right
    ASSERT_EQ(t.GetCellCorners(1, 2, false, corners), Acad::eOk);
    // False gives the corners of the space inside the margins: each side moves in by 0.06, so 120
    // becomes 120.06 and 48 becomes 47.94.
    expectPoint(corners[0], 120.06, 47.94);
    expectPoint(corners[3], 129.94, 46.06);
    EXPECT_EQ(t.GetCellCorners(3, 0, true, corners), Acad::eInvalidInput);
  });
}

TEST_F(TableGeometryTest, AMergedCellHasTheCornersOfItsRegion)
{
  AcDbObjectId id = addTable(3, 3, 2, 10);
  changeTable(id, [](AcDbTable& t) { t.JoinRange(0, 1, 1, 2); });
  readTable(id, [](const AcDbTable& t) {
    AcGePoint3dArray corners;
    // The cell asked for is the last of the region, yet the answer is the whole of it: columns 1
    // and 2 span 10 to 30, rows 0 and 1 span 0 to -4.
    t.GetCellCorners(1, 2, true, corners);
    expectPoint(corners[0], 10, 0);
    expectPoint(corners[3], 30, -4);
  });
}

TEST_F(TableGeometryTest, ARotatedTableTurnsItsCells)
{
  auto* table = new AcDbTable;
  table->setSize(2, 2, 1, 4);
  table->setPosition(AcGePoint3d(10, 10, 0));
  // A quarter turn sends the table's x axis up the drawing and its rows to the right, so a point x
  // along and y down the table lies at (10 + y, 10 + x).
  table->setRotation(std::numbers::pi / 2);
  AcDbObjectId id = append(table);
  readTable(id, [](const AcDbTable& t) {
    AcGePoint3dArray corners;
    t.GetCellCorners(0, 1, true, corners);
    expectPoint(corners[0], 10, 14);  // 4 along the table's x axis, which points up
    expectPoint(corners[3], 11, 18);
    int row = -1, col = -1;
    // The point is 6 along and 1.5 down in the table's own axes: 6 / 4 falls in column 1 and 1.5 /
    // 1 in row 1. Starting both at -1 shows that the call wrote them.
    ASSERT_TRUE(t.hitTestCell(AcGePoint3d(11.5, 16, 0), row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
    // One unit left of the position is, in the turned table, one unit above its top edge.
    EXPECT_FALSE(t.hitTestCell(AcGePoint3d(9, 16, 0), row, col));
    AcDbExtents extents;
    ASSERT_EQ(t.getGeomExtents(extents), Acad::eOk);
    // Turned, the two rows of 1 give the width 2 and the two columns of 4 the height 8.
    expectPoint(extents.minPoint(), 10, 10);
    expectPoint(extents.maxPoint(), 12, 18);
  });
}

TEST_F(TableGeometryTest, GraphicsJoinLinesAndLeaveMergedRegionsOpen)
{
  AcDbObjectId id = addTable(3, 4, 1, 5);
  // A plain 3 x 4 grid: four horizontal and five vertical lines, each one piece.
  EXPECT_EQ(graphics(id), (std::map<std::wstring, int>{{L"LINE", 9}}));
  // Each change bears on one count below: the merged range breaks up grid lines, the text adds one
  // MTEXT, the fill one SOLID, and the last hides the right border beside row 0.
  changeTable(id, [](AcDbTable& t) {
    t.JoinRange(1, 2, 1, 2);
    t.PutCellText(1, 1, L"merged");
    t.PutFillCleared(0, 0, false);
    t.PutEdgeVisibility(0, 3, 2, 1);
  });
  std::map<std::wstring, int> counts = graphics(id);
  EXPECT_EQ(counts[L"MTEXT"], 1);
  EXPECT_EQ(counts[L"SOLID"], 1);
  // Horizontal: top, bottom and the top of row 1 whole, the line through the region in the two
  // pieces beside it. Vertical: every line in one piece; the one through the region keeps only
  // row 0, the right line only the rows below its hidden segment.
  EXPECT_EQ(counts[L"LINE"], (1 + 1 + 1 + 2) + (1 + 1 + 1 + 1 + 1));
}

TEST_F(TableGeometryTest, BlockCellsShowTheirBlockWithAttributes)
{
  std::vector<AcDbObjectId> defs;
  AcDbObjectId block = addAttributedBlock(L"Valve", &defs);
  AcDbObjectId id = addTable(2, 2, 4, 10);
  changeTable(id, [&](AcDbTable& t) {
    // The block has to come first, since a text cell refuses block settings. The last argument
    // turns auto-fit on, which yields the scale checked below.
    t.PutCellBlock(1, 1, block, true);
    t.PutCellBlockAttributeText(1, 1, defs[1], L"B-7");
    t.PutCellAlignment(1, 1, 5);
  });
  AcDbObjectId graphicsBlock;
  readTable(id, [&](const AcDbTable& t) { graphicsBlock = t.blockTableRecord(); });
  AcDbObjectPointer<AcDbBlockTableRecord> record(graphicsBlock, AcDb::kForRead);
  int references = 0;
  for (const AcDbObjectId& entity : record->entityIds()) {
    // Opening as a block reference fails for entities of another class, such as the grid lines,
    // and those are passed over.
    AcDbObjectPointer<AcDbBlockReference> ref(entity, AcDb::kForRead);
    if (!ref)
      continue;
    ++references;
    EXPECT_EQ(ref->blockTableRecord(), block);
    // The block (2 x 2 about its origin) fits the 4 x 10 cell less margins: 1.94 times.
    EXPECT_NEAR(ref->scaleFactors().sx, (4 - 0.12) / 2, 1e-9);
    // Alignment 5 centres the block in the cell, which spans 10 to 20 across and -4 to -8 down.
    expectPoint(ref->position(), 15, -6);
    // The block has three definitions, but the constant one gets no attribute in the reference.
    ASSERT_EQ(ref->attributeIds().size(), 2u);
    AcDbObjectPointer<AcDbAttribute> second(ref->attributeIds()[1], AcDb::kForRead);
    EXPECT_STREQ(second->textStringConst(), L"B-7");
  }
  EXPECT_EQ(references, 1);
}

TEST_F(TableGeometryTest, ErasingATableErasesItsGraphicsAndExplodingGivesThem)
{
  AcDbObjectId id = addTable(2, 2, 1, 5, AcGePoint3d(3, 4, 0));
  AcDbObjectId graphicsBlock;
  {
    AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite);
    graphicsBlock = table->blockTableRecord();
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(table->explode(pieces), Acad::eOk);
    // An empty 2 x 2 grid is three horizontal and three vertical lines, with no text and no fill.
    ASSERT_EQ(pieces.length(), 6);
    auto* first = static_cast<AcDbLine*>(pieces[0]);
    // The pieces lie where the table is in the drawing, so the first line starts at the table's
    // position.
    expectPoint(first->startPoint(), 3, 4);
    // The exploded entities belong to no database, so whoever called explode has to delete them.
    for (void* p : pieces)
      delete static_cast<AcDbEntity*>(p);
    EXPECT_EQ(table->erase(), Acad::eOk);
  }
  EXPECT_TRUE(graphicsBlock.isErased());
  {
    // The last argument opens the table although it is erased; erase(false) then brings it back,
    // and its graphics block has to come back with it.
    AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite, true);
    EXPECT_EQ(table->erase(false), Acad::eOk);
  }
  EXPECT_FALSE(graphicsBlock.isErased());
}

// Moving or resizing one table, then asking about another, never answers with what was worked
// out for the first: corners follow every change of size and place.
TEST_F(TableGeometryTest, CornersFollowEveryChangeOfSizeOrPlaceAcrossTables)
{
  AcDbObjectId a = addTable(3, 3, 1, 10), b = addTable(3, 3, 1, 10, AcGePoint3d(100, 0, 0));
  // The bottom right corner of the last cell depends on the position, every row height and every
  // column width, so a stale value of any shows up here. The fallback point matches none of the
  // expected ones.
  auto corner = [&](AcDbObjectId id) {
    AcGePoint3dArray corners;
    readTable(id, [&](const AcDbTable& t) { EXPECT_EQ(t.GetCellCorners(2, 2, true, corners), Acad::eOk); });
    return corners.length() == 4 ? corners[3] : AcGePoint3d(-1, -1, -1);
  };
  expectPoint(corner(a), 30, -3);
  expectPoint(corner(b), 130, -3);
  changeTable(a, [](AcDbTable& t) { t.PutRowHeight(0, 5); });
  // Row heights are now 5 + 1 + 1, so the corner drops from -3 to -7.
  expectPoint(corner(a), 30, -7);
  expectPoint(corner(b), 130, -3);
  changeTable(b, [](AcDbTable& t) {
    t.setPosition(AcGePoint3d(0, 50, 0));
    t.PutColumnWidth(1, 2);
  });
  // Widths 10 + 2 + 10 reach x = 22, and three rows of 1 below y = 50 reach 47.
  expectPoint(corner(b), 22, 47);
  expectPoint(corner(a), 30, -7);
}

// The corners of all cells at once are those of each cell asked alone, to the last bit, in a
// table turned about a slanted normal with uneven sizes and merged regions; a visitor that asks
// another table meanwhile changes nothing.
TEST_F(TableGeometryTest, AllCellCornersAtOnceAreEachCellsCornersExactly)
{
  AcDbObjectId other = addTable(2, 2, 3, 7, AcGePoint3d(-50, 5, 0));
  auto* table = new AcDbTable;
  table->setSize(5, 4, 1.3, 2.7);
  table->setNormal(AcGeVector3d(0.2, -0.3, 1).normal());
  table->setPosition(AcGePoint3d(10.1, -3.7, 2.2));
  table->setRotation(0.7);
  AcDbObjectId id = append(table);
  changeTable(id, [](AcDbTable& t) {
    t.PutRowHeight(2, 0.37);
    t.PutColumnWidth(1, 5.9);
    t.JoinRange(1, 2, 1, 2);
    t.JoinRange(4, 4, 0, 3);
  });
  readTable(id, [&](const AcDbTable& t) {
    int visited = 0;
    t.visitAllCellCorners([&](int row, int col, const AcGePoint3d(&corners)[4]) {
      // Cells come row by row, and those inside a merged region are visited too: 5 rows of 4 make
      // 20 visits.
      EXPECT_EQ(row, visited / 4);
      EXPECT_EQ(col, visited % 4);
      ++visited;
      // Asking another table in the middle of the walk would spoil the later corners if both
      // shared one worked-out placement.
      readTable(other, [](const AcDbTable& o) {
        AcGePoint3dArray unused;
        o.GetCellCorners(1, 1, true, unused);
      });
      AcGePoint3dArray alone;
      ASSERT_EQ(t.GetCellCorners(row, col, true, alone), Acad::eOk);
      ASSERT_EQ(alone.length(), 4);
      // Exact equality holds only if both ways of asking do the same arithmetic in the same order;
      // a rearranged sum could differ in the last bit and fail here.
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(alone[i].x == corners[i].x && alone[i].y == corners[i].y && alone[i].z == corners[i].z)
            << "cell " << row << "," << col << " corner " << i;
    });
    EXPECT_EQ(visited, 20);
  });
}

// Every fill, line and text of the graphics is what the table's getters say of its cell or
// edge, with a style that gives each kind of row and each kind of grid line its own look and
// cells and edges that override it at random.
TEST_F(TableGeometryTest, GraphicsShowEachCellAndEdgeAsItsFormatResolves)
{
  auto colour = [](int index) {
    AcCmColor c;
    c.setColorIndex(static_cast<std::uint16_t>(index));
    return c;
  };
  {
    AcDbObjectPointer<AcDbTableStyle> style(db->tablestyle(), AcDb::kForWrite);
    ASSERT_TRUE(style);
    int kinds[] = {AcDb::kTitleRow, AcDb::kHeaderRow, AcDb::kDataRow};
    // Every row kind gets values no other kind has: text colours 10 to 12, fill colours 20 to 22,
    // heights 0.2 to 0.4, alignments 1, 5 and 9. Only the header is without a background.
    for (int k = 0; k < 3; ++k) {
      style->setColor(colour(10 + k), kinds[k]);
      style->setBackgroundColorNone(k == 1, kinds[k]);
      style->setBackgroundColor(colour(20 + k), kinds[k]);
      style->setTextHeight(0.2 + 0.1 * k, kinds[k]);
      style->setAlignment(1 + 4 * k, kinds[k]);
      // The six kinds of grid line are the bits 1 to 32. Colours run from 30 to 47 without a
      // repeat, so a line drawn with the look of the wrong kind or row is noticed.
      for (int line = 0; line < 6; ++line) {
        style->setGridColor(colour(30 + 6 * k + line), 1 << line, kinds[k]);
        style->setGridLineWeight(line % 2 == 0 ? AcDb::kLnWt025 : AcDb::kLnWt050, 1 << line, kinds[k]);
      }
      style->setGridVisibility(false, AcDb::kHorzInside, AcDb::kHeaderRow);
    }
  }
  const int rows = 6, cols = 5;
  AcDbObjectId id = addTable(rows, cols, 1, 10);
  // A fixed seed makes a failure come back on the next run. The multiplication is unsigned, so it
  // wraps without harm, and the higher bits are taken because the low ones of such a generator
  // repeat quickly.
  unsigned seed = 7;
  auto next = [&](int below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(below));
  };
  changeTable(id, [&](AcDbTable& t) {
    // Each text spells its own row and column, which is how a drawn text is matched to its cell
    // later.
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        t.PutCellText(r, c, (std::to_wstring(r) + L"," + std::to_wstring(c)).c_str());
    // A later change may replace an earlier one on the same cell or edge; nothing is recorded
    // here, since the checks ask the table's getters for the outcome.
    for (int n = 0; n < 40; ++n) {
      int r = next(rows), c = next(cols);
      switch (next(7)) {
      case 0: t.PutFillCleared(r, c, next(2) == 0); break;
      case 1: t.PutCellFillColor(r, c, colour(100 + next(50))); break;
      case 2: t.PutCellTextColor(r, c, colour(150 + next(50))); break;
      case 3: t.PutCellTextHeight(r, c, 0.5 + next(4)); break;
      case 4: t.PutEdgeColor(r, c, 1 << next(4), colour(200 + next(50))); break;
      case 5: t.PutEdgeVisibility(r, c, 1 << next(4), next(2)); break;
      default: t.PutEdgeLineWeight(r, c, 1 << next(4), AcDb::kLnWt100); break;
      }
    }
  });

  AcDbVoidPtrArray pieces;
  readTable(id, [&](const AcDbTable& t) { ASSERT_EQ(t.explode(pieces), Acad::eOk); });
  // First index the grid line, second the segment along it. There is one line more than there are
  // rows or columns.
  std::vector<std::vector<int>> horizontal(rows + 1, std::vector<int>(cols)), vertical(cols + 1, std::vector<int>(rows));
  int fills = 0;
  readTable(id, [&](const AcDbTable& t) {
    // Rows grow to fit their text, so a row is found by the tops the table reports.
    std::vector<double> tops{0};
    for (int r = 0; r < rows; ++r)
      tops.push_back(tops.back() - t.GetRowHeight(r));
    // Takes the nearest top, so rounding in a drawn y does no harm; the last index, equal to rows,
    // is the table's bottom line.
    auto rowAt = [&](double y) {
      auto nearest = std::min_element(tops.begin(), tops.end(), [&](double a, double b) {
        return std::fabs(a - y) < std::fabs(b - y);
      });
      return static_cast<int>(nearest - tops.begin());
    };
    for (int i = 0; i < pieces.length(); ++i) {
      auto* entity = static_cast<AcDbEntity*>(pieces[i]);
      if (auto* solid = AcDbSolid::cast(entity)) {
        AcGePoint3d p;
        solid->getPointAt(0, p);
        // Point 0 of a fill is its cell's top left corner, and columns are 10 wide: x = 20 means
        // column 2.
        int r = rowAt(p.y), c = static_cast<int>(std::lround(p.x / 10));
        EXPECT_FALSE(t.GetFillCleared(r, c)) << r << "," << c;
        EXPECT_EQ(solid->color(), t.GetCellFillColor(r, c)) << r << "," << c;
        ++fills;
      } else if (auto* text = AcDbMText::cast(entity)) {
        int r = 0, c = 0;
        ASSERT_EQ(std::swscanf(text->contentsConst(), L"%d,%d", &r, &c), 2);
        EXPECT_EQ(text->color(), t.GetCellTextColor(r, c)) << r << "," << c;
        EXPECT_DOUBLE_EQ(text->textHeight(), t.GetCellTextHeight(r, c)) << r << "," << c;
      } else if (auto* line = AcDbLine::cast(entity)) {
        AcGePoint3d from = line->startPoint(), to = line->endPoint();
        bool across = std::fabs(from.y - to.y) < 1e-9;
        // k is the number of the grid line, and first to last are the segments it covers. The loop
        // counts upward, so a line must run from left to right or from top to bottom to be
        // counted.
        int k = across ? rowAt(from.y) : static_cast<int>(std::lround(from.x / 10));
        int first = across ? static_cast<int>(std::lround(from.x / 10)) : rowAt(from.y);
        int last = across ? static_cast<int>(std::lround(to.x / 10)) : rowAt(to.y);
        for (int s = first; s < last; ++s) {
          int r = across ? std::min(k, rows - 1) : s, c = across ? s : std::min(k, cols - 1);
          int edge = across ? (k < rows ? 1 : 4) : (k < cols ? 8 : 2);
          EXPECT_EQ(t.GetEdgeVisibility(r, c, edge), 0) << r << "," << c << " edge " << edge;
          // A drawn line may join several segments, so its colour and weight have to be right for
          // each one it covers.
          EXPECT_EQ(line->color(), t.GetEdgeColor(r, c, edge)) << r << "," << c << " edge " << edge;
          EXPECT_EQ(line->lineWeight(), t.GetEdgeLineWeight(r, c, edge)) << r << "," << c << " edge " << edge;
          ++(across ? horizontal[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)]
                    : vertical[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)]);
        }
      }
      delete entity;
    }
    // Every shown segment is drawn once, every filled cell has its fill.
    int filled = 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        filled += t.GetFillCleared(r, c) ? 0 : 1;
        // A segment shared by two cells is counted once, from the cell below it or to its right; a
        // hidden one must have no line.
        EXPECT_EQ(horizontal[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], t.GetEdgeVisibility(r, c, 1) == 0 ? 1 : 0);
        EXPECT_EQ(vertical[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)], t.GetEdgeVisibility(r, c, 8) == 0 ? 1 : 0);
      }
    EXPECT_EQ(fills, filled);
  });
}

// ---- Rows that grow to fit their text ------------------------------------------------------

TEST_F(TableGeometryTest, ARowGrowsToFitTextThatChangedAndNeverShrinksByItself)
{
  // Columns 3 wide: at 0.5 high a line holds 3 / (0.5 * 0.8) = 7 characters.
  AcDbObjectId id = addTable(3, 2, 1, 3);
  struct Case {
    const wchar_t* text;
    int lines;
  };
  // \P starts a new line. Otherwise words wrap at 7 characters: "Parts list" has 10 and breaks
  // once, while "Hex bolt M8 x 40" becomes "Hex", "bolt M8" and "x 40".
  const Case cases[] = {{L"Short", 1}, {L"one\\Ptwo", 2}, {L"Parts list", 2}, {L"Hex bolt M8 x 40", 3}, {L"x", 1}};
  // Carried from case to case, starting at the row's first height, because the row keeps the
  // greatest height it has needed.
  double tallest = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.text));
    changeTable(id, [&](AcDbTable& t) {
      t.PutCellTextHeight(1, 0, 0.5);
      t.PutCellText(1, 0, c.text);
    });
    readTable(id, [&](const AcDbTable& t) {
      // The first line takes the text height, each further one 5/3 of it, plus the margin above
      // and below. With margins of 0.06, one line needs 0.62 and leaves the row at 1, two need
      // about 1.45 and three about 2.29.
      double needed = 0.5 * (1 + 5.0 / 3.0 * (c.lines - 1)) + 2 * t.GetVerticalMargin();
      EXPECT_NEAR(t.GetCellContentHeight(1, 0), needed, 1e-9);
      tallest = std::max(tallest, needed);
      EXPECT_NEAR(t.GetRowHeight(1), tallest, 1e-9) << "shorter text keeps the grown row";
      EXPECT_DOUBLE_EQ(t.GetRowHeight(0), 1);
      EXPECT_DOUBLE_EQ(t.GetRowHeight(2), 1);
    });
  }
  readTable(id, [](const AcDbTable& t) { EXPECT_GT(t.GetRowHeight(1), 2) << "three lines' height stays"; });

  // A merged cell is as wide as its columns; its last row takes what its rows lack.
  changeTable(id, [](AcDbTable& t) {
    t.JoinRange(0, 2, 1, 1);
    t.PutCellTextHeight(0, 1, 1);
    // The three rows have about 1 + 2.29 + 1 = 4.29 between them, far less than eleven letters at
    // height 1 need in a column 3 wide.
    t.PutCellText(0, 1, L"a b c d e f g h i j k");
  });
  readTable(id, [](const AcDbTable& t) {
    double rows = t.GetRowHeight(0) + t.GetRowHeight(1) + t.GetRowHeight(2);
    EXPECT_NEAR(rows, t.GetCellContentHeight(0, 1), 1e-9);
    EXPECT_DOUBLE_EQ(t.GetRowHeight(0), 1);
  });
}

TEST_F(TableGeometryTest, AFileKeepsItsRowHeightsUntilACellsTextOrFormatChanges)
{
  AcDbObjectId id = addTable(2, 1, 1, 3);
  changeTable(id, [](AcDbTable& t) {
    t.PutCellTextHeight(0, 0, 0.5);
    t.PutCellText(0, 0, L"Parts list");
  });
  // This needs a change of its own after the text: setting the text has already grown the row to
  // about 1.45, and only then can 0.6 leave it too low for its two lines.
  changeTable(id, [](AcDbTable& t) { t.PutRowHeight(0, 0.6); });  // as another program saved it

  // The drawing starts without default content, since the loaded data supplies its own.
  AcDbDatabase read(false, true);
  std::string error;
  ASSERT_EQ(dxf::loadDrawing(read, dxf::writeDrawing(*db), &error), Acad::eOk) << error;
  AcDbObjectPointer<AcDbBlockTableRecord> model(read.modelSpaceId(), AcDb::kForRead);
  AcDbObjectId copy = model->entityIds().front();
  // Only the id is needed from here on, and the table is then opened through it for each step.
  model.close();
  readTable(copy, [](const AcDbTable& t) { EXPECT_DOUBLE_EQ(t.GetRowHeight(0), 0.6); });
  changeTable(copy, [](AcDbTable& t) { t.transformBy(AcGeMatrix3d::scaling(2)); });
  readTable(copy, [](const AcDbTable& t) { EXPECT_DOUBLE_EQ(t.GetRowHeight(0), 1.2) << "scaled, not fitted"; });
  // Alignment does not change the height the text needs, yet setting it is a change of format and
  // so makes the row fit its text. The other row has no text and stays at its scaled height of 2.
  changeTable(copy, [](AcDbTable& t) { t.PutCellAlignment(0, 0, 5); });
  readTable(copy, [](const AcDbTable& t) {
    EXPECT_GT(t.GetRowHeight(0), 1.2);
    EXPECT_NEAR(t.GetRowHeight(0), t.GetCellContentHeight(0, 0), 1e-9);
    EXPECT_DOUBLE_EQ(t.GetRowHeight(1), 2);
  });
}

}  // namespace
