// Border styles: which grid lines of a range each style shows, in what colour and line weight.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "CellOperationFixture.h"
#include "db/table/AcDbTable.h"
#include "table/CellBorders.h"
#include "table/SelectedTable.h"

using ::testing::HasSubstr;

namespace {

// A range's grid lines as a picture: "+-+" rows for the horizontal lines (a '-' where shown),
// "| |" rows for the vertical lines between them (a '|' where shown).
using Picture = std::vector<std::string>;

bool shown(const AcDbTable& t, int row, int col, int edge) { return t.GetEdgeVisibility(row, col, edge) == kEdgeShown; }

// Draws n rows as 2n + 1 strings. For rows 1 to 3, passes 1 to 3 each add a row's top line and its
// vertical lines; the pass at row 4 adds only the bottom line of row 3 and returns. The loop has
// no condition of its own because that last pass ends it.
Picture pictureOf(const AcDbTable& t, const tagAcadTableRange& range)
{
  Picture picture;
  for (int row = range.rowMin;; ++row) {
    bool last = row > range.rowMax;
    std::string horizontal = "+";
    for (int col = range.colMin; col <= range.colMax; ++col)
      horizontal += (last ? shown(t, row - 1, col, kEdgeBottom) : shown(t, row, col, kEdgeTop)) ? "-+" : " +";
    picture.push_back(horizontal);
    if (last)
      return picture;
    std::string vertical;
    for (int col = range.colMin; col <= range.colMax; ++col)
      vertical += shown(t, row, col, kEdgeLeft) ? "| " : "  ";
    // The left edges cover every vertical line but the last, which is read as the right edge of
    // the last column.
    vertical += shown(t, row, range.colMax, kEdgeRight) ? "|" : " ";
    picture.push_back(vertical);
  }
}

// Calls `visit` once for every grid line of the table, as the edge of one of its cells, with
// whether the line belongs to the range (its inner and outer lines).
template <typename Visit>
void forEachLine(const AcDbTable& t, const tagAcadTableRange& range, Visit visit)
{
  // A table has one more line than it has rows or columns. Each line is visited as the top or left
  // edge of the cell after it, and the last one as the bottom or right edge of the last cell. A 5
  // x 5 table thus gives 6 * 5 horizontal and 5 * 6 vertical pieces, 60 visits in all.
  int rows = t.GetRowCount(), cols = t.GetColumnCount();
  for (int line = 0; line <= rows; ++line)
    for (int col = 0; col < cols; ++col) {
      bool inRange = col >= range.colMin && col <= range.colMax && line >= range.rowMin && line <= range.rowMax + 1;
      line < rows ? visit(line, col, kEdgeTop, inRange) : visit(line - 1, col, kEdgeBottom, inRange);
    }
  for (int row = 0; row < rows; ++row)
    for (int line = 0; line <= cols; ++line) {
      bool inRange = row >= range.rowMin && row <= range.rowMax && line >= range.colMin && line <= range.colMax + 1;
      line < cols ? visit(row, line, kEdgeLeft, inRange) : visit(row, line - 1, kEdgeRight, inRange);
    }
}

struct StyleCase {
  int style;
  Picture expected;  // of a range whose size the picture gives, at row 1, column 1
};

// Lets the test framework print a case by its style's name. The style indexes the name table
// unchecked, so a case must use a style that has a name; the cast to char suits plain ASCII names.
std::ostream& operator<<(std::ostream& out, const StyleCase& c)
{
  for (const wchar_t* name = kBorderStyleNames[c.style]; *name != L'\0'; ++name)
    out << static_cast<char>(*name);
  return out;
}

class BorderStyleTest : public ::testing::TestWithParam<StyleCase> {
 protected:
  AcDbDatabase db;
};

// Every style on a range of a 5 x 5 table whose lines were all shown, and again whose lines were
// all hidden: the same picture, every line of the range in the new colour and line weight, and
// every line outside it as it was.
TEST_P(BorderStyleTest, ShowsExactlyItsLinesInTheNewColourAndWeight)
{
  const StyleCase& c = GetParam();
  // The picture gives the size of the range, as n cells take 2n + 1 strings or characters: 7 / 2 =
  // 3, 5 / 2 = 2, 3 / 2 = 1.
  int rows = static_cast<int>(c.expected.size() / 2), cols = static_cast<int>(c.expected[0].size() / 2);
  tagAcadTableRange range{1, rows, 1, cols};
  // Starting from both states shows that a style hides the lines it leaves out as well as showing
  // its own.
  for (int before : {kEdgeShown, kEdgeHidden}) {
    AcDbObjectId id = addTable(db, 5, 5);
    changeTable(id, [&](AcDbTable& t) {
      // Every line of the table first gets colour 1 and the thin weight, so that a line the style
      // touched can be told from one it did not.
      forEachLine(t, range, [&](int row, int col, int edge, bool) {
        SetCellEdge(&t, row, col, edge, before, colorOfIndex(1), AcDb::kLnWt013);
      });
      EXPECT_TRUE(ApplyBorderStyle(&t, 1, rows, 1, cols, c.style, colorOfIndex(3), AcDb::kLnWt050));
    });
    readTable(id, [&](const AcDbTable& t) {
      EXPECT_EQ(pictureOf(t, range), c.expected) << "lines " << (before == kEdgeShown ? "shown" : "hidden") << " before";
      forEachLine(t, range, [&](int row, int col, int edge, bool inRange) {
        // Lines of the range take the new colour and weight even where the style hides them.
        EXPECT_EQ(t.GetEdgeColor(row, col, edge), colorOfIndex(inRange ? 3 : 1)) << row << "," << col << " edge " << edge;
        EXPECT_EQ(t.GetEdgeLineWeight(row, col, edge), inRange ? AcDb::kLnWt050 : AcDb::kLnWt013);
        if (!inRange) {
          EXPECT_EQ(t.GetEdgeVisibility(row, col, edge), before);
        }
      });
    });
  }
}

// The ten styles on nine cells: 0 shows every line, 1 the outer border, 2 the inner lines, 3 to 6
// only the left, right, top or bottom side, 7 the inner horizontal lines, 8 the inner vertical
// lines and 9 none. The name function needs each style just once per list, since test names within
// a suite must differ.
INSTANTIATE_TEST_SUITE_P(
    ThreeByThree, BorderStyleTest,
    ::testing::Values(StyleCase{0, {"+-+-+-+", "| | | |", "+-+-+-+", "| | | |", "+-+-+-+", "| | | |", "+-+-+-+"}},
                      StyleCase{1, {"+-+-+-+", "|     |", "+ + + +", "|     |", "+ + + +", "|     |", "+-+-+-+"}},
                      StyleCase{2, {"+ + + +", "  | |  ", "+-+-+-+", "  | |  ", "+-+-+-+", "  | |  ", "+ + + +"}},
                      StyleCase{3, {"+ + + +", "|      ", "+ + + +", "|      ", "+ + + +", "|      ", "+ + + +"}},
                      StyleCase{4, {"+ + + +", "      |", "+ + + +", "      |", "+ + + +", "      |", "+ + + +"}},
                      StyleCase{5, {"+-+-+-+", "       ", "+ + + +", "       ", "+ + + +", "       ", "+ + + +"}},
                      StyleCase{6, {"+ + + +", "       ", "+ + + +", "       ", "+ + + +", "       ", "+-+-+-+"}},
                      StyleCase{7, {"+ + + +", "       ", "+-+-+-+", "       ", "+-+-+-+", "       ", "+ + + +"}},
                      StyleCase{8, {"+ + + +", "  | |  ", "+ + + +", "  | |  ", "+ + + +", "  | |  ", "+ + + +"}},
                      StyleCase{9, {"+ + + +", "       ", "+ + + +", "       ", "+ + + +", "       ", "+ + + +"}}),
    [](const auto& param) { return "Style" + std::to_string(param.param.style); });

// A single cell has no inner lines, so styles 2, 7 and 8 leave it without lines, while style 1
// shows all four sides.
INSTANTIATE_TEST_SUITE_P(OneCell, BorderStyleTest,
                         ::testing::Values(StyleCase{1, {"+-+", "| |", "+-+"}}, StyleCase{2, {"+ +", "   ", "+ +"}},
                                           StyleCase{7, {"+ +", "   ", "+ +"}}, StyleCase{8, {"+ +", "   ", "+ +"}}),
                         [](const auto& param) { return "Style" + std::to_string(param.param.style); });

// Only the line below the last row shows, not the one between the two rows.
INSTANTIATE_TEST_SUITE_P(TwoByTwo, BorderStyleTest,
                         ::testing::Values(StyleCase{6, {"+ + +", "     ", "+ + +", "     ", "+-+-+"}}),
                         [](const auto& param) { return "Style" + std::to_string(param.param.style); });

// Styles run from 0 to 9, so -1 and 10 are the nearest values outside. Both calls, like those with
// a null table, must return false.
TEST(BorderStyle, WithoutATableOrWithAnUnknownStyleNothingChanges)
{
  AcDbDatabase db;
  AcDbObjectId id = addTable(db, 3, 3);
  EXPECT_FALSE(SetCellEdge(nullptr, 0, 0, kEdgeTop, kEdgeHidden, colorOfIndex(1), AcDb::kLnWt013));
  EXPECT_FALSE(ApplyBorderStyle(nullptr, 0, 2, 0, 2, 9, colorOfIndex(1), AcDb::kLnWt013));
  changeTable(id, [&](AcDbTable& t) {
    EXPECT_FALSE(ApplyBorderStyle(&t, 0, 2, 0, 2, 10, colorOfIndex(1), AcDb::kLnWt013));
    EXPECT_FALSE(ApplyBorderStyle(&t, 0, 2, 0, 2, -1, colorOfIndex(1), AcDb::kLnWt013));
  });
  readTable(id, [](const AcDbTable& t) {
    EXPECT_EQ(pictureOf(t, {0, 2, 0, 2}),
              (Picture{"+-+-+-+", "| | | |", "+-+-+-+", "| | | |", "+-+-+-+", "| | | |", "+-+-+-+"}));
    // A visible line could also come from an explicit setting, so this checks that no override was
    // stored.
    EXPECT_FALSE(t.isCellPropertyOverridden(1, 1, CellProperty::TopVisibility));
  });
}

TEST(BorderStyle, TheRememberedColourGivesByBlockWhileNoneIsChosenOrByBlockWas)
{
  struct Case {
    int remembered;
    AcCmColor expected;
  };
  AcCmColor byBlock;
  byBlock.setByBlock();
  // Negative values and 0 give ByBlock, 1 and 255 the colour of that index, and 256 a default
  // colour. 0x10005 gives colour 5, so bit 16 does not count.
  for (const Case& c : {Case{-1, byBlock}, Case{-3, byBlock}, Case{0, byBlock}, Case{1, colorOfIndex(1)},
                        Case{255, colorOfIndex(255)}, Case{256, AcCmColor()}, Case{0x10005, colorOfIndex(5)}})
    EXPECT_EQ(BorderColorFromIndex(c.remembered), c.expected) << c.remembered;
}

using BorderSelectionTest = CellOperationTest;

// Style 9 hides every line of rows 1 to 2, columns 1 to 3, and the remembered -3 turns into
// ByBlock. The lines at the table's top and bottom lie outside the range and stay shown.
TEST_F(BorderSelectionTest, TheStyleGoesOnTheSelectedRangeWithTheRememberedColour)
{
  AcDbObjectId id = selectedTable(4, 4, {1, 2, 1, 3});
  bool found = false;
  // Capturing by reference works because the command has run by the time runAsCommand returns.
  runAsCommand([&] { found = ApplyBorderToSelection(L"Cells Border", 9, -3, AcDb::kLnWt030); });
  EXPECT_TRUE(found);
  readTable(id, [](const AcDbTable& t) {
    EXPECT_EQ(pictureOf(t, {1, 2, 1, 3}), (Picture{"+ + + +", "       ", "+ + + +", "       ", "+ + + +"}));
    EXPECT_TRUE(t.GetEdgeColor(2, 3, kEdgeRight).isByBlock());
    EXPECT_EQ(t.GetEdgeLineWeight(2, 3, kEdgeBottom), AcDb::kLnWt030);
    EXPECT_TRUE(shown(t, 0, 1, kEdgeTop));
    EXPECT_TRUE(shown(t, 3, 1, kEdgeBottom));
  });
}

TEST_F(BorderSelectionTest, WithoutASelectedTableItSaysSo)
{
  AcDbObjectId id = table(2, 2);
  // Starts as true, so that false can only come from the call.
  bool found = true;
  runAsCommand([&] { found = ApplyBorderToSelection(L"Cells Border", 9, 1, AcDb::kLnWt030); });
  EXPECT_FALSE(found);
  EXPECT_THAT(output(), HasSubstr("The selection isn't a table."));
  readTable(id, [](const AcDbTable& t) { EXPECT_TRUE(shown(t, 0, 0, kEdgeTop)); });
}

}  // namespace
