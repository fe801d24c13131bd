// The system's mouse loops on a window's frame: dragging by the caption, the close box, sizing.

#include <gmock/gmock.h>

#include "TestWindows.h"
#include "support/WindowFixture.h"

namespace {

class SystemDragTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    ASSERT_TRUE(window.CreateTopLevel(L"Palette", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                      {100, 100, 300, 200}));
  }
  CRect where() const
  {
    CRect r;
    window.GetWindowRect(&r);
    return r;
  }
  RecordingWindow window;
};

TEST_F(SystemDragTest, TheWindowFollowsThePointerWhileTheCaptionIsHeld)
{
  CPoint during;
  person().act("move 170,140").then([&] { during = where().TopLeft(); }).act("move 230,160").act("release 230,160");
  act("press 150,110");  // the drag takes the person's next steps until the release
  EXPECT_EQ(during, CPoint(120, 130)) << "it follows while the button is down";
  EXPECT_EQ(where(), CRect(180, 150, 380, 250));
  EXPECT_EQ(person().remaining(), 0u);
  EXPECT_EQ(window.count(WM_ENTERSIZEMOVE), 1);
  EXPECT_EQ(window.count(WM_EXITSIZEMOVE), 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SystemDragTest, ADragActionMovesTheWindowBySteps)
{
  act("drag 150,110 150,190");
  EXPECT_EQ(where().TopLeft(), CPoint(100, 180));
  EXPECT_GE(window.count(WM_MOVING), 10) << "one step for every 8 pixels";
}

TEST_F(SystemDragTest, EscapePutsTheWindowBack)
{
  person().act("move 250,250").act("key Escape");
  act("press 150,110");
  EXPECT_EQ(where().TopLeft(), CPoint(100, 100));
  act("release 250,250");
}

TEST_F(SystemDragTest, ACaptionPressPostedByTheWindowItselfStartsTheDragUnderTheHeldButton)
{
  // As a torn-off palette does: it gets a press and asks the system to drag it.
  act("press 400,400");
  person().act("move 410,420").act("release 410,420");
  window.PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(400, 400));
  pump();
  EXPECT_EQ(where().TopLeft(), CPoint(110, 120));
}

TEST_F(SystemDragTest, WithTheButtonAlreadyUpThereIsNoDrag)
{
  window.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(150, 110));
  EXPECT_EQ(window.count(WM_ENTERSIZEMOVE), 0);
}

TEST_F(SystemDragTest, TheCloseBoxClosesOnlyWhenReleasedOverIt)
{
  CRect r = where();
  CPoint closeBox(r.right - 3 - 8, r.top + 3 + 8);
  EXPECT_EQ(window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(closeBox.x, closeBox.y)), HTCLOSE);
  person().act("release 150,150");
  act("press " + std::to_string(closeBox.x) + "," + std::to_string(closeBox.y));
  EXPECT_TRUE(IsWindow(window.m_hWnd)) << "released away from the box";
  act("click " + std::to_string(closeBox.x) + "," + std::to_string(closeBox.y));
  EXPECT_EQ(window.count(WM_CLOSE), 1);
  EXPECT_FALSE(IsWindow(window.m_hWnd));
}

TEST_F(SystemDragTest, AThickFrameSizesTheWindow)
{
  RecordingWindow sizable;
  ASSERT_TRUE(sizable.CreateTopLevel(L"Sizable", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 250, 500, 400}));
  EXPECT_EQ(sizable.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(499, 300)), HTRIGHT);
  act("drag 499,300 539,300");
  CRect r;
  sizable.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(300, 250, 540, 400));
}

}  // namespace
