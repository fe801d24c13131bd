// Undo and redo of what a person does with the toolbar and the editor's commands: each change
// made, taken back with Ctrl+Z, done again with Ctrl+Y, the tables compared each time.

#include <gmock/gmock.h>

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "support/Drawing.h"
#include "support/Files.h"
#include "support/HostFixture.h"

using ::testing::HasSubstr;

namespace {

struct PersonChange {
  const char* name;
  std::vector<std::string> actions;  // window actions, or typed lines when they start with '>'
  const char* undone;                // what the command line names: the tooltip, the menu item, the command
};

const PersonChange kPersonChanges[] = {
    {"MergeButton", {"click toolbar 52774"}, "Undo: Merge Cells"},
    {"BorderButton", {"select 52766 0.50 mm", "click toolbar 52768"}, "Undo: All Borders"},
    {"DeleteRowsMenu", {"click toolbar 52772 arrow", "menu Delete Rows"}, "Undo: Delete Rows"},
    {"InsertRowsMenu", {"click toolbar 52772 arrow", "menu Insert Rows Below"}, "Undo: Insert Rows Below"},
    {"TypedCellText", {">CELLTEXT 0.5,8.5 typed"}, "Undo: CELLTEXT"},
    {"TypedTable", {">TABLE 2 2 1 3 20,10"}, "Undo: TABLE"},
    // A drop-down's choice: a picture by its own name, a colour by the button's.
    {"BorderDropDown", {"click toolbar 52768 arrow", "click cell 1"}, "Undo: Outside Border\n"},
    {"AlignmentDropDown", {"click toolbar 52786 arrow", "click cell 8"}, "Undo: Bottom Right\n"},
    {"FontColorDropDown", {"click toolbar 52779 arrow", "click cell 5"}, "Undo: Font Color\n"},
    // The floating palettes name their steps as the drop-downs do.
    {"BorderPalette", {"click toolbar 52768 arrow", "drag strip 400,400", "click 1006"}, "Undo: Outside Border\n"},
    {"AlignmentPalette", {"click toolbar 52786 arrow", "drag strip 400,400", "click 1021"}, "Undo: Bottom Left\n"},
    {"ShadingPalette", {"click toolbar 52784 arrow", "drag strip 400,400", "click 205"}, "Undo: Shading Color\n"},
};

class UndoByPerson : public HostFixture, public ::testing::WithParamInterface<PersonChange> {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    m_registryFile = (m_folder / "registry.reg").string();
    start();
    person().type("TABLE 4 3 1 4 0,10").type("CELLSEL 0.5,9.5 11.5,8.5");
    settle();
  }
  void settle()
  {
    run();
    expectNothingCaptured();
    EXPECT_TRUE(takeFailures().empty());
  }
  std::string signature() { return tablesSignature(*acDocManager->CurrentDocument()->database()); }

  TempFolder m_folder{"grivet-undo"};
};

TEST_P(UndoByPerson, CtrlZTakesTheChangeBackAndCtrlYDoesItAgain)
{
  std::string before = signature();
  for (const std::string& action : GetParam().actions)
    if (action.front() == '>')
      person().type(action.substr(1));
    else
      person().act(action);
  settle();
  std::string after = signature();
  ASSERT_NE(after, before) << output();
  takeOutput();

  person().act("key Ctrl+Z");
  settle();
  EXPECT_THAT(takeOutput(), HasSubstr(GetParam().undone));
  EXPECT_EQ(signature(), before);
  person().act("key Ctrl+Y");
  settle();
  EXPECT_THAT(takeOutput(), HasSubstr("Redo:"));
  EXPECT_EQ(signature(), after);
  person().type("U");
  settle();
  EXPECT_EQ(signature(), before) << "U as Ctrl+Z";
}

INSTANTIATE_TEST_SUITE_P(Changes, UndoByPerson, ::testing::ValuesIn(kPersonChanges),
                         [](const ::testing::TestParamInfo<PersonChange>& param) { return std::string(param.param.name); });

class UndoCommands : public UndoByPerson {};

TEST_F(UndoCommands, UndoTakesBackANumberOfStepsAndSaysWhenNothingIsLeft)
{
  std::string start = signature();
  person().type("CELLTEXT 0.5,8.5 one").type("CELLTEXT 4.5,8.5 two").act("click toolbar 52774");
  settle();
  takeOutput();
  person().type("UNDO").type("3");
  settle();
  std::string said = takeOutput();
  EXPECT_THAT(said, HasSubstr("Undo: Merge Cells\nUndo: CELLTEXT\nUndo: CELLTEXT"));
  EXPECT_EQ(signature(), start);
  person().type("UNDO").type("");
  settle();
  EXPECT_THAT(takeOutput(), HasSubstr("Undo: TABLE"));
  person().type("U").type("REDO").type("REDO").type("REDO").type("REDO").type("REDO");
  settle();
  said = takeOutput();
  EXPECT_THAT(said, HasSubstr("Everything has been undone."));
  EXPECT_THAT(said, HasSubstr("Nothing to redo."));
  EXPECT_THAT(signature(), HasSubstr("\"text\":\"two\""));
}

}  // namespace
