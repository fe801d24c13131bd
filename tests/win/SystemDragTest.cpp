// The system's mouse loops on a window's frame: dragging by the caption, the close box, sizing.

#include <gmock/gmock.h>

#include <cstdlib>

#include "TestWindows.h"
#include "support/WindowFixture.h"
#include "win/AutomationTargets.h"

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

namespace {

// A drop-down popup with a caption strip: a press in the strip and a move of more than 10 pixels
// tear it off (it ends with Cancel and says so).
class StripPopup : public CWnd, public AutomationPartSource {
 public:
  bool tornOff = false;

  void Run(const RECT& r)
  {
    CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
             nullptr);
    SetCapture();
    RunModalLoop();
    DestroyWindow();
  }

 protected:
  const MessageMap* GetMessageMap() const override
  {
    static const MessageMap map(CWnd::GetMessageMap(), {
        on<WM_LBUTTONDOWN>(&StripPopup::OnLButtonDown),
        on<WM_MOUSEMOVE>(&StripPopup::OnMouseMove),
    });
    return &map;
  }
  BOOL GetAutomationPart(const AutomationPart& part, RECT& rect) const override
  {
    if (part.kind != "strip")
      return FALSE;
    rect = CRect(0, 0, 60, 10);
    return TRUE;
  }
  void OnLButtonDown(UINT, CPoint point)
  {
    m_pressed = point.y < 10;
    m_pressPoint = point;
  }
  void OnMouseMove(UINT, CPoint point)
  {
    if (m_pressed && (std::abs(point.x - m_pressPoint.x) > 10 || std::abs(point.y - m_pressPoint.y) > 10)) {
      tornOff = true;
      ReleaseCapture();
      EndModalLoop(IDCANCEL);
    }
  }

 private:
  bool m_pressed = false;
  CPoint m_pressPoint;
};

// The floating palette: a press in its caption strip asks the system to drag it.
class FloatingPalette : public RecordingWindow {
 protected:
  const MessageMap* GetMessageMap() const override
  {
    static const MessageMap map(CWnd::GetMessageMap(), {on<WM_LBUTTONDOWN>(&FloatingPalette::OnLButtonDown)});
    return &map;
  }
  void OnLButtonDown(UINT, CPoint point)
  {
    ClientToScreen(&point);
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
  }
};

TEST_F(SystemDragTest, ATornOffPaletteFollowsThePointerInTheSameDrag)
{
  StripPopup popup;
  person().act("drag strip 400,300");
  popup.Run({100, 100, 160, 160});
  ASSERT_TRUE(popup.tornOff);
  // What the caller does after the popup is torn off: show the palette centred under the
  // pointer and press in its strip while the person still holds the button.
  FloatingPalette palette;
  ASSERT_TRUE(palette.CreateTopLevel(L"Border", WS_POPUP | WS_DLGFRAME, {0, 0, 126, 70}));
  palette.ShowWindow(SW_SHOW);
  POINT cursor;
  GetCursorPos(&cursor);
  palette.SetWindowPos(nullptr, cursor.x - 63, cursor.y - 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  palette.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(63, 3));
  pump();  // the rest of the drag goes to the system's drag of the palette
  CRect r;
  palette.GetWindowRect(&r);
  EXPECT_EQ(r.TopLeft(), CPoint(400 - 63, 300 - 6));
  EXPECT_EQ(palette.count(WM_EXITSIZEMOVE), 1);
}

}  // namespace
