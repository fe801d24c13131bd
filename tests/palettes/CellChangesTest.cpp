// What the palettes do to a table, read back from the drawing: the drop-downs and the floating
// palettes colour, fill, align and border exactly the selected cells; with nothing selected they
// say so at every press.

#include <gmock/gmock.h>

#include <map>

#include "PaletteFixture.h"
#include "db/AcDbLineWeight.h"
#include "support/Drawing.h"
#include "win/Automation.h"

using ::testing::HasSubstr;

namespace {

constexpr int kRows = 3, kColumns = 4;

// The selection makeSelectedTable makes: rows 1-2, columns 0-2.
bool selected(int row, int col) { return row >= 1 && row <= 2 && col <= 2; }

struct CellLook {
  int textColor = -1;
  int alignment = -1;
  bool fillCleared = false;
  int fillColor = -1;
  bool operator==(const CellLook&) const = default;
};
void PrintTo(const CellLook& look, std::ostream* out)
{
  *out << "text " << look.textColor << ", alignment " << look.alignment << ", fill "
       << (look.fillCleared ? "cleared" : "shown") << " " << look.fillColor;
}

std::map<std::pair<int, int>, CellLook> looks(AcDbObjectId table)
{
  std::map<std::pair<int, int>, CellLook> all;
  readTable(table, [&](const AcDbTable& t) {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        all[{r, c}] = {t.GetCellTextColor(r, c).colorIndex(), t.GetCellAlignment(r, c), t.GetFillCleared(r, c),
                       t.GetCellFillColor(r, c).colorIndex()};
  });
  return all;
}

std::size_t count(const std::string& text, const std::string& what)
{
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

class CellChanges : public PaletteFixture {
 protected:
  // The selected cells look like `expected`; the others as they did before.
  void expectOnlySelectedCells(AcDbObjectId table, const std::map<std::pair<int, int>, CellLook>& before,
                               const CellLook& expected)
  {
    auto after = looks(table);
    for (const auto& [cell, look] : after) {
      const CellLook& want = selected(cell.first, cell.second) ? expected : before.at(cell);
      EXPECT_EQ(look, want) << "cell " << cell.first << "," << cell.second;
    }
  }
};

TEST_F(CellChanges, TheDropDownsColourFillAndAlignTheSelectedCellsOnly)
{
  AcDbObjectId table = makeSelectedTable();
  auto before = looks(table);
  person().act("click toolbar 52779 arrow").act("click cell 16");  // Red
  person().act("click toolbar 52784 arrow").act("click cell 26");  // Yellow
  person().act("click toolbar 52786 arrow").act("click cell 4");   // Middle Center
  settle();
  expectOnlySelectedCells(table, before, {1, 5, false, 2});

  person().act("click toolbar 52784 arrow").act("click default");  // None
  person().act("click toolbar 52779 arrow").act("click default");  // ByBlock
  settle();
  auto cleared = looks(table);
  for (const auto& [cell, look] : cleared) {
    if (!selected(cell.first, cell.second))
      continue;
    EXPECT_TRUE(look.fillCleared) << cell.first << "," << cell.second;
    EXPECT_EQ(look.textColor, 0) << cell.first << "," << cell.second;
  }

  // The Font Color button applies the remembered ByBlock again.
  changeTable(table, [](AcDbTable& t) { t.PutCellTextColor(1, 1, colorOfIndex(3)); });
  person().act("click toolbar 52779");
  settle();
  EXPECT_EQ((looks(table)[{1, 1}].textColor), 0);
}

TEST_F(CellChanges, BorderColorThenACellsBorderStyleDrawsInThatColourWithTheCombosWeight)
{
  AcDbObjectId table = makeSelectedTable();
  person().act("select 52766 0.30 mm");
  person().act("click toolbar 52767").act("click cell 13");         // Blue, 5
  person().act("click toolbar 52768 arrow").act("click cell 1");    // Outside Border
  settle();
  readTable(table, [](const AcDbTable& t) {
    struct Edge {
      int row, col, edge;
      bool shown;
    };
    const Edge edges[] = {
        {1, 0, 1, true}, {1, 0, 8, true}, {2, 2, 2, true}, {2, 2, 4, true},  // the range's outline
        {1, 1, 4, false}, {1, 1, 2, false}, {2, 1, 8, false},                // its inner lines
    };
    for (const Edge& e : edges) {
      EXPECT_EQ(t.GetEdgeVisibility(e.row, e.col, e.edge), e.shown ? 0 : 1) << e.row << "," << e.col << " edge " << e.edge;
      EXPECT_EQ(t.GetEdgeColor(e.row, e.col, e.edge).colorIndex(), 5) << e.row << "," << e.col << " edge " << e.edge;
      EXPECT_EQ(t.GetEdgeLineWeight(e.row, e.col, e.edge), AcDb::kLnWt030) << e.row << "," << e.col << " edge " << e.edge;
    }
  });
}

TEST_F(CellChanges, TheFloatingPalettesApplyAtEveryPressWhileTheyStayOpen)
{
  AcDbObjectId table = makeSelectedTable();
  auto before = looks(table);
  tearOff("52786 arrow", CPoint(300, 450));
  tearOff("52779 arrow", CPoint(500, 450));
  person().act("click 1021").act("click 1023");  // Bottom Left, then Bottom Right
  person().act("click 218");                     // Red text
  // Torn off last, the shading palette is in front: its buttons take the clicks by number.
  tearOff("52784 arrow", CPoint(700, 450));
  person().act("click 201").act("color 30");  // a fill from the colour dialog
  settle();
  expectOnlySelectedCells(table, before, {1, 9, false, 30});
  EXPECT_TRUE(handle()->alignPalette->IsWindowVisible());
  EXPECT_EQ(bar()->lastAlignment, 0) << "the floating palette remembers nothing";

  tearOff("52768 arrow", CPoint(300, 600));
  person().act("click 1014").act("click 1005");  // No Border, then All Borders
  settle();
  readTable(table, [](const AcDbTable& t) {
    for (int r = 1; r <= 2; ++r)
      for (int c = 0; c <= 2; ++c)
        for (int edge : {1, 2, 4, 8})
          EXPECT_EQ(t.GetEdgeVisibility(r, c, edge), 0) << r << "," << c << " edge " << edge;
  });
}

TEST_F(CellChanges, WithNothingSelectedEveryPressSaysSoAndThePalettesStayOpen)
{
  tearOff("52768 arrow", CPoint(200, 450));
  tearOff("52786 arrow", CPoint(400, 450));
  tearOff("52779 arrow", CPoint(600, 450));
  tearOff("52784 arrow", CPoint(800, 450));
  takeOutput();
  person().act("click 1005").act("click 1005").act("click 1019").act("click 218").act("click 200");
  settle();
  EXPECT_EQ(count(takeOutput(), "\nThe selection isn't a table."), 5u);
  ASSERT_EQ(palettes().size(), 4u);
  for (CPalettePicker* palette : palettes())
    EXPECT_TRUE(palette->IsWindowVisible());

  // The drop-down says it once, yet shows and names the style chosen.
  person().act("click toolbar 52768 arrow").act("click cell 9");
  settle();
  EXPECT_EQ(count(takeOutput(), "The selection isn't a table."), 1u);
  EXPECT_EQ(buttonImage(ID_CELLS_BORDER), 35);
  EXPECT_THAT(said("text toolbar 52768"), HasSubstr("[text] No Border"));
}

}  // namespace
