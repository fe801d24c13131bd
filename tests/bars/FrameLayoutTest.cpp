// A frame's layout: its own bars on the outer edges, dock bars top and bottom across the whole
// width, left and right in the height that is left, the view in the rest; docking rules; bars
// side by side and in rows; notification handlers that decline.

#include <gtest/gtest.h>

#include "afx/WindowFramework.h"
#include "support/WindowFixture.h"

namespace {

// A bar of a fixed size, as small as a toolbar with a few buttons.
class CBlockBar : public CControlBar {
 public:
  // along is the length in the direction of the docking side and across is the thickness, so one
  // pair describes the bar both lying and upright.
  CBlockBar(int along, int across) : m_along(along), m_across(across) {}
  BOOL Create(CWnd* parent, UINT id, DWORD dockStyle)
  {
    // The empty rectangle is only a start. The size comes from CalcFixedLayout when the frame lays
    // the bar out.
    if (!CreateBarWindow(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), parent, id))
      return FALSE;
    // dockStyle is the set of sides the bar accepts. DockControlBar leaves the bar undocked when
    // asked for a side outside it.
    EnableDocking(dockStyle);
    return TRUE;
  }
  // A bar made with (60, 20) reports 60 by 20 on the top or bottom and 20 by 60 on the left or
  // right.
  CSize CalcFixedLayout(BOOL, BOOL horz) override { return horz ? CSize(m_along, m_across) : CSize(m_across, m_along); }

 private:
  int m_along, m_across;
};

class FrameLayout : public WindowTest {
 protected:
  // Builds the frame from the outside in: status bar, docking on all four sides, then the view.
  // The view's 1 by 1 rectangle does not matter, because the layout finds it by the id
  // AFX_IDW_PANE_FIRST and gives it the remaining room.
  void SetUp() override
  {
    WindowTest::SetUp();
    ASSERT_TRUE(m_frame.CreateEx(0, nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                 nullptr));
    ASSERT_TRUE(m_status.Create(&m_frame));
    m_frame.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(m_view.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &m_frame,
                                AFX_IDW_PANE_FIRST));
  }
  void TearDown() override
  {
    m_frame.DestroyWindow();
    WindowTest::TearDown();
  }
  // Converts a window's screen rectangle to the frame's client coordinates, so it can be compared
  // with client() and with the rectangles of other children at any nesting depth.
  CRect inFrame(const CWnd& wnd) const
  {
    CRect r;
    wnd.GetWindowRect(&r);
    m_frame.ScreenToClient(&r);
    return r;
  }
  CRect client() const
  {
    CRect r;
    m_frame.GetClientRect(&r);
    return r;
  }

  CFrameWnd m_frame;
  CStatusBar m_status;
  CWnd m_view;
};

TEST_F(FrameLayout, BarsTakeTheSidesInOrderAndTheViewGetsTheRest)
{
  CBlockBar top(60, 20), bottom(60, 24), left(40, 16), right(40, 18);
  ASSERT_TRUE(top.Create(&m_frame, 1, CBRS_ALIGN_ANY));
  ASSERT_TRUE(bottom.Create(&m_frame, 2, CBRS_ALIGN_ANY));
  ASSERT_TRUE(left.Create(&m_frame, 3, CBRS_ALIGN_ANY));
  ASSERT_TRUE(right.Create(&m_frame, 4, CBRS_ALIGN_ANY));
  m_frame.DockControlBar(&top, AFX_IDW_DOCKBAR_TOP);
  m_frame.DockControlBar(&bottom, AFX_IDW_DOCKBAR_BOTTOM);
  m_frame.DockControlBar(&left, AFX_IDW_DOCKBAR_LEFT);
  m_frame.DockControlBar(&right, AFX_IDW_DOCKBAR_RIGHT);

  CRect c = client(), status = inFrame(m_status);
  CRect topDock = inFrame(*m_frame.GetDockBar(AFX_IDW_DOCKBAR_TOP));
  CRect bottomDock = inFrame(*m_frame.GetDockBar(AFX_IDW_DOCKBAR_BOTTOM));
  CRect leftDock = inFrame(*m_frame.GetDockBar(AFX_IDW_DOCKBAR_LEFT));
  CRect rightDock = inFrame(*m_frame.GetDockBar(AFX_IDW_DOCKBAR_RIGHT));
  EXPECT_EQ(status.bottom, c.bottom);
  EXPECT_EQ(status.Width(), c.Width());
  EXPECT_EQ(topDock, CRect(0, 0, c.right, 24)) << "the bar's 20 and a margin of 2 on each side";
  // The thickness is 24 plus the two margins of 2, which makes 28, measured upwards from the
  // status bar.
  EXPECT_EQ(bottomDock, CRect(0, status.top - 28, c.right, status.top));
  // The side docks start below the top one at 24 and end where the bottom one begins. The widths
  // are 16 + 4 = 20 here and 18 + 4 = 22 on the right.
  EXPECT_EQ(leftDock, CRect(0, 24, 20, bottomDock.top));
  EXPECT_EQ(rightDock, CRect(c.right - 22, 24, c.right, bottomDock.top));
  EXPECT_EQ(inFrame(m_view), CRect(20, 24, c.right - 22, bottomDock.top));
  for (CBlockBar* bar : {&top, &bottom, &left, &right}) {
    // All four bars were created with CBRS_ALIGN_TOP, so for three of them docking must have
    // rewritten the alignment bits.
    EXPECT_EQ(bar->GetBarStyle() & CBRS_ALIGN_ANY, bar->GetDockBar()->Side());
    EXPECT_FALSE(bar->IsFloating());
  }
  EXPECT_EQ(m_frame.GetControlBar(3), &left);
  EXPECT_EQ(m_frame.GetControlBar(AFX_IDW_STATUS_BAR), &m_status);

  // A hidden bar gives its room back, at once or once waiting messages are handled; a destroyed
  // one is forgotten.
  m_frame.ShowControlBar(&top, FALSE, TRUE);
  EXPECT_FALSE(top.IsWindowVisible());
  EXPECT_EQ(inFrame(m_view).top, 24) << "the layout waits";
  // The last argument of ShowControlBar was TRUE, which delays the layout. Handling the waiting
  // messages performs it, and the view moves up from 24 to 0.
  pump();
  EXPECT_EQ(inFrame(m_view).top, 0);
  m_frame.ShowControlBar(&top, TRUE, FALSE);
  EXPECT_EQ(inFrame(m_view).top, 24);
  m_frame.ShowControlBar(&top, FALSE, FALSE);
  EXPECT_EQ(inFrame(m_view).top, 0);
  left.DestroyWindow();
  // The layout is redone explicitly after the destruction, so the view's left edge goes from 20
  // back to 0.
  m_frame.RecalcLayout();
  EXPECT_EQ(m_frame.GetControlBar(3), nullptr);
  EXPECT_EQ(inFrame(m_view).left, 0);
}

TEST_F(FrameLayout, BarsDockOnlyWhereTheyMayAndTheFirstAllowedSideIsTaken)
{
  CBlockBar bar(60, 20);
  ASSERT_TRUE(bar.Create(&m_frame, 1, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
  m_frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  EXPECT_EQ(bar.GetDockBar(), nullptr) << "the top is not among the bar's sides";
  // Without a dock bar id the frame picks the side itself. Both left and right are allowed here,
  // and left is tried first.
  m_frame.DockControlBar(&bar);
  ASSERT_NE(bar.GetDockBar(), nullptr);
  EXPECT_EQ(bar.GetDockBar()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(inFrame(bar).Size(), CSize(20, 60)) << "docked on a side, the bar stands upright";

  // The alignment given here decides how the floating bar lies: it stood 20 by 60 on the left and
  // now measures 60 by 20.
  m_frame.FloatControlBar(&bar, CPoint(200, 150), CBRS_ALIGN_TOP);
  EXPECT_TRUE(bar.IsFloating());
  EXPECT_EQ(bar.GetDockBar(), nullptr);
  CRect floating;
  // While the bar floats, its parent frame is the small floating frame and not m_frame.
  bar.GetParentFrame()->GetWindowRect(&floating);
  EXPECT_EQ(floating.TopLeft(), CPoint(200, 150));
  CRect barClient;
  bar.GetParentFrame()->GetClientRect(&barClient);
  EXPECT_EQ(barClient.Size(), CSize(60, 20));
  EXPECT_EQ(m_frame.GetControlBar(1), &bar) << "floating bars are still the frame's";
  EXPECT_EQ(inFrame(m_view).left, 0);
}

TEST_F(FrameLayout, AHiddenFloatingBarDocksHiddenAndItsFloatingFrameGoes)
{
  CBlockBar bar(60, 20);
  ASSERT_TRUE(bar.Create(&m_frame, 1, CBRS_ALIGN_ANY));
  m_frame.FloatControlBar(&bar, CPoint(120, 120), CBRS_ALIGN_TOP);
  // The window handle is kept instead of the frame object, because the object may be gone by the
  // time IsWindow is asked about it.
  HWND floating = bar.GetParentFrame()->GetSafeHwnd();
  m_frame.ShowControlBar(&bar, FALSE, FALSE);
  EXPECT_FALSE(::IsWindowVisible(floating));
  m_frame.FloatControlBar(&bar, CPoint(150, 140), CBRS_ALIGN_TOP);
  EXPECT_EQ(bar.GetParentFrame()->GetSafeHwnd(), floating) << "floating again moves the same frame";
  EXPECT_FALSE(::IsWindowVisible(floating)) << "and keeps it hidden";

  m_frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  // The floating frame is checked only after waiting messages are handled, since its window need
  // not vanish within the docking call.
  pump();
  EXPECT_FALSE(::IsWindow(floating));
  EXPECT_FALSE(bar.IsVisible());
  EXPECT_EQ(inFrame(m_view).top, 0);
  m_frame.ShowControlBar(&bar, TRUE, FALSE);
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_EQ(inFrame(m_view).top, 24);
}

TEST_F(FrameLayout, BarsOnOneSideLieByTheirPlacesAndWrapWhenTheSideIsFull)
{
  // The client area is less than 400 wide, so two bars of 150 fit on a row only if they start near
  // its left edge.
  CBlockBar first(150, 20), second(150, 20), third(150, 20);
  for (auto [bar, id] : {std::pair{&first, 1u}, {&second, 2u}, {&third, 3u}})
    ASSERT_TRUE(bar->Create(&m_frame, id, CBRS_ALIGN_TOP));
  CRect topDock;
  m_frame.GetDockBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&topDock);
  // Places are given in screen coordinates. This one begins 200 to the right of the dock bar's own
  // left edge.
  CRect at(topDock.left + 200, topDock.top, topDock.left + 350, topDock.top + 20);
  m_frame.DockControlBar(&second, AFX_IDW_DOCKBAR_TOP, &at);
  // Docked without a rectangle, so it has no wish for a place. The second bar ends at 350, which
  // leaves under 50 for this one's 150, and it wraps to the next row.
  m_frame.DockControlBar(&first, AFX_IDW_DOCKBAR_TOP);
  // Placed at 200, the second bar stays ahead of one placed nowhere.
  CRect r1 = inFrame(first), r2 = inFrame(second);
  EXPECT_EQ(r2.left, 200);
  EXPECT_EQ(r1.top, r2.bottom) << "no room after the second bar on its row";
  // topDock was measured while the dock bar was still empty, but its left edge has not moved, so
  // it means the start of the row.
  m_frame.DockControlBar(&third, AFX_IDW_DOCKBAR_TOP, &topDock);
  EXPECT_EQ(inFrame(third).TopLeft(), CPoint(2, 2)) << "placed at the start, it comes first";
  EXPECT_EQ(inFrame(m_view).top, inFrame(*m_frame.GetDockBar(AFX_IDW_DOCKBAR_TOP)).bottom);
}

// Two levels of handlers for one notification: the derived one answers only some.
class CBaseTarget : public CWnd {
 public:
  int baseCalls = 0;

 protected:
  const MessageMap* GetMessageMap() const override
  {
    // The map is built once and names its parent map, which is searched after it. This entry
    // answers for id 7 alone.
    static const MessageMap map(CWnd::GetMessageMap(), {onNotify(TTN_GETDISPINFOW, 7, &CBaseTarget::OnTip)});
    return &map;
  }
  void OnTip(NMHDR*, LRESULT*) { ++baseCalls; }
};

class CDerivedTarget : public CBaseTarget {
 public:
  bool answer = false;
  int derivedCalls = 0;

 protected:
  const MessageMap* GetMessageMap() const override
  {
    // The derived map is searched first and covers all ids up to 0xFFFF, so it sees the
    // notification for id 7 before the base entry does.
    static const MessageMap map(CBaseTarget::GetMessageMap(),
                                {onNotifyEx(TTN_GETDISPINFOW, 0, 0xFFFF, &CDerivedTarget::OnTipEx)});
    return &map;
  }
  BOOL OnTipEx(UINT, NMHDR*, LRESULT*)
  {
    ++derivedCalls;
    // FALSE sends the search on to the base map and TRUE ends it. The plain OnTip handler returns
    // nothing and counts as having handled the message.
    return answer;
  }
};

TEST_F(FrameLayout, ANotificationHandlerThatDeclinesLeavesItToTheNext)
{
  CDerivedTarget target;
  ASSERT_TRUE(target.CreateEx(0, nullptr, L"", WS_CHILD, CRect(0, 0, 1, 1), &m_frame, 9));
  NMTTDISPINFOW info;
  info.hdr = {nullptr, 7, TTN_GETDISPINFOW};
  target.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(target.derivedCalls, 1);
  EXPECT_EQ(target.baseCalls, 1);
  // Now the derived handler claims the message: its count rises to 2 while the base count stays at
  // 1.
  target.answer = true;
  target.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(target.derivedCalls, 2);
  EXPECT_EQ(target.baseCalls, 1);
  target.DestroyWindow();
}

}  // namespace

namespace {

TEST_F(FrameLayout, AToolbarsSeparatorTakesTheWidthGivenAndOnASideItsButtonsStandInAColumn)
{
  CToolBar bar;
  ASSERT_TRUE(bar.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER,
                           CRect(0, 0, 0, 0), 500));
  // An id of 0 makes a separator that still takes up an index, so 13 is at index 3.
  const UINT ids[] = {11, 12, 0, 13};
  ASSERT_TRUE(bar.SetButtons(ids, 4));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  m_frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  CRect first;
  bar.GetItemRect(0, &first);
  EXPECT_EQ(first.Size(), CSize(23, 22));
  int narrow = inFrame(bar).Width();

  // For a separator the last argument is its width in pixels, while for a button it is the image
  // index. GetButtonInfo below hands the same 100 back through image.
  bar.SetButtonInfo(0, 10, TBBS_SEPARATOR, 100);
  bar.GetItemRect(0, &first);
  EXPECT_EQ(first.Width(), 100);
  UINT id = 0, style = 0;
  int image = 0;
  bar.GetButtonInfo(0, id, style, image);
  EXPECT_EQ(id, 10u);
  EXPECT_EQ(style & TBBS_SEPARATOR, TBBS_SEPARATOR);
  EXPECT_EQ(image, 100);
  EXPECT_EQ(bar.CommandToIndex(13), 3);
  // The item was 23 wide as a button and is now 100, so the bar grows by 77 without being docked
  // again.
  EXPECT_EQ(inFrame(bar).Width(), narrow + 100 - 23) << "the dock bar gives the wider bar its room";

  m_frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
  EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT);
  CRect second, last;
  bar.GetItemRect(1, &second);
  bar.GetItemRect(3, &last);
  // Items 1 and 3 are the buttons around the separator. Equal left edges mean one column, and the
  // strict comparison below leaves room for the separator between them.
  EXPECT_EQ(second.left, last.left);
  EXPECT_GT(last.top, second.bottom);
  CRect placed = inFrame(bar);
  EXPECT_LT(placed.Width(), placed.Height());
  EXPECT_EQ(inFrame(m_view).left, inFrame(*m_frame.GetDockBar(AFX_IDW_DOCKBAR_LEFT)).right);
}

}  // namespace
