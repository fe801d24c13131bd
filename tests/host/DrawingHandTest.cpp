// The drawing view under a person's hand, driven through scripted actions as a person would:
// clicks that answer point and object prompts, cell selection by click, Shift+click, drag and
// Escape, text edited in place, the wheel, a middle drag and the coordinates in the status bar.

#include <gmock/gmock.h>

#include <cstdio>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/EditorFrame.h"
#include "gs/AcGs.h"
#include "host/DrawingView.h"
#include "host/MainFrame.h"
#include "host/TablePick.h"
#include "support/HostFixture.h"
#include "win/Automation.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

struct Selection {
  int rowMin = -1, rowMax = -1, colMin = -1, colMax = -1;
  bool operator==(const Selection&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Selection& s)
{
  return out << "rows " << s.rowMin << "-" << s.rowMax << ", columns " << s.colMin << "-" << s.colMax;
}
const Selection kNone;

class DrawingHandTest : public HostFixture {
 protected:
  // Tables of 3 rows of 1.5 and 4 columns of 10 (40 x 4.5), their top left corners at the
  // points given, framed in the view.
  void tables(std::vector<std::string> corners)
  {
    for (const std::string& corner : corners)
      person().type("TABLE").type("3").type("4").type("1.5").type("10").type(corner);
    person().type("ZOOM").type("E");
    run();
  }
  static AcDbDatabase* db() { return acdbHostApplicationServices()->workingDatabase(); }
  static AcDbObjectId table(std::size_t index) { return allTables(db()).at(index); }
  static Selection selection(std::size_t index)
  {
    AcDbObjectPointer<AcDbTable> t(table(index), AcDb::kForRead);
    Selection s;
    if (t->GetSelectedRange(s.rowMin, s.rowMax, s.colMin, s.colMax) != Acad::eOk)
      return kNone;
    return s;
  }
  static std::wstring cellText(std::size_t index, int row, int col)
  {
    AcDbObjectPointer<AcDbTable> t(table(index), AcDb::kForRead);
    return t->GetCellText(row, col);
  }
  static std::wstring statusText()
  {
    return static_cast<CMainFrame*>(acedGetAcadFrame())->StatusBar().GetPaneText(0);
  }
  static AcGsView* view() { return CDrawingView::current()->view(); }
  // Acts, runs, and expects every action to have been carried out.
  void act(std::initializer_list<std::string> actions)
  {
    for (const std::string& action : actions)
      person().act(action);
    run();
    EXPECT_THAT(takeFailures(), IsEmpty());
  }
};

TEST_F(DrawingHandTest, ClicksShiftClicksAndDragsSelectCellsAndEscapeOrAClickOutsideClears)
{
  startBare();
  tables({"0,0", "0,-10"});
  act({"click drawing 15,-2"});
  EXPECT_EQ(selection(0), (Selection{1, 1, 1, 1}));
  act({"click Shift+left drawing 35,-4"});
  EXPECT_EQ(selection(0), (Selection{1, 2, 1, 3})) << "extended from the cell first clicked";
  act({"click Shift+left drawing 5,-0.5"});
  EXPECT_EQ(selection(0), (Selection{0, 1, 0, 1})) << "still from the cell first clicked";

  // A click in another table selects there; the first table loses its selection.
  act({"click drawing 25,-11"});
  EXPECT_EQ(selection(0), kNone);
  EXPECT_EQ(selection(1), (Selection{0, 0, 2, 2}));
  act({"click Shift+left drawing 5,-1"});
  EXPECT_EQ(selection(0), (Selection{0, 0, 0, 0})) << "Shift+click in another table starts anew there";
  EXPECT_EQ(selection(1), kNone);

  act({"drag left drawing 35,-4 drawing 15,-0.5"});
  EXPECT_EQ(selection(0), (Selection{0, 2, 1, 3}));
  act({"click drawing 20,-7"});
  EXPECT_EQ(selection(0), kNone) << "a click on no table clears";

  act({"click drawing 15,-2", "key Escape"});
  EXPECT_EQ(selection(0), kNone) << "Escape at the command prompt clears";
  EXPECT_THAT(output(), Not(HasSubstr("Unknown command")));
}

TEST_F(DrawingHandTest, AMergedCellIsTakenWholeAndAClickSelectsAsCellselDoes)
{
  startBare();
  tables({"0,0"});
  {
    AcDbObjectPointer<AcDbTable> t(table(0), AcDb::kForWrite);
    ASSERT_EQ(t->JoinRange(1, 2, 2, 3), Acad::eOk);
  }
  act({"click drawing 35,-4"});
  EXPECT_EQ(selection(0), (Selection{1, 2, 2, 3}));
  act({"drag left drawing 15,-2 drawing 25,-2"});
  EXPECT_EQ(selection(0), (Selection{1, 2, 1, 3}));
  // What the hand selected is what CELLSEL selects between the same two points.
  person().type("CELLSEL").type("15,-2").type("25,-2");
  run();
  EXPECT_EQ(selection(0), (Selection{1, 2, 1, 3}));
}

TEST_F(DrawingHandTest, PointAndObjectPromptsTakeClicksAndTypedPointsStillWork)
{
  startBare();
  tables({"0,0"});
  // TABLE's insertion point by a click: exactly the point aimed at.
  person().type("TABLE").type("2").type("2").type("1").type("5").act("click drawing 20,-8");
  run();
  {
    AcDbObjectPointer<AcDbTable> t(table(1), AcDb::kForRead);
    EXPECT_TRUE(t->position().isEqualTo(AcGePoint3d(20, -8, 0))) << t->position().x << "," << t->position().y;
  }
  // CELLSEL's two cells by clicks, then one typed.
  person().type("CELLSEL").act("click drawing 15,-2").act("click drawing 35,-4");
  person().type("CELLSEL").act("click drawing 5,-1").type("15,-1");
  run();
  EXPECT_EQ(selection(0), (Selection{0, 0, 0, 1}));
  // LIST's object by a click on a line of the table's grid, within the pick box.
  takeOutput();
  person().type("LIST").act("click drawing 10,-3.7");
  run();
  EXPECT_THAT(takeOutput(), HasSubstr("ACAD_TABLE"));
  // A click outside every table is an answer like any other.
  person().type("CELLSEL").act("click drawing 20,-7");
  run();
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("No table cell at that point.")));
}

TEST_F(DrawingHandTest, ADoubleClickEditsTheCellsTextInPlaceAsOneStepOfUndo)
{
  startBare();
  tables({"0,0"});
  person().type("CELLTEXT").type("15,-2").type("Bolt");
  act({"dblclick drawing 15,-2"});
  ASSERT_TRUE(CDrawingView::current()->CellEditor().IsOpen());
  EXPECT_EQ(CDrawingView::current()->CellEditor().GetWindowText(), L"Bolt") << "the edit holds the cell's text";
  act({"type celltext Hex bolt M8", "key Enter"});
  EXPECT_FALSE(CDrawingView::current()->CellEditor().IsOpen());
  EXPECT_EQ(cellText(0, 1, 1), L"Hex bolt M8");

  // Escape leaves the cell as it was; a click elsewhere puts the text in.
  act({"dblclick drawing 15,-2", "type celltext Nut", "key Escape"});
  EXPECT_EQ(cellText(0, 1, 1), L"Hex bolt M8");
  act({"dblclick drawing 25,-2", "type celltext Washer", "click drawing 20,-7"});
  EXPECT_EQ(cellText(0, 1, 2), L"Washer");

  person().type("U").type("U");
  run();
  EXPECT_EQ(cellText(0, 1, 2), L"");
  EXPECT_EQ(cellText(0, 1, 1), L"Bolt") << "each edit was one step";
  EXPECT_THAT(output(), HasSubstr("Undo: CELLTEXT"));

  // Without the editor open there is nothing to type into.
  person().act("type celltext Nothing");
  run();
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("no window on screen has a part \"celltext\"")));
}

TEST_F(DrawingHandTest, TheWheelZoomsAboutThePointerAndAMiddleDragPans)
{
  startBare();
  tables({"0,0"});
  const double framed = view()->pixelSize();
  act({"move drawing 15,-2"});
  EXPECT_EQ(statusText(), L"15.0000, -2.0000, 0.0000");
  double pixel = framed;

  auto underPointer = [&] {
    AcGePoint3d at;
    EXPECT_EQ(std::swscanf(statusText().c_str(), L"%lf, %lf, %lf", &at.x, &at.y, &at.z), 3) << statusText();
    return at;
  };
  act({"wheel 1 drawing 15,-2"});
  EXPECT_NEAR(view()->pixelSize(), pixel / CDrawingView::kWheelZoom, pixel * 1e-9) << "forward zooms in";
  // The point under the pointer stays there, to the half pixel it was aimed within.
  EXPECT_NEAR(underPointer().x, 15, pixel / 2);
  EXPECT_NEAR(underPointer().y, -2, pixel / 2);
  act({"wheel -2"});
  EXPECT_NEAR(view()->pixelSize(), pixel * CDrawingView::kWheelZoom, pixel * 1e-9) << "back zooms out";

  // The drawing follows the hand: the point under the pointer moves with it.
  std::string error;
  AutomationPart part{"drawing", -1, L"15,-2"};
  std::optional<RECT> at = automation::partRect(part, error);
  ASSERT_TRUE(at.has_value()) << error;
  POINT from{at->left, at->top}, to{from.x + 40, from.y - 30};
  act({"drag middle " + std::to_string(from.x) + "," + std::to_string(from.y) + " " + std::to_string(to.x) + "," +
           std::to_string(to.y),
       "move " + std::to_string(from.x) + "," + std::to_string(from.y)});
  AcGePoint3d panned = underPointer();
  pixel = view()->pixelSize();
  EXPECT_NEAR(panned.x, 15 - 40 * pixel, pixel);
  EXPECT_NEAR(panned.y, -2 - 30 * pixel, pixel);
  EXPECT_EQ(panned.z, 0);

  act({"dblclick middle drawing 15,-2"});
  EXPECT_NEAR(view()->pixelSize(), framed, framed * 1e-9) << "framed as after ZOOM E";

  // Off the drawing the status bar is idle again.
  RECT commandLine;
  acedGetAcadFrame()->GetDlgItem(static_cast<int>(CMainFrame::kCommandLineId))->GetWindowRect(&commandLine);
  act({"move " + std::to_string(commandLine.left + 5) + "," + std::to_string(commandLine.top + 5)});
  EXPECT_EQ(statusText(), L"Ready");
}

TEST_F(DrawingHandTest, MatchCellsTargetIsPickedByAClickInAnotherTable)
{
  start();
  tables({"0,0", "0,-10"});
  {
    AcDbObjectPointer<AcDbTable> source(table(0), AcDb::kForWrite);
    AcCmColor red;
    red.setColorIndex(1);
    ASSERT_EQ(source->PutCellTextColor(0, 0, red), Acad::eOk);
  }
  // Enter ends Match Cell's picking; input that ran out at its prompt would be a failure.
  act({"click drawing 5,-1", "click toolbar 52765", "click drawing 25,-13.75", "key Enter"});
  AcDbObjectPointer<AcDbTable> target(table(1), AcDb::kForRead);
  EXPECT_EQ(target->GetCellTextColor(2, 2).colorIndex(), 1) << output();
  EXPECT_NE(target->GetCellTextColor(2, 1).colorIndex(), 1);
}

TEST_F(DrawingHandTest, AToolbarPressPutsTheEditedTextInFirstThenWorksOnTheCell)
{
  start();
  tables({"0,0"});
  act({"dblclick drawing 15,-2", "type celltext Bolt", "click toolbar 52786"});
  EXPECT_FALSE(CDrawingView::current()->CellEditor().IsOpen());
  EXPECT_EQ(cellText(0, 1, 1), L"Bolt");
  AcDbObjectPointer<AcDbTable> t(table(0), AcDb::kForRead);
  EXPECT_EQ(t->GetCellAlignment(1, 1), 1) << "the button's alignment, top left, on the cell double-clicked";
  EXPECT_NE(t->GetCellAlignment(1, 2), 1);
}

TEST_F(DrawingHandTest, ClicksDoNotReachTheDrawingWhileADialogOrAPopupWaits)
{
  start();
  tables({"0,0"});
  std::string error;
  AutomationPart part{"drawing", -1, L"15,-2"};
  std::optional<RECT> at = automation::partRect(part, error);
  ASSERT_TRUE(at.has_value()) << error;
  std::string cell = std::to_string(at->left) + "," + std::to_string(at->top);
  person().type("NORVO_GRIVET_DBSETTING").act("click " + cell).act("click 2");
  run();
  EXPECT_EQ(selection(0), kNone);
  // A click outside an open popup closes it and is no click in the drawing.
  act({"click toolbar 52768 arrow", "click " + cell});
  EXPECT_EQ(selection(0), kNone);
  act({"click " + cell});
  EXPECT_EQ(selection(0), (Selection{1, 1, 1, 1})) << "the drawing takes clicks again";
}

}  // namespace
