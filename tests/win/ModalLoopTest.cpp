// Modal loops: a popup that runs one until a click or a key ends it, taking the person's steps;
// the person running out; nested loops and what happens after one ends.

#include <gmock/gmock.h>

#include "TestWindows.h"
#include "support/WindowFixture.h"
#include "win/ModalLoop.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A popup in the manner of the palettes: it holds the capture while open, a release over it
// ends it with OK, a press outside or Escape with Cancel.
class PickPopup : public CWnd {
 public:
  std::vector<std::string> log;

  int Run(const RECT& r)
  {
    CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
             nullptr);
    SetCapture();
    int result = RunModalLoop();
    DestroyWindow();
    return result;
  }

 protected:
  const MessageMap* GetMessageMap() const override
  {
    static const MessageMap map(CWnd::GetMessageMap(), {
        on<WM_LBUTTONDOWN>(&PickPopup::OnLButtonDown),
        on<WM_LBUTTONUP>(&PickPopup::OnLButtonUp),
        on<WM_KEYDOWN>(&PickPopup::OnKeyDown),
    });
    return &map;
  }
  bool inside(CPoint p) const
  {
    CRect r;
    GetClientRect(&r);
    return r.PtInRect(p) != FALSE;
  }
  void OnLButtonDown(UINT, CPoint p)
  {
    log.push_back(inside(p) ? "press inside" : "press outside");
    if (!inside(p))
      finish(IDCANCEL);
  }
  void OnLButtonUp(UINT, CPoint p)
  {
    log.push_back("release");
    if (inside(p))
      finish(IDOK);
  }
  void OnKeyDown(UINT key, UINT, UINT)
  {
    if (key == VK_ESCAPE)
      finish(IDCANCEL);
  }
  void finish(int result)
  {
    ReleaseCapture();
    EndModalLoop(result);
  }
};

class ModalLoopTest : public WindowTest {};

TEST_F(ModalLoopTest, AClickOnThePopupEndsItWithOk)
{
  PickPopup popup;
  person().act("click 120,120");
  EXPECT_EQ(popup.Run({100, 100, 200, 200}), IDOK);
  EXPECT_THAT(popup.log, ElementsAre("press inside", "release"));
  EXPECT_EQ(person().remaining(), 0u);
}

TEST_F(ModalLoopTest, EscapeEndsItWithCancel)
{
  PickPopup popup;
  person().act("key Escape");
  EXPECT_EQ(popup.Run({100, 100, 200, 200}), IDCANCEL);
}

TEST_F(ModalLoopTest, APressOutsideReachesThePopupThroughItsCapture)
{
  PickPopup popup;
  person().act("press 10,10").act("release 10,10");
  EXPECT_EQ(popup.Run({100, 100, 200, 200}), IDCANCEL);
  EXPECT_THAT(popup.log, ElementsAre("press outside"));
  pump();  // the release comes after the popup is gone
}

TEST_F(ModalLoopTest, TestStepsLookAtTheScreenWhileTheLoopWaits)
{
  PickPopup popup;
  bool seenOpen = false;
  person().then([&] { seenOpen = IsWindowVisible(popup.m_hWnd) && GetCapture() == popup.m_hWnd; }).act("key Escape");
  popup.Run({100, 100, 200, 200});
  EXPECT_TRUE(seenOpen);
}

TEST_F(ModalLoopTest, APersonWithNothingMoreToDoFailsNamingTheWaitingWindowAndTheLoopCancels)
{
  RecordingWindow palette;
  ASSERT_TRUE(palette.CreateTopLevel(L"Font Color", WS_POPUP | WS_VISIBLE, {10, 10, 50, 50}));
  palette.SetCapture();
  EXPECT_EQ(palette.RunModalLoop(), IDCANCEL);
  EXPECT_EQ(GetCapture(), nullptr) << "the waiting window let go of the capture";
  EXPECT_THAT(takeFailures(), ElementsAre("the script ended while window \"Font Color\" waited"));
  EXPECT_THAT(output(), HasSubstr("*** the script ended while window \"Font Color\" waited"));
}

TEST_F(ModalLoopTest, AnUntitledPopupIsNamedByItsClass)
{
  PickPopup popup;
  EXPECT_EQ(popup.Run({0, 0, 10, 10}), IDCANCEL);
  EXPECT_THAT(takeFailures(), ElementsAre("the script ended while untitled window of class \"AfxWnd\" waited"));
}

TEST_F(ModalLoopTest, ATypedLineWhileAWindowWaitsIsAMistakeOfTheScript)
{
  PickPopup popup;
  person().type("LINE");
  EXPECT_EQ(popup.Run({0, 0, 10, 10}), IDCANCEL);
  std::vector<std::string> failures = takeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THAT(failures[0], HasSubstr("the line \"LINE\" was typed while"));
}

TEST_F(ModalLoopTest, AFailingActionEndsTheLoopWithoutAnotherFailure)
{
  PickPopup popup;
  person().act("click 9999").act("key Escape");
  EXPECT_EQ(popup.Run({0, 0, 10, 10}), IDCANCEL);
  std::vector<std::string> failures = takeFailures();
  ASSERT_EQ(failures.size(), 1u) << "a script stops at its first failing line";
  EXPECT_THAT(failures[0], HasSubstr("no control 9999 is on screen"));
}

TEST_F(ModalLoopTest, InputLeftWhenANestedLoopEndsWaitsForTheCodeAfterIt)
{
  // The inner loop ends at the first press; the rest of the click reaches whoever comes next,
  // after the code that follows the inner loop, as it would in time.
  std::vector<std::string> order;
  RecordingWindow outer;
  ASSERT_TRUE(outer.CreateTopLevel(L"Outer", WS_POPUP | WS_VISIBLE, {300, 300, 400, 400}));
  outer.answer = [&](UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m == WM_LBUTTONUP)
      order.push_back("outer release");
    return false;
  };
  person()
      .then([&] {
        PickPopup inner;
        inner.Run({0, 0, 50, 50});
        order.push_back("after the inner loop");
      })
      .act("drag 100,100 320,320")
      .then([&] { outer.EndModalLoop(IDOK); });
  EXPECT_EQ(outer.RunModalLoop(), IDOK);
  EXPECT_THAT(order, ElementsAre("after the inner loop", "outer release"));
}

}  // namespace

namespace {

std::vector<UINT> g_filtered;
// Takes F10 (as a module's key that works anywhere), lets everything else through.
bool takeF10(MSG* msg)
{
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
    return false;
  g_filtered.push_back(static_cast<UINT>(msg->wParam));
  return msg->wParam == VK_F10;
}

}  // namespace

TEST_F(ModalLoopTest, AMessageFilterSeesKeysBeforeTheWindowsAndTakesWhatItAnswers)
{
  g_filtered.clear();
  ASSERT_TRUE(addMessageFilter(takeF10));
  EXPECT_FALSE(addMessageFilter(takeF10)) << "once only";
  PickPopup popup;
  person().act("key F10").act("key Escape");
  EXPECT_EQ(popup.Run({100, 100, 200, 200}), IDCANCEL) << "Escape went on to the popup";
  EXPECT_THAT(g_filtered, ElementsAre(VK_F10, VK_ESCAPE));
  EXPECT_TRUE(removeMessageFilter(takeF10));
  EXPECT_FALSE(removeMessageFilter(takeF10));

  g_filtered.clear();
  person().act("key Escape");
  EXPECT_EQ(popup.Run({100, 100, 200, 200}), IDCANCEL);
  EXPECT_TRUE(g_filtered.empty()) << "a removed filter hears nothing";
}
