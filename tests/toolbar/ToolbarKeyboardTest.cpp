// A table formatted without the mouse: cells selected with the arrow keys in the drawing, the
// toolbar reached with Alt+F10 and worked with the arrows, Enter, Down and Escape; every step a
// key the person presses.

#include <gmock/gmock.h>

#include "afx/WindowFramework.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbUndoRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/AcApDocManager.h"
#include "ed/EditorFrame.h"
#include "host/MainFrame.h"
#include "host/TablePick.h"
#include "resources/resource.h"
#include "support/HostFixture.h"
#include "toolbar/CGvToolbar.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

struct Range {
  int rowMin = -1, rowMax = -1, colMin = -1, colMax = -1;
  bool operator==(const Range&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Range& r)
{
  return out << "rows " << r.rowMin << "-" << r.rowMax << ", columns " << r.colMin << "-" << r.colMax;
}

// A table of 4 rows and 4 columns; its cell in row 1, column 1 selected by CELLSEL.
class ToolbarKeyboard : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    start();
    person().type("TABLE 4 4 1.5 10 0,0").type("ZOOM E").type("CELLSEL 15,-2 15,-2");
    run();
    m_steps = undoSteps();
  }
  static std::size_t undoSteps() { return acDocManager->CurrentDocument()->database()->undoRecord()->undoSteps(); }
  void keys(std::initializer_list<const char*> names)
  {
    for (const char* name : names)
      person().act(std::string("key ") + name);
    run();
    EXPECT_THAT(takeFailures(), IsEmpty());
    expectNothingCaptured();
  }
  static AcDbObjectId table() { return allTables(acDocManager->CurrentDocument()->database()).at(0); }
  static Range selection()
  {
    AcDbObjectPointer<AcDbTable> t(table(), AcDb::kForRead);
    Range r;
    t->GetSelectedRange(r.rowMin, r.rowMax, r.colMin, r.colMax);
    return r;
  }
  std::size_t m_steps = 0;
  CMainFrame* frame() const { return dynamic_cast<CMainFrame*>(acedGetAcadFrame()); }
  CGvToolbar* bar() const { return static_cast<CGvToolbar*>(frame()->GetControlBar(AFX_IDW_TOOLBAR)); }
  // The command of the button the keyboard is on, 0 for none, -1 while the combo has the focus.
  int focused() const
  {
    HWND focus = ::GetFocus();
    if (focus == bar()->lineWeightCombo.GetSafeHwnd())
      return -1;
    if (focus != bar()->GetSafeHwnd())
      return 0;
    int hot = static_cast<int>(bar()->GetToolBarCtrl().SendMessage(TB_GETHOTITEM));
    TBBUTTON b{};
    return bar()->GetToolBarCtrl().GetButton(hot, &b) ? b.idCommand : 0;
  }
};

TEST_F(ToolbarKeyboard, ArrowsMoveTheSelectedCellAndShiftArrowsExtendIt)
{
  keys({"Right"});
  EXPECT_EQ(selection(), (Range{1, 1, 2, 2}));
  keys({"Shift+Down", "Shift+Down", "Shift+Left", "Shift+Left"});
  EXPECT_EQ(selection(), (Range{1, 3, 0, 2})) << "from the cell the move ended at";
  keys({"Shift+Down"});
  EXPECT_EQ(selection(), (Range{1, 3, 0, 2})) << "the table's last row stops it";
  keys({"Up"});
  EXPECT_EQ(selection(), (Range{2, 2, 0, 0})) << "moves from where the selection ended";

  // A merged cell is stepped over whole.
  {
    AcDbObjectPointer<AcDbTable> t(table(), AcDb::kForWrite);
    ASSERT_EQ(t->JoinRange(2, 3, 2, 3), Acad::eOk);
  }
  m_steps = undoSteps();
  keys({"Right", "Right"});
  EXPECT_EQ(selection(), (Range{2, 3, 2, 3}));
  keys({"Right"});
  EXPECT_EQ(selection(), (Range{2, 3, 2, 3})) << "the table's last column stops it";
  keys({"Left", "Left"});
  EXPECT_EQ(selection(), (Range{2, 2, 0, 0})) << "from the merged cell's left side";
  keys({"Escape", "Right"});
  EXPECT_EQ(selection(), Range{}) << "nothing selected, nothing to move";
  EXPECT_EQ(undoSteps(), m_steps) << "selecting is no step of undo";
}

TEST_F(ToolbarKeyboard, AltF10ReachesTheComboAndTheArrowsHomeAndEndGoRoundTheControls)
{
  keys({"Alt+F10"});
  EXPECT_EQ(focused(), -1) << "the line-weight combo first";
  keys({"Right"});
  EXPECT_EQ(focused(), ID_BORDER_COLOR);
  keys({"Right", "Right", "Right", "Right"});
  EXPECT_EQ(focused(), ID_INSERT_TABLE) << "past the separator";
  keys({"Left", "Left", "Left", "Left", "Left"});
  EXPECT_EQ(focused(), -1);
  keys({"Left"});
  EXPECT_EQ(focused(), ID_PROPERTIES) << "round to the last";
  keys({"Right"});
  EXPECT_EQ(focused(), -1) << "and round to the first";
  keys({"End"});
  EXPECT_EQ(focused(), ID_PROPERTIES);
  keys({"Home"});
  EXPECT_EQ(focused(), -1);
  // A palette opened with Down and closed with Escape leaves the keyboard where it was.
  keys({"Home", "Right", "Right", "Down", "Escape"});
  EXPECT_EQ(focused(), ID_CELLS_BORDER);
  keys({"Escape"});
  EXPECT_EQ(::GetFocus(), frame()->GetSafeHwnd()) << "back to the drawing";
  EXPECT_EQ(selection(), (Range{1, 1, 1, 1})) << "Escape in the toolbar keeps the cells selected";
}

TEST_F(ToolbarKeyboard, ATableIsFormattedWithTheKeysAlone)
{
  // The line weight: the combo's list opened with Down, the next entry chosen.
  keys({"Alt+F10", "Down", "Down", "Enter"});
  EXPECT_EQ(::GetFocus(), frame()->GetSafeHwnd()) << "the list closed gives the keyboard back";
  AcDb::LineWeight chosen = bar()->lineWeightCombo.GetCurrentItemLineWeight();

  // Outside Border from the Cells Border drop-down: Down opens it, its own keys choose.
  keys({"Shift+Right", "Alt+F10", "Right", "Right", "Down", "Right", "Right", "Enter"});
  {
    AcDbObjectPointer<AcDbTable> t(table(), AcDb::kForRead);
    EXPECT_EQ(t->GetEdgeLineWeight(1, 1, 1), chosen);
    EXPECT_EQ(t->GetEdgeVisibility(1, 1, 2), 1) << "Outside Border hides the inner line";
    EXPECT_EQ(t->GetEdgeVisibility(1, 2, 2), 0);
  }
  // Merge Cells by Enter, one step of undo in the button's name.
  keys({"Alt+F10", "Right", "Right", "Right", "Right", "Right", "Right", "Enter"});
  {
    AcDbObjectPointer<AcDbTable> t(table(), AcDb::kForRead);
    int rowMin, rowMax, colMin, colMax;
    EXPECT_TRUE(t->GetJoinedRange(1, 1, rowMin, rowMax, colMin, colMax));
    EXPECT_EQ(colMax, 2);
  }
  EXPECT_EQ(::GetFocus(), frame()->GetSafeHwnd()) << "an operation gives the keyboard back";

  takeOutput();
  keys({"Ctrl+Z"});
  EXPECT_THAT(takeOutput(), HasSubstr("Undo: Merge Cells"));

  // A palette opened with Down takes the first click: no press of the arrow waits for release.
  for (const char* key : {"Alt+F10", "Right", "Right", "Down"})
    person().act(std::string("key ") + key);
  person().act("click cell 9");
  run();
  EXPECT_THAT(takeFailures(), IsEmpty());
  {
    AcDbObjectPointer<AcDbTable> t(table(), AcDb::kForRead);
    EXPECT_EQ(t->GetEdgeVisibility(1, 1, 1), 1) << "No Border, chosen by the one click";
  }
  EXPECT_THAT(output(), Not(HasSubstr("The selection isn't a table.")));
}

}  // namespace
