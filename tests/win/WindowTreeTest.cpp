// Windows: classes, creation and destruction, family, rectangles, z-order, visibility, state.

#include <gmock/gmock.h>

#include "TestWindows.h"
#include "support/WindowFixture.h"
#include "win/Screen.h"

using ::testing::ElementsAre;

namespace {

// Checks the window layer through its visible results: class registration, message order, family
// links, coordinates, stacking, visibility, enabling and text. The plain class is registered
// before a test body runs, so plain() can create windows whose messages are not inspected. Where
// messages matter, RecordingWindow objects note what they receive and can answer through a lambda.
// Expected positions follow from the rectangles given at creation, so changing one means
// recomputing the checks after it.
class WindowTreeTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    registerPlainClass();
  }
  // The rectangle holds edges, so {10, 20, 60, 70} makes a window 50 by 50. `parent` is a true
  // parent for WS_CHILD but the owner for WS_POPUP, and the menu argument carries a child's
  // identifier.
  static HWND plain(DWORD style, RECT r, HWND parent = nullptr, int id = 0, const wchar_t* text = L"")
  {
    return CreateWindowExW(0, L"testplain", text, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  }
};

TEST_F(WindowTreeTest, ClassesAreFoundByNameWithoutRegardToCaseAndRegisteredOnce)
{
  WNDCLASSW wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"HyperlinkWnd";
  wc.style = CS_DBLCLKS;
  ATOM atom = RegisterClassW(&wc);
  ASSERT_NE(atom, 0);
  EXPECT_EQ(RegisterClassW(&wc), 0) << "a second registration of the same name";
  WNDCLASSW found;
  ASSERT_TRUE(GetClassInfoW(nullptr, L"HYPERLINKWND", &found));
  EXPECT_EQ(found.style, CS_DBLCLKS);
  // The atom stands in for the class name, and the window still reports the name as it was
  // registered, not the upper-case spelling looked up above.
  HWND byAtom = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(byAtom, nullptr);
  WCHAR name[32];
  GetClassNameW(byAtom, name, 32);
  EXPECT_STREQ(name, L"HyperlinkWnd");
  EXPECT_FALSE(UnregisterClassW(L"hyperlinkwnd", nullptr)) << "windows of the class still exist";
  DestroyWindow(byAtom);
  EXPECT_TRUE(UnregisterClassW(L"hyperlinkwnd", nullptr));
  EXPECT_EQ(CreateWindowExW(0, L"HyperlinkWnd", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowTreeTest, CreationAndDestructionSendTheirMessagesInOrder)
{
  RecordingWindow parent;
  ASSERT_TRUE(parent.CreateTopLevel(L"Parent", WS_POPUP | WS_VISIBLE, {10, 10, 210, 110}));
  RecordingWindow child;
  ASSERT_TRUE(child.CreateChild(&parent, 7, {5, 5, 50, 30}));
  EXPECT_THAT(child.sequence({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
              ElementsAre(WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW));
  std::vector<std::string> order;
  // Both handlers append to one list, so the check covers how the two windows' messages
  // interleave. Returning false leaves the message to its normal handling.
  parent.answer = [&](UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m == WM_DESTROY || m == WM_NCDESTROY)
      order.push_back(m == WM_DESTROY ? "parent destroy" : "parent ncdestroy");
    return false;
  };
  child.answer = [&](UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m == WM_DESTROY || m == WM_NCDESTROY)
      order.push_back(m == WM_DESTROY ? "child destroy" : "child ncdestroy");
    return false;
  };
  // Copied first, because destruction clears m_hWnd and the old handle is still needed to ask
  // whether the window exists.
  HWND childHandle = child.m_hWnd;
  parent.DestroyWindow();
  EXPECT_THAT(order, ElementsAre("parent destroy", "child destroy", "child ncdestroy", "parent ncdestroy"));
  EXPECT_FALSE(IsWindow(childHandle));
  EXPECT_EQ(child.m_hWnd, nullptr) << "the object let go of its window";
}

TEST_F(WindowTreeTest, ACreateHandlerCanRefuseTheWindow)
{
  RecordingWindow w;
  // The result is set for whatever message arrives but counts only when the lambda returns true,
  // for WM_CREATE. There -1 makes the creation fail.
  w.answer = [](UINT m, WPARAM, LPARAM, LRESULT& r) {
    r = -1;
    return m == WM_CREATE;
  };
  EXPECT_FALSE(w.CreateTopLevel(L"Refused", WS_POPUP, {0, 0, 10, 10}));
  EXPECT_EQ(w.m_hWnd, nullptr);
}

TEST_F(WindowTreeTest, FamilyParentOwnerAndChildren)
{
  HWND owner = plain(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 300, 200});
  HWND popup = plain(WS_POPUP | WS_VISIBLE, {50, 50, 150, 150}, owner);
  HWND child = plain(WS_CHILD | WS_VISIBLE, {1, 2, 31, 22}, owner, 42);
  HWND grandchild = plain(WS_CHILD | WS_VISIBLE, {0, 0, 5, 5}, child, 43);
  EXPECT_EQ(GetParent(child), owner);
  EXPECT_EQ(GetParent(popup), owner) << "a pop-up's parent is its owner";
  EXPECT_EQ(GetParent(owner), nullptr);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
  EXPECT_EQ(GetAncestor(grandchild, GA_ROOT), owner);
  // GetParent gives null for an unowned top-level window, while GA_PARENT climbs to the desktop.
  EXPECT_EQ(GetAncestor(owner, GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(IsChild(owner, grandchild));
  EXPECT_FALSE(IsChild(owner, popup));
  EXPECT_EQ(GetDlgItem(owner, 42), child);
  EXPECT_EQ(GetDlgItem(owner, 43), nullptr) << "only direct children";
  EXPECT_EQ(GetDlgCtrlID(grandchild), 43);
  // Destroying the owner takes its owned pop-up with it.
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_FALSE(IsWindow(grandchild));
}

TEST_F(WindowTreeTest, RectanglesInScreenAndClientCoordinates)
{
  HWND top = plain(WS_POPUP | WS_BORDER | WS_VISIBLE, {100, 50, 300, 250});
  HWND child = plain(WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 20, 60, 70}, top);
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.bottom, 250);
  GetClientRect(top, &r);
  EXPECT_EQ(r.right, 198) << "a one-pixel border on each side";
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 111) << "parent at 100, its border 1, the child at 10";
  EXPECT_EQ(r.top, 71);
  POINT p{0, 0};
  // The child's client area begins inside its own border: 111 + 1 across, 71 + 1 down.
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 112);
  EXPECT_EQ(p.y, 72);
  // The parent's client origin is at (101, 51) on the screen, so 112 across becomes 11.
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 11);
  POINT q{5, 5};
  // The child's client origin is 11 across in the parent's client area, 10 plus its border, so 5
  // becomes 16.
  MapWindowPoints(child, top, &q, 1);
  EXPECT_EQ(q.x, 16);
  RECT frame{0, 0, 100, 100};
  AdjustWindowRectEx(&frame, WS_CAPTION | WS_THICKFRAME, FALSE, 0);
  EXPECT_EQ(frame.left, -4);
  EXPECT_EQ(frame.top, -4 - 19) << "frame plus caption";
}

TEST_F(WindowTreeTest, ZOrderKeepsOwnedWindowsAboveTheirOwnerAndTopmostOnTop)
{
  HWND a = plain(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND topmost = CreateWindowExW(WS_EX_TOPMOST, L"TestPlain", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
  HWND owned = plain(WS_POPUP | WS_VISIBLE, {10, 10, 60, 60}, a);
  HWND b = plain(WS_POPUP | WS_VISIBLE, {20, 20, 120, 120});
  EXPECT_EQ(GetTopWindow(nullptr), topmost) << "ordinary windows go below the topmost band";
  // b was created last and lies above a. HWND_TOP lifts a over b, but not into the topmost band.
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), owned) << "the owned window comes along above its owner";
  EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
  // The order is now topmost, owned, b, a: the owned window did not sink with its owner. (15, 15)
  // is inside topmost; (55, 55) is past its edge at 50 and in both owned and b, where the higher
  // wins; (110, 110) is past a's edge at 100, leaving b.
  EXPECT_EQ(WindowFromPoint({15, 15}), topmost);
  EXPECT_EQ(WindowFromPoint({55, 55}), owned);
  EXPECT_EQ(WindowFromPoint({110, 110}), b);
  CWnd::FromHandle(b)->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(GetWindowLongW(b, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetTopWindow(nullptr), b);
  CWnd::FromHandle(b)->SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), b) << "first below the topmost band";
}

TEST_F(WindowTreeTest, VisibilityFollowsTheParentsAndPositionChangesCarryTheShowAndHideFlags)
{
  RecordingWindow top;
  ASSERT_TRUE(top.CreateTopLevel(L"Top", WS_POPUP, {0, 0, 100, 100}));
  RecordingWindow child;
  ASSERT_TRUE(child.CreateChild(&top, 1, {0, 0, 10, 10}));
  EXPECT_FALSE(child.IsWindowVisible()) << "its parent is hidden";
  UINT flags = 0;
  // The flags are gathered with OR, so a later position change in the same call cannot wipe out
  // the bit looked for.
  top.answer = [&](UINT m, WPARAM, LPARAM l, LRESULT&) {
    if (m == WM_WINDOWPOSCHANGED)
      flags |= reinterpret_cast<WINDOWPOS*>(l)->flags;
    return false;
  };
  top.ShowWindow(SW_SHOW);
  EXPECT_TRUE(child.IsWindowVisible());
  EXPECT_TRUE(flags & SWP_SHOWWINDOW);
  flags = 0;
  // ShowWindow returns whether the window was visible before the call, not whether the call
  // succeeded.
  EXPECT_TRUE(top.ShowWindow(SW_HIDE));
  EXPECT_TRUE(flags & SWP_HIDEWINDOW);
  EXPECT_FALSE(child.IsWindowVisible());
  EXPECT_FALSE(top.ShowWindow(SW_HIDE)) << "it was hidden already";
}

TEST_F(WindowTreeTest, DestroyingAShownChildOfADestroyedParentSendsNoHide)
{
  RecordingWindow top;
  ASSERT_TRUE(top.CreateTopLevel(L"Top", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}));
  RecordingWindow child;
  ASSERT_TRUE(child.CreateChild(&top, 1, {0, 0, 10, 10}));
  // Messages from the creation must not count; the checks below concern the destruction alone.
  child.forget();
  top.DestroyWindow();
  EXPECT_EQ(child.count(WM_WINDOWPOSCHANGED), 0) << "only the window destroyed itself is hidden";
  EXPECT_EQ(child.count(WM_DESTROY), 1);
}

TEST_F(WindowTreeTest, DisabledWindowsTakeNoClicksAndEnablingReportsThePreviousState)
{
  HWND top = plain(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND child = plain(WS_CHILD | WS_VISIBLE, {10, 10, 40, 40}, top, 5);
  // The result tells whether the window was disabled before, so FALSE here does not mean failure.
  EXPECT_FALSE(EnableWindow(child, FALSE)) << "it was enabled";
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_EQ(WindowFromPoint({20, 20}), top) << "the point finds the parent of a disabled child";
  EXPECT_TRUE(EnableWindow(child, TRUE)) << "it was disabled";
  EXPECT_EQ(WindowFromPoint({20, 20}), child);
}

TEST_F(WindowTreeTest, TextStylesIdentifiersAndExtraValues)
{
  HWND w = plain(WS_POPUP, {0, 0, 10, 10}, nullptr, 0, L"First");
  WCHAR text[16];
  EXPECT_EQ(GetWindowTextW(w, text, 16), 5);
  SetWindowTextW(w, L"Second caption");
  EXPECT_EQ(GetWindowTextLengthW(w), 14);
  // The size 7 includes the terminating null, which leaves room for six characters.
  EXPECT_EQ(GetWindowTextW(w, text, 7), 6) << "cut to the buffer";
  EXPECT_STREQ(text, L"Second");
  // WS_POPUP is the top bit, so the signed value is cast to compare as unsigned.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)) & WS_POPUP, WS_POPUP);
  SetWindowLongPtrW(w, GWLP_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongPtrW(w, GWLP_USERDATA), 1234);
  EXPECT_EQ(WS_CHILD, 0x40000000u);
  EXPECT_EQ(WS_VISIBLE, 0x10000000u);
  EXPECT_EQ(WS_MINIMIZE, 0x20000000u);
  EXPECT_EQ(SWP_HIDEWINDOW, 0x80u);
}

}  // namespace
