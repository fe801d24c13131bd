// Finding the selected table and the frame every table operation runs in, through the real editor.

#include <gmock/gmock.h>

#include "afx/CWnd.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbUndoRecord.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/EditorFrame.h"
#include "ed/aced.h"
#include "rx/textconv.h"
#include "support/Drawing.h"
#include "support/HostFixture.h"
#include "table/SelectedTable.h"

using ::testing::HasSubstr;

namespace {

// Checks through the running editor how FindSelectedTable chooses a table and what
// RunOnSelectedTable does around an operation: the message without a selection, the undo step, the
// keyboard focus and the closing of the table. An operation runs either as a registered command or
// by a direct call, and the undo name depends on which. What it saw is left in globals that the
// test reads afterwards.
class SelectedTableTest : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    startBare();
    // Takes away what start-up printed, so the tests look only at their own output.
    takeOutput();
  }
  void TearDown() override
  {
    // The commands are removed while the editor is still up, before the base class takes it down.
    AcEdCommandStack::instance().removeGroup(L"TEST");
    HostFixture::TearDown();
  }

  AcDbDatabase& drawing() { return *acdbHostApplicationServices()->workingDatabase(); }
  AcDbObjectId tableWithSelection(int rowMin, int rowMax, int colMin, int colMax)
  {
    AcDbObjectId id = addTable(drawing(), 5, 4);
    changeTable(id, [&](AcDbTable& t) { t.setSubSelection(rowMin, rowMax, colMin, colMax); });
    return id;
  }
  // Runs `body` as a command, the way toolbar operations run inside the editor.
  void runAsCommand(AcRxFunctionPtr body)
  {
    AcEdCommandStack::instance().addCommand(L"TEST", L"OPERATION", L"OPERATION", 0, body);
    person().type("OPERATION");
    run();
  }
};

// Globals carry the results because a command body is a plain function pointer and cannot capture
// a test's variables.
AcDbObjectId g_found;
tagAcadTableRange g_range;
int g_visits = 0;

void findAndClose()
{
  // The table comes back open, and whoever asked for it must close it. Its id is read first, while
  // the object is still open.
  AcDbTable* table = FindSelectedTable();
  g_found = table != nullptr ? table->objectId() : AcDbObjectId::kNull;
  if (table != nullptr)
    table->close();
}

void countCells()
{
  // Reset before the call, so a count of 0 means that the operation was not run and not that an
  // old count was left.
  g_visits = 0;
  RunOnSelectedTable(L"Alignment", [](AcDbTable& table, const tagAcadTableRange& range) {
    g_range = range;
    ForEachCell(range, [&](int row, int col) {
      table.PutCellAlignment(row, col, 5);
      ++g_visits;
    });
  });
}

TEST_F(SelectedTableTest, WithoutASelectedTableTheOperationSaysSoQueuesEscapeAndChangesNothing)
{
  addTable(drawing(), 2, 2);  // a table, but no cells selected
  runAsCommand(countCells);
  EXPECT_EQ(g_visits, 0);
  EXPECT_THAT(output(), HasSubstr("Command: OPERATION\nThe selection isn't a table.\nCommand: *Cancel*"));
}

TEST_F(SelectedTableTest, NoTablesAtAll)
{
  runAsCommand(findAndClose);
  EXPECT_TRUE(g_found.isNull());
}

TEST_F(SelectedTableTest, TheFirstTableWithASubSelectionInSelectionOrderIsUsed)
{
  // Comes first in the drawing but has no selected cells, so it must be passed over.
  addTable(drawing(), 2, 2);
  AcDbObjectId first = tableWithSelection(1, 2, 0, 1);
  tableWithSelection(0, 0, 0, 0);
  runAsCommand(findAndClose);
  EXPECT_EQ(g_found, first);
}

TEST_F(SelectedTableTest, ATableThatCannotBeOpenedForWriteIsPassedOver)
{
  AcDbObjectId busy = tableWithSelection(0, 0, 0, 0);
  AcDbObjectId free = tableWithSelection(1, 1, 1, 1);
  // Stays open for read until the test ends, and an object open for read cannot be opened for
  // write. The search has to go on to the next table.
  AcDbObjectPointer<AcDbTable> reader(busy, AcDb::kForRead);
  ASSERT_TRUE(reader);
  findAndClose();
  EXPECT_EQ(g_found, free);
}

TEST_F(SelectedTableTest, TheOperationVisitsTheRangeRowByRowAndClosesEverything)
{
  AcDbObjectId id = tableWithSelection(1, 3, 2, 3);
  runAsCommand(countCells);
  EXPECT_EQ(g_range, (tagAcadTableRange{1, 3, 2, 3}));
  // Rows 1 to 3 times columns 2 to 3.
  EXPECT_EQ(g_visits, 6);
  readTable(id, [](const AcDbTable& t) {
    EXPECT_EQ(t.GetCellAlignment(1, 2), 5);
    EXPECT_EQ(t.GetCellAlignment(3, 3), 5);
    // The neighbours just above and just left of the range show that its bounds are kept.
    EXPECT_NE(t.GetCellAlignment(0, 2), 5);
    EXPECT_NE(t.GetCellAlignment(1, 1), 5);
  });
  EXPECT_THAT(output(), ::testing::Not(HasSubstr("isn't a table")));
}

std::wstring g_step;

void alignAsTheStep()
{
  // Counts up over all calls so that each run really changes the table: the three cases set 2, 3
  // and 4, and the values stay within 1 to 9.
  static int alignment = 0;
  RunOnSelectedTable(g_step, [](AcDbTable& table, const tagAcadTableRange& range) {
    table.PutCellAlignment(range.rowMin, range.colMin, ++alignment % 9 + 1);
  });
}

TEST_F(SelectedTableTest, TheChangeIsOneStepOfUndoNamedByTheCallerUnlessACommandRuns)
{
  tableWithSelection(0, 1, 0, 1);
  struct Case {
    const wchar_t* step;
    bool asCommand;
    const wchar_t* undone;
  };
  // A direct call uses the caller's name, or GROUP when that is empty. Inside a command the step
  // carries the command's name instead.
  const Case cases[] = {
      {L"Merge Cells", false, L"Merge Cells"},
      {L"", false, L"GROUP"},
      {L"Merge Cells", true, L"OPERATION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.step));
    g_step = c.step;
    if (c.asCommand)
      runAsCommand(alignAsTheStep);
    else
      alignAsTheStep();
    EXPECT_EQ(drawing().undoRecord()->undoName(), c.undone);
  }
}

// A window of some tool that has the keyboard focus before the operation.
class FocusHolder {
 public:
  FocusHolder()
  {
    m_window.CreateEx(0, nullptr, L"tool", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), acedGetAcadFrame(), 77);
    m_window.SetFocus();
  }
  // Runs even when an ASSERT ends the test early, so the window does not outlive it.
  ~FocusHolder() { m_window.DestroyWindow(); }
  HWND hwnd() const { return m_window.GetSafeHwnd(); }

 private:
  CWnd m_window;
};

TEST_F(SelectedTableTest, FocusGoesBackToTheFrameAfterTheOperationAndStaysPutAfterTheMessage)
{
  ASSERT_NE(acedGetAcadFrame(), nullptr);
  FocusHolder tool;
  // Without this starting point the check after the first run would prove nothing.
  ASSERT_EQ(::GetFocus(), tool.hwnd());
  runAsCommand(countCells);  // no table
  EXPECT_EQ(::GetFocus(), tool.hwnd());

  tableWithSelection(0, 0, 0, 0);
  // The same operation, now with a selected table: only a run that finds one moves the focus.
  countCells();
  EXPECT_EQ(::GetFocus(), acedGetAcadFrame()->GetSafeHwnd());
}

TEST_F(SelectedTableTest, ASingleCellIsARangeOfOne)
{
  tableWithSelection(2, 2, 3, 3);
  runAsCommand(countCells);
  EXPECT_EQ(g_range, (tagAcadTableRange{2, 2, 3, 3}));
  EXPECT_EQ(g_visits, 1);
}

TEST_F(SelectedTableTest, AFailingOperationStillClosesTheTableAndReleasesTheLock)
{
  tableWithSelection(0, 0, 0, 0);
  runAsCommand([] {
    // Throws while the table is open, so it can be closed only on the way out of
    // RunOnSelectedTable.
    RunOnSelectedTable(L"Alignment", [](AcDbTable&, const tagAcadTableRange&) { throw std::runtime_error("boom"); });
  });
  // The invariants checked at tear-down say the rest: no lock, nothing open.
}

TEST_F(SelectedTableTest, ManySearchesLeaveNoSelectionSetBehind)
{
  tableWithSelection(0, 0, 0, 0);
  // The number of live selection sets is limited. If each search kept one, the later searches
  // would find nothing, so looking at the last result is enough.
  for (int i = 0; i < 300; ++i)
    findAndClose();
  EXPECT_FALSE(g_found.isNull()) << "the limit of live selection sets was never reached";
}

}  // namespace
