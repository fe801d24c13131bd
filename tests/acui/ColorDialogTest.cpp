// The editor's colour dialog, answered by the person with the ":color" action, clicks and typing.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "afx/WindowFramework.h"
#include "db/AcCmColor.h"
#include "ed/ColorDialog.h"
#include "ed/aced.h"
#include "rx/textconv.h"
#include "support/WindowFixture.h"
#include "win/Automation.h"
#include "win/Screen.h"

namespace {

// Provides the active owner window over which the modal colour dialog opens, so that the tests can
// check it is enabled again afterwards.
class ColorDialogTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    owner.CreateEx(0, nullptr, L"Editor", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr);
    owner.SetActiveWindow();
  }
  void TearDown() override
  {
    owner.DestroyWindow();
    WindowTest::TearDown();
  }
  CWnd owner;
};

// One run of the dialog: the actions are performed in order, and each refused one must have left
// its message in refusals.
struct Case {
  const char* what;
  bool allowMeta;
  std::vector<std::string> actions;
  bool chosen;
  int index;                     // what the caller's index holds afterwards (it starts at 5)
  std::vector<std::string> refusals;  // what the refused actions said, in order
};

TEST_F(ColorDialogTest, ThePersonChoosesAnIndexOrAMetacolourWhereOfferedOrCancels)
{
  // ByBlock is index 0 and ByLayer is 256, whether named, numbered or clicked. Where metacolours
  // are not offered, both are refused and the dialog waits on, so the later "color 12" still
  // decides that case. Cases that cancel expect the starting 5.
  const std::vector<Case> cases = {
      {"an index", true, {"color 30"}, true, 30, {}},
      {"ByBlock by name", true, {"color byblock"}, true, 0, {}},
      {"ByLayer by name", true, {"color ByLayer"}, true, 256, {}},
      {"ByBlock by number", true, {"color 0"}, true, 0, {}},
      {"cancel", true, {"color cancel"}, false, 5, {}},
      {"metacolours not offered", false, {"color byblock", "color 256", "color 12"}, true, 12,
       {"ByBlock is not offered here: choose an index from 1 to 255.",
        "ByLayer is not offered here: choose an index from 1 to 255."}},
      {"out of range and no colour", true, {"color 300", "color -1", "color blue", "color cancel"}, false, 5,
       {"Color index 300 is out of range: choose an index from 1 to 255, ByLayer or ByBlock.",
        "Color index -1 is out of range: choose an index from 1 to 255, ByLayer or ByBlock.",
        "\"blue\" is no color: choose an index from 1 to 255, ByLayer or ByBlock."}},
      {"a click and OK", true, {"click cell 7", "click 1"}, true, 7, {}},
      {"a double click", false, {"dblclick cell 9"}, true, 9, {}},
      {"the ByLayer button", true, {"click 1011", "click 1"}, true, 256, {}},
      {"no ByBlock button without metacolours", false, {"click 1012", "key Escape"}, false, 5,
       {"no control 1012 is on screen"}},
      {"typed, refused, typed again", false, {"type 1010 0", "click 1", "answer OK", "type 1010 44", "key Enter"},
       true, 44, {}},
      {"Tab to ByBlock, Enter, OK", true, {"key Tab", "key Tab", "key Enter", "click 1"}, true, 0, {}},
      {"Escape after a click", true, {"click cell 20", "key Escape"}, false, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> refusals;
    std::wstring caption;
    // Queued ahead of the actions, since the first of them may already close the dialog.
    person().then([&] { caption = CWnd::GetActiveWindow()->GetWindowText(); });
    for (const std::string& action : c.actions)
      person().then([&refusals, action] {
        automation::Result r = automation::perform(action);
        if (!r)
          refusals.push_back(r.error);
      }, action);
    // No case chooses 5, so finding it afterwards shows that a cancelled dialog left the caller's
    // index alone.
    int index = 5;
    EXPECT_EQ(acedSetColorDialog(index, c.allowMeta, 256), c.chosen);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(caption, L"Select Color");
    // The sizes must agree before the loop below indexes both lists.
    ASSERT_EQ(refusals.size(), c.refusals.size()) << ::testing::PrintToString(refusals);
    for (std::size_t i = 0; i < refusals.size(); ++i)
      EXPECT_THAT(refusals[i], ::testing::HasSubstr(c.refusals[i]));
    EXPECT_TRUE(owner.IsWindowEnabled());
    // A step left over would be played into the next case's dialog, so the test stops here.
    ASSERT_EQ(person().remaining(), 0u) << "every step was the dialog's";
  }
  EXPECT_THAT(output(), ::testing::HasSubstr("[Select Color] ByBlock is not offered here"));
}

// The check runs while the dialog is open, as a scripted step; a failed ASSERT leaves only that
// step, and the queued cancel still closes the dialog.
TEST_F(ColorDialogTest, TheDialogShowsEveryIndexColourAndMarksTheOneChosen)
{
  person()
      .then([] {
        HWND dialog = GetActiveWindow();
        std::optional<Image> picture = CaptureWindow(dialog);
        ASSERT_TRUE(picture);
        for (int index : {1, 7, 30, 250, 255}) {
          std::string error;
          // The cell comes back in screen coordinates while the picture starts at the window's
          // corner, so the window's origin is subtracted: a centre at x 120 in a window starting
          // at 100 is read at x 20.
          std::optional<RECT> cell = automation::partRect({"cell", index, {}}, error);
          ASSERT_TRUE(cell) << error;
          POINT centre{(cell->left + cell->right) / 2, (cell->top + cell->bottom) / 2};
          RECT window{};
          GetWindowRect(dialog, &window);
          EXPECT_EQ(picture->color(centre.x - window.left, centre.y - window.top), acedGetRGB(index)) << index;
        }
        expectMatchesGolden(*picture, "color_dialog");
      })
      .act("color cancel");
  // The dialog opens with 30 as the current index, so the golden picture shows that cell marked;
  // the cancel must leave the number as it was.
  int index = 30;
  EXPECT_FALSE(acedSetColorDialog(index, true, 256));
  EXPECT_EQ(index, 30);
}

TEST_F(ColorDialogTest, AnswersNeedAnOpenDialogAndAPersonWhoGivesUpCancels)
{
  // No dialog has been opened yet, so the action must fail with a reason and have no other effect.
  automation::Result r = automation::perform("color 3");
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.error, ::testing::HasSubstr("not open"));

  int index = 42;
  // No step is queued, so nobody answers. The dialog must then end as cancelled, keep 42, and
  // report one failure that carries its title.
  EXPECT_FALSE(acedSetColorDialog(index, true, 256)) << "the script ends while the dialog waits";
  EXPECT_EQ(index, 42);
  // The failure is expected: it is collected here and checked.
  std::vector<std::string> failures = takeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THAT(failures[0], ::testing::HasSubstr("Select Color"));
}

TEST_F(ColorDialogTest, TheAnswerParserIsTheDialogsOneRule)
{
  // One text given to the parser, with metacolours allowed or not. The index counts only for
  // accepted texts; refused ones must give a reason instead.
  struct Parse {
    const wchar_t* text;
    bool meta;
    bool ok;
    int index;
  };
  // Blanks and letter case do not matter, 0 and 256 are refused when metacolours are not allowed,
  // and a fraction or an empty text is refused even when they are.
  for (const Parse& p : std::vector<Parse>{{L" 1 ", false, true, 1},
                                           {L"255", false, true, 255},
                                           {L"BYLAYER", true, true, 256},
                                           {L"256", false, false, 0},
                                           {L"0", false, false, 0},
                                           {L"7.5", true, false, 0},
                                           {L"", true, false, 0}}) {
    int index = 0;
    std::wstring reason;
    EXPECT_EQ(color_dialog::ParseAnswer(p.text, p.meta, index, reason), p.ok) << toUtf8(p.text);
    if (p.ok) {
      EXPECT_EQ(index, p.index);
    } else {
      EXPECT_FALSE(reason.empty());
    }
  }
}

}  // namespace
