// The menu of a right-click on selected cells: each item does what its toolbar button does, as
// one step of undo named after the item; a right-click anywhere else offers no menu.

#include <gmock/gmock.h>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbUndoRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/AcApDocManager.h"
#include "host/TableInfo.h"
#include "host/TablePick.h"
#include "support/HostFixture.h"
#include "win/Screen.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

struct MenuItem {
  // The name becomes the last part of the test's name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  std::vector<std::string> menu;    // the items clicked after the right-click
  std::vector<std::string> button;  // the same by the toolbar
  // Kept apart from the last entry of `menu`, because undo takes the button's own text, which need
  // not equal the menu's.
  std::string buttonStep;           // what undo names the button's change: its text, or the choice's
  std::vector<std::string> after;   // what either asks for next (Match Cell's picks)
};

const MenuItem kItems[] = {
    {"Border", {"Borders", "Outside Border"}, {"click toolbar 52768 arrow", "click cell 1"}, "Outside Border", {}},
    {"Alignment", {"Alignment", "Bottom Right"}, {"click toolbar 52786 arrow", "click cell 8"}, "Bottom Right", {}},
    {"Merge", {"Merge Cells"}, {"click toolbar 52774"}, "Merge Cells", {}},
    {"InsertColumns", {"Insert Columns to the Left"}, {"click toolbar 52772 arrow", "menu Insert Columns to the Left"},
     "Insert Columns to the Left", {}},
    {"InsertRows", {"Insert Rows Below"}, {"click toolbar 52772 arrow", "menu Insert Rows Below"}, "Insert Rows Below", {}},
    {"DeleteColumns", {"Delete Columns"}, {"click toolbar 52772 arrow", "menu Delete Columns"}, "Delete Columns", {}},
    {"DeleteRows", {"Delete Rows"}, {"click toolbar 52772 arrow", "menu Delete Rows"}, "Delete Rows", {}},
    {"SizeRows", {"Size Rows Equally"}, {"click toolbar 52780"}, "Size Rows Equally", {}},
    {"SizeColumns", {"Size Columns Equally"}, {"click toolbar 52781"}, "Size Columns Euqally", {}},
    {"MatchCell", {"Match Cell"}, {"click toolbar 52765"}, "Match Cell", {"click drawing 35,-5", "key Enter"}},
};

// A table of 3 rows and 4 columns at 0,0 with uneven rows and columns and text, its cells from
// row 1, column 1 to row 2, column 2 selected (drawing 15,-2 to 25,-4).
class CellMenu : public HostFixture, public ::testing::WithParamInterface<MenuItem> {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    start();
    person().type("TABLE 3 4 1.5 10 0,0").type("CELLTEXT 15,-2 middle").type("ZOOM E");
    run();
    // Uneven sizes give the two commands for equal sizes something to change. Row 2 now runs from
    // -3 to -6 and column 2 from 20 to 34, so 25,-4 lies in row 2, column 2, and the 35,-5 picked
    // for Match Cell lies in column 3.
    change([](AcDbTable& t) {
      t.PutRowHeight(2, 3);
      t.PutColumnWidth(2, 14);
    });
    select();
  }
  void select()
  {
    act({"click drawing 15,-2", "click Shift+left drawing 25,-4"});
  }
  static AcDbDatabase* db() { return acDocManager->CurrentDocument()->database(); }
  static AcDbObjectId table() { return allTables(db()).at(0); }
  static void change(const std::function<void(AcDbTable&)>& edit)
  {
    // The pointer closes the table when it goes out of scope, so the edit is complete before the
    // next command needs it.
    AcDbObjectPointer<AcDbTable> t(table(), AcDb::kForWrite);
    edit(*t.object());
  }
  static std::string info()
  {
    AcDbObjectPointer<AcDbTable> t(table(), AcDb::kForRead);
    nlohmann::json j = tableInfo(*t.object());
    // The selection is left out, since the comparison is about the table itself and the two ways
    // of giving a command may leave different cells selected.
    j.erase("selection");
    return j.dump();
  }
  // All actions are queued first and then run together. No step may fail here, so tests that
  // expect a missing menu talk to person() themselves.
  void act(const std::vector<std::string>& actions)
  {
    for (const std::string& action : actions)
      person().act(action);
    run();
    EXPECT_THAT(takeFailures(), IsEmpty());
    expectNothingCaptured();
  }
  // Then what the item asks for next.
  void rightClickMenu(const std::vector<std::string>& items, const std::vector<std::string>& after = {})
  {
    // The click hits a cell inside the selection. Each item then becomes a menu step of its own,
    // so {"Alignment", "Bottom Right"} opens the submenu and chooses in it.
    std::vector<std::string> actions{"click right drawing 25,-4"};
    for (const std::string& item : items)
      actions.push_back("menu " + item);
    actions.insert(actions.end(), after.begin(), after.end());
    act(actions);
  }
};

TEST_P(CellMenu, AnItemDoesWhatItsButtonDoesAsOneStepNamedAfterIt)
{
  const MenuItem& item = GetParam();
  std::string before = info();
  rightClickMenu(item.menu, item.after);
  std::string byMenu = info();
  takeOutput();

  // A single Ctrl+Z has to bring back the whole earlier state. An item that made two steps would
  // leave part of its change behind.
  act({"key Ctrl+Z"});
  EXPECT_THAT(takeOutput(), HasSubstr("Undo: " + item.menu.back() + "\n")) << "one step, named after the item";
  EXPECT_EQ(info(), before);

  // The cells are selected anew, so that the button starts from the same table and the same
  // selection as the menu item did.
  select();
  std::vector<std::string> byButton = item.button;
  byButton.insert(byButton.end(), item.after.begin(), item.after.end());
  act(byButton);
  EXPECT_EQ(info(), byMenu) << "the menu and the button differ";
  EXPECT_THAT(output(), Not(HasSubstr("The selection isn't a table.")));
  takeOutput();
  act({"key Ctrl+Z"});
  EXPECT_THAT(takeOutput(), HasSubstr("Undo: " + item.buttonStep + "\n")) << "named after the button";
}

INSTANTIATE_TEST_SUITE_P(Items, CellMenu, ::testing::ValuesIn(kItems),
                         [](const ::testing::TestParamInfo<MenuItem>& param) { return std::string(param.param.name); });

using CellMenuPlaces = CellMenu;

// The alias gives these tests a suite of their own beside the parameterized one. They must not
// call GetParam(), which has no value outside TEST_P.
TEST_F(CellMenuPlaces, UnmergeAndTheChoicesOfBordersAndAlignmentAreRemembered)
{
  rightClickMenu({"Merge Cells"});
  std::string merged = info();
  rightClickMenu({"Unmerge Cells"});
  EXPECT_NE(info(), merged);
  EXPECT_THAT(info(), HasSubstr("\"merged\":[]"));
  // A style or alignment from the menu is the button's next press, as from its drop-down.
  rightClickMenu({"Borders", "Inside Horizontal Border"});
  rightClickMenu({"Alignment", "Top Center"});
  person().act("text toolbar 52768").act("text toolbar 52786");
  run();
  EXPECT_THAT(output(), HasSubstr("[text] Inside Horizontal Border"));
  EXPECT_THAT(output(), HasSubstr("[text] Top Center"));
}

TEST_F(CellMenuPlaces, InsertBlockOpensTheButtonsDialog)
{
  std::string before = info();
  HWND dialog = nullptr;
  person().act("click right drawing 25,-4").act("menu Insert block...").then([&] {
    // The window is looked up while the dialog is open, between the menu step and the cancelling
    // click. After run() it would no longer be there to find.
    dialog = ::FindWindowW(nullptr, L"Insert a Block in a Table Cell");
  });
  person().act("click 2");
  run();
  EXPECT_THAT(takeFailures(), IsEmpty());
  EXPECT_NE(dialog, nullptr);
  EXPECT_EQ(info(), before) << "cancelled, nothing changes";
}

TEST_F(CellMenuPlaces, ARightClickOnNoSelectedCellOffersNoMenu)
{
  std::string before = info();
  // Another cell of the table, outside the table, and at a prompt.
  for (const char* place : {"click right drawing 5,-1", "click right drawing 20,-6.1"}) {
    person().act(place).act("menu Merge Cells");
    run();
    std::vector<std::string> failures = takeFailures();
    // The one failure expected is the person's menu step, which found no menu to choose from.
    ASSERT_EQ(failures.size(), 1u) << place;
    EXPECT_THAT(failures[0], HasSubstr("menu")) << place;
  }
  // The right-click lands on a selected cell this time, so only the waiting prompt can keep the
  // menu away. Escape then ends the prompt, and any failures left are dropped before the table is
  // compared.
  person().type("CELLSEL").act("click right drawing 25,-4").act("menu Merge Cells");
  run();
  EXPECT_EQ(takeFailures().size(), 1u) << "a prompt waits: no menu";
  person().act("key Escape");
  run();
  takeFailures();
  EXPECT_EQ(info(), before);
}

TEST_F(CellMenuPlaces, EscapeClosesTheMenuAndChangesNothing)
{
  std::string before = info();
  // The undo steps are counted too, because an empty step would not show in the table's contents.
  std::size_t steps = db()->undoRecord()->undoSteps();
  act({"click right drawing 15,-2", "key Escape"});
  EXPECT_EQ(info(), before);
  EXPECT_EQ(db()->undoRecord()->undoSteps(), steps);
}

}  // namespace
