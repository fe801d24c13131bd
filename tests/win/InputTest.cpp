// Input as the person gives it: routing by hit testing and capture, activation and focus on a
// click, keys to the focus, the wheel, double clicks, transparent hit areas and leaving.

#include <gmock/gmock.h>

#include "TestWindows.h"
#include "support/WindowFixture.h"
#include "win/Automation.h"
#include "win/Input.h"

using ::testing::ElementsAre;

namespace {

// Plays written actions such as "click 150,160" in screen coordinates and checks which of three
// recording windows got which messages. SetUp lays front over the middle of back, puts child
// inside back near its top left corner, and then forgets what creation sent, so that counts start
// at zero. Showing front last leaves it on top and active, which the tests on activation and hit
// testing build on.
class InputTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    ASSERT_TRUE(back.CreateTopLevel(L"Back", WS_POPUP | WS_VISIBLE, {0, 0, 300, 300}));
    ASSERT_TRUE(front.CreateTopLevel(L"Front", WS_POPUP | WS_VISIBLE, {100, 100, 200, 200}));
    ASSERT_TRUE(child.CreateChild(&back, 9, {10, 10, 60, 60}));
    back.forget();
    front.forget();
    child.forget();
  }
  static POINT pointOf(const RecordingWindow::Seen* s)
  {
    // These macros keep the sign of each half, which points left of or above the window need.
    return {GET_X_LPARAM(s->lParam), GET_Y_LPARAM(s->lParam)};
  }
  RecordingWindow back, front, child;
};

TEST_F(InputTest, APressGoesToTheWindowUnderThePointerInItsClientCoordinates)
{
  // Front begins at 100,100, so the point becomes 50,60 in its client area.
  act("click 150,160");
  ASSERT_EQ(front.count(WM_LBUTTONDOWN), 1);
  POINT p = pointOf(front.last(WM_LBUTTONDOWN));
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 60);
  EXPECT_TRUE(front.last(WM_LBUTTONDOWN)->wParam & MK_LBUTTON);
  // The flags tell the state after the event, so the button is already gone from them on release.
  EXPECT_FALSE(front.last(WM_LBUTTONUP)->wParam & MK_LBUTTON);
  act("click 30,40");
  EXPECT_EQ(child.count(WM_LBUTTONDOWN), 1) << "the deepest window under the point";
  EXPECT_EQ(back.count(WM_LBUTTONDOWN), 0);
}

TEST_F(InputTest, TheCaptureTakesEveryMouseMessageAndAPressOutsideReachesIt)
{
  front.SetCapture();
  // Over back and outside front, yet sent to front: 5 - 100 gives -95 in both directions.
  act("press 5,5");
  act("release 250,250");
  ASSERT_EQ(front.count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(back.count(WM_LBUTTONDOWN), 0);
  POINT p = pointOf(front.last(WM_LBUTTONDOWN));
  EXPECT_EQ(p.x, -95) << "client coordinates, outside the window";
  EXPECT_EQ(p.y, -95);
  EXPECT_EQ(front.count(WM_LBUTTONUP), 1);
  ReleaseCapture();
  EXPECT_EQ(front.count(WM_CAPTURECHANGED), 1);
  // No window takes the capture over, so the message names none.
  EXPECT_EQ(front.last(WM_CAPTURECHANGED)->lParam, 0);
}

TEST_F(InputTest, TakingTheCaptureTellsThePreviousHolder)
{
  front.SetCapture();
  // Returns the previous holder as its object, not as a handle.
  EXPECT_EQ(back.SetCapture(), &front);
  ASSERT_EQ(front.count(WM_CAPTURECHANGED), 1);
  EXPECT_EQ(reinterpret_cast<HWND>(front.last(WM_CAPTURECHANGED)->lParam), back.m_hWnd);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, DestroyingTheCapturingWindowReleasesTheCapture)
{
  RecordingWindow popup;
  ASSERT_TRUE(popup.CreateTopLevel(L"Popup", WS_POPUP | WS_VISIBLE, {10, 10, 20, 20}));
  popup.SetCapture();
  popup.DestroyWindow();
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, AClickActivatesItsWindowAndTheActiveWindowTakesTheFocus)
{
  EXPECT_EQ(GetActiveWindow(), front.m_hWnd) << "the last window shown";
  // Right of front and clear of child, so only back lies under the point.
  act("click 250,20");
  EXPECT_EQ(GetActiveWindow(), back.m_hWnd);
  EXPECT_EQ(GetFocus(), back.m_hWnd);
  ASSERT_NE(back.last(WM_ACTIVATE), nullptr);
  EXPECT_EQ(LOWORD(back.last(WM_ACTIVATE)->wParam), WA_CLICKACTIVE);
  EXPECT_EQ(LOWORD(front.last(WM_ACTIVATE)->wParam), WA_INACTIVE);
  EXPECT_EQ(GetTopWindow(nullptr), back.m_hWnd) << "brought to the top";
  // Activation and focus are finished before the press arrives, so a press handler already finds
  // its window active.
  EXPECT_THAT(back.sequence({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN}),
              ElementsAre(WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN));
}

TEST_F(InputTest, FocusMovesWithKillAndSetMessagesNamingEachOther)
{
  child.SetFocus();
  // Drops the messages of the first focus change, so that the counts below belong to the second
  // one alone.
  front.forget();
  child.forget();
  back.SetFocus();
  ASSERT_EQ(child.count(WM_KILLFOCUS), 1);
  EXPECT_EQ(reinterpret_cast<HWND>(child.last(WM_KILLFOCUS)->wParam), back.m_hWnd);
  EXPECT_EQ(reinterpret_cast<HWND>(back.last(WM_SETFOCUS)->wParam), child.m_hWnd);
  HWND focused = GetFocus();
  child.DestroyWindow();
  EXPECT_EQ(GetFocus(), focused) << "destroying another window leaves the focus";
}

TEST_F(InputTest, KeysGoToTheFocusAndTypeCharacters)
{
  child.SetFocus();
  // Shift is a key of its own and encloses the A: two presses, one character, two releases. Enter
  // then adds a press, a character and a release.
  act("key Shift+A");
  act("key Enter");
  EXPECT_THAT(child.sequence({WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              ElementsAre(WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYUP, WM_KEYDOWN, WM_CHAR, WM_KEYUP));
  std::vector<WPARAM> typed;
  for (const auto& s : child.seen)
    if (s.message == WM_CHAR)
      typed.push_back(s.wParam);
  EXPECT_THAT(typed, ElementsAre(WPARAM{'A'}, WPARAM{'\r'}));
  // Called directly to look at the failed result and its text.
  automation::Result wrong = automation::perform("key Hyper");
  EXPECT_FALSE(wrong);
  EXPECT_EQ(wrong.error, "there is no key \"Hyper\"");
}

TEST_F(InputTest, TheWheelGoesToTheFocusAndOnToItsParentWhenLeftAlone)
{
  child.SetFocus();
  // Two notches of 120 each towards the user give -240. The point lies over front, which must get
  // nothing.
  act("wheel -2 150,150");
  ASSERT_EQ(child.count(WM_MOUSEWHEEL), 1);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(child.last(WM_MOUSEWHEEL)->wParam), -240);
  EXPECT_EQ(back.count(WM_MOUSEWHEEL), 1) << "the default processing passes it up";
  EXPECT_EQ(front.count(WM_MOUSEWHEEL), 0) << "not the window under the pointer";
}

TEST_F(InputTest, DoubleClicksNeedTheClassToAskForThem)
{
  // The second press arrives as the double click message instead of a further button down, so
  // there is one of each.
  act("dblclick middle 150,150");
  EXPECT_EQ(front.count(WM_MBUTTONDBLCLK), 1) << "the framework's default class asks for them";
  EXPECT_EQ(front.count(WM_MBUTTONDOWN), 1);
  WNDCLASSW wc;
  // The class does not set CS_DBLCLKS, so both presses of the pair arrive as plain button downs.
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"NoDoubleClicks";
  RegisterClassW(&wc);
  RecordingWindow plain;
  ASSERT_TRUE(plain.CreateEx(0, L"NoDoubleClicks", L"", WS_POPUP | WS_VISIBLE, 400, 400, 50, 50, nullptr, nullptr));
  act("dblclick 410,410");
  EXPECT_EQ(plain.count(WM_LBUTTONDBLCLK), 0);
  EXPECT_EQ(plain.count(WM_LBUTTONDOWN), 2);
  // The window goes first, because a class cannot be unregistered while a window of it exists.
  plain.DestroyWindow();
  UnregisterClassW(L"NoDoubleClicks", nullptr);
}

TEST_F(InputTest, ATransparentHitAreaPassesTheClickToTheWindowBelow)
{
  // HTTRANSPARENT sends the hit test on to the window underneath, here the parent. The return
  // value singles out WM_NCHITTEST, so the answer is meant for that message alone.
  child.answer = [](UINT m, WPARAM, LPARAM, LRESULT& r) {
    r = HTTRANSPARENT;
    return m == WM_NCHITTEST;
  };
  act("click 30,30");
  EXPECT_EQ(child.count(WM_LBUTTONDOWN), 0);
  EXPECT_EQ(back.count(WM_LBUTTONDOWN), 1);
}

TEST_F(InputTest, ADisabledWindowBehindNothingDropsTheClick)
{
  front.EnableWindow(FALSE);
  // The point lies in both front and back, so a click that fell through would be counted by back.
  act("click 150,150");
  EXPECT_EQ(front.count(WM_LBUTTONDOWN), 0);
  EXPECT_EQ(back.count(WM_LBUTTONDOWN), 0) << "the click is not passed to the window behind";
}

TEST_F(InputTest, LeavingATrackedWindowPostsMouseLeave)
{
  // The pointer has to be inside front before tracking starts; otherwise the leave message would
  // be due at once.
  act("move 150,150");
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = front.m_hWnd;
  TrackMouseEvent(&track);
  act("move 160,160");
  EXPECT_EQ(front.count(WM_MOUSELEAVE), 0);
  // Front ends at 200, so this is the first move that leaves it.
  act("move 250,250");
  EXPECT_EQ(front.count(WM_MOUSELEAVE), 1);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 250);
}

TEST_F(InputTest, ButtonAndKeyStatesFollowTheInput)
{
  act("press right 250,250");
  // The high bit says that the button is down; the low bit is only the toggle state.
  EXPECT_TRUE(GetKeyState(VK_RBUTTON) & 0x8000);
  act("release right 250,250");
  EXPECT_FALSE(GetKeyState(VK_RBUTTON) & 0x8000);
  EXPECT_EQ(back.count(WM_RBUTTONDOWN), 1);
}

}  // namespace
