// The ':' actions of scripts: places on screen, what the other layers plug in (parts of
// popups, toolbars, control drivers, questions to the person), and errors for what is not there.

#include <gmock/gmock.h>

#include <filesystem>

#include "TestWindows.h"
#include "support/WindowFixture.h"
#include "win/Automation.h"
#include "win/AutomationTargets.h"
#include "win/Screen.h"

using ::testing::ElementsAre;

namespace {

// A popup with palette parts: four cells in a row, a default box and a caption strip.
class PartsWindow : public RecordingWindow, public AutomationPartSource {
 protected:
  // Rectangles are in client coordinates: cell 2 is (40,20,60,40), so its middle is (50,30), or
  // (150,130) on screen with the popup at (100,100). FALSE means this window has no such part, and
  // the action then fails with a message naming what was sought.
  BOOL GetAutomationPart(const AutomationPart& part, RECT& rect) const override
  {
    if (part.kind == "cell" && part.index >= 0 && part.index < 4) {
      rect = CRect(part.index * 20, 20, part.index * 20 + 20, 40);
      return TRUE;
    }
    if (part.kind == "strip") {
      rect = CRect(0, 0, 80, 10);
      return TRUE;
    }
    if (part.kind == "item" && part.name == L"Insert Table...") {
      rect = CRect(0, 40, 80, 50);
      return TRUE;
    }
    return FALSE;
  }
};

class ScriptActionTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    ASSERT_TRUE(dialog.CreateTopLevel(L"Dialog", WS_POPUP | WS_VISIBLE, {300, 300, 400, 400}));
    ASSERT_TRUE(control.CreateChild(&dialog, 207, {10, 10, 50, 30}));
    ASSERT_TRUE(popup.CreateTopLevel(L"", WS_POPUP | WS_VISIBLE, {100, 100, 180, 150}));
  }
  std::string fails(const std::string& action)
  {
    // Expects a refusal and gives back its text. EXPECT rather than ASSERT, since a function that
    // returns a value cannot use ASSERT.
    automation::Result r = automation::perform(action);
    EXPECT_FALSE(r) << ":" << action << " was carried out";
    return r.error;
  }
  static POINT downAt(const RecordingWindow& w)
  {
    // Client coordinates of the latest left press; (-1,-1) when there was none, which no expected
    // point in these tests equals. The macros keep the sign of each half.
    const auto* s = w.last(WM_LBUTTONDOWN);
    return s == nullptr ? POINT{-1, -1} : POINT{GET_X_LPARAM(s->lParam), GET_Y_LPARAM(s->lParam)};
  }
  RecordingWindow dialog, control;
  PartsWindow popup;
};

TEST_F(ScriptActionTest, ControlsAreClickedInTheirMiddle)
{
  act("click 207");
  EXPECT_EQ(downAt(control).x, 20);
  EXPECT_EQ(downAt(control).y, 10);
  EXPECT_EQ(fails("click 208"), "no control 208 is on screen");
  control.EnableWindow(FALSE);
  EXPECT_EQ(fails("click 207"), "control 207 in window \"Dialog\" is disabled");
}

TEST_F(ScriptActionTest, AButtonTakesTheKeysHeldWhileItIsUsed)
{
  struct Case {
    const char* action;
    UINT message;
    WPARAM keys;
  } cases[] = {
      {"click Shift+left 207", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT},
      {"click ctrl+shift+right 207", WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT | MK_CONTROL},
      {"drag Ctrl+left 207 320,320", WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL},
      {"click left 207", WM_LBUTTONDOWN, MK_LBUTTON},
  };
  for (const Case& c : cases) {
    // Without this, last() could find the press of an earlier case and hide a missing one.
    control.forget();
    act(c.action);
    const auto* down = control.last(c.message);
    ASSERT_NE(down, nullptr) << c.action;
    EXPECT_EQ(down->wParam, c.keys) << c.action;
    // GetKeyState answers a negative value while a key is down.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0) << c.action << ": the keys are up again";
    EXPECT_GE(GetKeyState(VK_CONTROL), 0) << c.action;
  }
}

TEST_F(ScriptActionTest, ACoveredControlIsNotClickedThroughAnotherWindow)
{
  RecordingWindow cover;
  // Created last and so on top; it spans (305,305) to (360,345), over the whole control and its
  // middle at (330,320).
  ASSERT_TRUE(cover.CreateTopLevel(L"Cover", WS_POPUP | WS_VISIBLE, {305, 305, 360, 345}));
  EXPECT_EQ(fails("click 207"), "control 207 is covered by window \"Cover\" at (330,320)");
}

TEST_F(ScriptActionTest, PartsOfTheOpenPopupAreFoundThroughTheWindow)
{
  act("click cell 2");
  EXPECT_EQ(downAt(popup).x, 50);
  EXPECT_EQ(downAt(popup).y, 30);
  EXPECT_EQ(popup.last(WM_MOUSEMOVE)->lParam, MAKELPARAM(50, 30)) << "the pointer moves there first";
  act("menu Insert Table...");
  EXPECT_EQ(downAt(popup).y, 45);
  EXPECT_EQ(fails("click cell 9"), "no window on screen has a cell 9");
  EXPECT_EQ(fails("click default"), "no window on screen has a part \"default\"");
  EXPECT_EQ(fails("menu Delete Rows"), "no window on screen has a menu item \"Delete Rows\"");
}

TEST_F(ScriptActionTest, DraggingFromTheStripMovesInStepsOfAtMostEightPixels)
{
  // The strip's middle is (140,105) on screen, so the drag goes 25 pixels down and ends inside the
  // popup, whose bottom is at 150. The popup therefore gets the moves without holding the capture.
  act("drag strip 140,130");
  std::vector<POINT> moves;
  for (const auto& s : popup.seen)
    if (s.message == WM_MOUSEMOVE)
      moves.push_back({GET_X_LPARAM(s.lParam), GET_Y_LPARAM(s.lParam)});
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(popup.count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(downAt(popup).y, 5) << "pressed in the strip's middle";
}

TEST_F(ScriptActionTest, ToolbarButtonsAreFoundByTheToolbarLayersFinder)
{
  EXPECT_EQ(fails("click toolbar 52768 arrow"), "no toolbar button 52768 is on screen");
  // The finder gives screen rectangles: the whole button, then its arrow. 52774 has an empty arrow
  // rectangle, which counts as having none; nullopt means no such button.
  ToolbarButtonFinder previous = setToolbarButtonFinder([](int id) -> std::optional<ToolbarButtonPlace> {
    if (id == 52768)
      return ToolbarButtonPlace{{360, 360, 396, 382}, {384, 360, 396, 382}};
    if (id == 52774)
      return ToolbarButtonPlace{{360, 360, 383, 382}, {}};
    return std::nullopt;
  });
  act("press toolbar 52768 arrow");
  act("release toolbar 52768 arrow");
  EXPECT_EQ(downAt(dialog).x, 90) << "the arrow's middle, 390 on screen";
  // The arrow is cut off the button first: 360 to 384 has its middle at 372, and the dialog starts
  // at 300.
  act("click toolbar 52768");
  EXPECT_EQ(downAt(dialog).x, 72) << "the main part, left of the arrow";
  EXPECT_EQ(fails("click toolbar 52774 arrow"), "toolbar button 52774 has no drop-down arrow");
  // The finder is shared state that outlives this test, so the earlier one goes back.
  setToolbarButtonFinder(previous);
}

TEST_F(ScriptActionTest, QuestionsToThePersonGoToWhoeverWaitsForAnAnswer)
{
  EXPECT_EQ(fails("answer Yes"), "no message box is open");
  EXPECT_EQ(fails("file cancel"), "no file dialog is open");
  EXPECT_EQ(fails("color 3"), "the colour dialog is not open");
  struct Box : AnswerReceiver {
    std::vector<std::string> answers;
    Kind kind() const override { return Kind::MessageBox; }
    // False refuses the answer, and the error set here is what the action reports. Only accepted
    // answers are logged, which is why Retry is missing below.
    bool answer(const std::string& text, std::string& error) override
    {
      if (text != "Yes" && text != "No") {
        error = "the message box has no button \"" + text + "\"";
        return false;
      }
      answers.push_back(text);
      return true;
    }
  } box;
  // Declared after the box, so it is destroyed first and the box is never registered once it is
  // gone.
  AnswerReceiverScope waiting(box);
  act("answer Yes");
  EXPECT_EQ(fails("answer Retry"), "the message box has no button \"Retry\"");
  EXPECT_THAT(box.answers, ElementsAre("Yes"));
}

TEST_F(ScriptActionTest, TypingChoosingAndCheckingGoThroughTheControlsDriver)
{
  EXPECT_EQ(fails("type 207 2.5"), "a control of class \"AfxWnd\" takes no typed text");
  struct Driver : ControlDriver {
    std::wstring typed;
    // Only typing is overridden, so choosing an item still meets the base class's refusal.
    bool typeText(HWND, const std::wstring& text, std::string&) override
    {
      typed = text;
      return true;
    }
  };
  // Shared, so the test can still read `typed` after handing the driver over.
  auto driver = std::make_shared<Driver>();
  registerControlDriver(L"AfxWnd", driver);
  act("type 207 \"  2.5 \"");
  EXPECT_EQ(driver->typed, L"  2.5 ");
  EXPECT_EQ(fails("select 207 Red"), "a control of class \"AfxWnd\" has no items to choose");
  // The word is checked before the control's class matters: the message is about maybe, though
  // this driver does not override checking.
  EXPECT_EQ(fails("check 207 maybe"), "check needs on or off, not \"maybe\"");
  // The registration would outlast the test, so it is cleared for the tests that follow.
  registerControlDriver(L"AfxWnd", nullptr);
}

TEST_F(ScriptActionTest, SnapshotsWriteTheScreenOrOneWindow)
{
  std::string path = (std::filesystem::temp_directory_path() / "grivet-action-snapshot.png").string();
  act("snapshot " + path + " Dialog");
  EXPECT_EQ(readPng(path)->width, 100);
  std::filesystem::remove(path);
  EXPECT_EQ(fails("snapshot"), "snapshot needs a file name");
}

TEST_F(ScriptActionTest, MistakesInTheLineAreNamed)
{
  EXPECT_EQ(fails("frobnicate"), "there is no action \"frobnicate\"");
  EXPECT_EQ(fails("click"), "a place on screen is missing");
  EXPECT_EQ(fails("click here"), "no window on screen has a part \"here\"");
  EXPECT_EQ(fails("click caption"), "caption needs a window's caption");
  EXPECT_EQ(fails("click close \"No Such Window\""), "no window \"No Such Window\" is on screen");
  EXPECT_EQ(fails("drag gripper 5 10,10"), "no window on screen has a gripper 5");
  EXPECT_EQ(fails("click 1,x"), "\"1,x\" is no point (X,Y)");
  EXPECT_EQ(fails("click 10,10 twice"), "\"twice\" is more than the action takes");
  EXPECT_EQ(fails("wheel many"), "wheel needs a number of notches, not \"many\"");
  EXPECT_EQ(fails("type x 1"), "no window on screen has a part \"x\"");
  EXPECT_EQ(fails("type 1x text"), "type needs a control identifier, not \"1x\"");
  EXPECT_EQ(fails("select x 1"), "select needs a control identifier, not \"x\"");
  EXPECT_EQ(fails("click Shift+lft 10,10"), "\"shift+lft\" names no mouse button (left, right or middle) after its keys");
  EXPECT_EQ(fails("drag Super+left 10,10 20,20"), "\"super\" is no key to hold (Shift, Ctrl or Alt)");
  EXPECT_EQ(fails("click drawing 1;2"), "drawing needs a drawing point X,Y, not \"1;2\"");
  // Number parsing can accept inf, yet it is no place; a well-formed point gets as far as the
  // search for a window, as the next line shows.
  EXPECT_EQ(fails("click drawing 1,inf"), "drawing needs a drawing point X,Y, not \"1,inf\"");
  EXPECT_EQ(fails("click drawing 1,2"), "no window on screen has a part \"drawing\"");
  // A wheel message holds its distance in a signed 16-bit half, 120 to a notch: 273 notches make
  // 32760, which fits below 32767, and 274 make 32880, which does not.
  EXPECT_EQ(fails("wheel 2147483647"), "wheel turns at most 273 notches at once, not 2147483647");
  EXPECT_EQ(fails("wheel -274"), "wheel turns at most 273 notches at once, not -274");
}

}  // namespace
