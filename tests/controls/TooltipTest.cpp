// The tooltip control: tools by rectangle and by window, relayed mouse messages, the tip shown
// once the pointer rests, text asked for in the form the owner takes, and hidden by a click.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "afx/CToolTipCtrl.h"
#include "afx/WindowFramework.h"
#include "support/WindowFixture.h"
#include "win/Screen.h"
#include "win/stringapiset.h"

namespace {

// A window with two rectangle tools and a child that is a tool as a whole; it relays its mouse
// messages to the tip and answers text requests.
class ToolOwner : public CWnd {
 public:
  // Both are members, so they live as long as the owner whose pointer they were created with.
  CToolTipCtrl tip;
  CWnd child;
  bool narrow = false;        // answers WM_NOTIFYFORMAT with NFR_ANSI
  std::wstring callbackText = L"Asked";
  std::vector<UINT> notifications;

  void create()
  {
    CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 120, nullptr, nullptr);
    child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(200, 10, 280, 50), this, 7);
    tip.Create(this);
    RECT first{10, 10, 90, 50}, second{100, 10, 180, 50};
    tip.AddTool(this, L"Fixed text", &first, 1);
    // With the callback marker no text is stored; the tip sends the owner a TTN_GETDISPINFO each
    // time it needs some.
    tip.AddTool(this, LPSTR_TEXTCALLBACK, &second, 2);
    // No rectangle and no id are given, so the child window itself identifies the tool; DelTool
    // later names it the same way.
    tip.AddTool(&child, L"The child");
  }

  BOOL PreTranslateMessage(MSG* msg) override
  {
    // Mouse messages over the child carry the child's handle, so testing m_hWnd alone would leave
    // the third tool without relayed events.
    if (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))
      tip.RelayEvent(msg);
    // FALSE lets the message go on to normal dispatch; relaying only shows it to the tip.
    return FALSE;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    // The answer decides whether the text request arrives as TTN_GETDISPINFOW or TTN_GETDISPINFOA,
    // so both branches below are needed.
    if (message == WM_NOTIFYFORMAT)
      return narrow ? NFR_ANSI : NFR_UNICODE;
    if (message == WM_NOTIFY) {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      notifications.push_back(header->code);
      if (header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        wcsncpy(info->szText, callbackText.c_str(), 79);
      } else if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        // The length -1 converts the terminating null as well, and 80 is the size of szText in
        // bytes.
        WideCharToMultiByte(CP_ACP, 0, callbackText.c_str(), -1, info->szText, 80, nullptr, nullptr);
      }
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class TooltipTest : public WindowTest {
 protected:
  std::wstring shownText(ToolOwner& owner)
  {
    // The bracketed results differ from every tool text used here, so a failed comparison tells a
    // hidden tip from one without a current tool.
    if (!owner.tip.IsWindowVisible())
      return L"(hidden)";
    TOOLINFOW info;
    if (!owner.tip.SendMessage(TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)))
      return L"(no tool)";
    return owner.tip.GetText(CWnd::FromHandle(info.hwnd), info.uId);
  }
};

TEST_F(TooltipTest, ShowsTheTextOfTheToolThePointerRestsOn)
{
  ToolOwner owner;
  owner.create();
  EXPECT_EQ(owner.tip.GetToolCount(), 3);
  struct Case {
    const char* at;
    bool narrow;
    const wchar_t* expected;
  };
  // Points are on the screen and the owner starts at (100,100): 150,130 is (50,30) inside, in the
  // first rectangle; 250,130 gives (150,30), in the second; 340,130 gives (240,30), in the child.
  // Neighbouring cases use different tools, so each move enters a new one.
  for (const Case& c : {Case{"150,130", false, L"Fixed text"}, Case{"250,130", false, L"Asked"},
                        Case{"150,130", false, L"Fixed text"}, Case{"340,130", false, L"The child"},
                        Case{"250,130", true, L"Größe ½ – €"}}) {
    SCOPED_TRACE(c.at);
    owner.narrow = c.narrow;
    if (c.narrow)
      owner.callbackText = L"Größe ½ – €";
    act(std::string("move ") + c.at);
    EXPECT_EQ(shownText(owner), c.expected);
  }
  // Only the last case answers NFR_ANSI, so this entry proves that the narrow form was really
  // used. The whole list is searched because other notifications may follow the request.
  EXPECT_NE(std::find(owner.notifications.begin(), owner.notifications.end(), TTN_GETDISPINFOA),
            owner.notifications.end());
  // Destroying the window while the object is still a whole ToolOwner lets the last messages reach
  // its WindowProc and its vector.
  owner.DestroyWindow();
}

TEST_F(TooltipTest, AClickOrLeavingTheToolHidesTheTipUntilTheNextTool)
{
  ToolOwner owner;
  owner.create();
  act("move 150,130");
  ASSERT_TRUE(owner.tip.IsWindowVisible());
  // The tip sits below the pointer and never takes it.
  CRect tipRect;
  owner.tip.GetWindowRect(&tipRect);
  EXPECT_GT(tipRect.top, 130);
  EXPECT_EQ(::WindowFromPoint({tipRect.left + 2, tipRect.top + 2}), owner.m_hWnd);

  act("click 150,130");
  EXPECT_FALSE(owner.tip.IsWindowVisible());
  // (52,32) inside the owner is still in the first rectangle, so this move enters no new tool.
  act("move 152,132");
  EXPECT_FALSE(owner.tip.IsWindowVisible()) << "still the clicked tool";
  act("move 250,130");
  EXPECT_EQ(shownText(owner), L"Asked");
  // (95,30) inside the owner lies in the gap between the right edge 90 and the left edge 100.
  act("move 195,130");  // between the tools
  EXPECT_FALSE(owner.tip.IsWindowVisible());
  EXPECT_EQ(owner.notifications.back(), TTN_POP);

  owner.tip.Activate(FALSE);
  act("move 150,130");
  EXPECT_FALSE(owner.tip.IsWindowVisible()) << "an inactive tip never shows";
  owner.DestroyWindow();
}

TEST_F(TooltipTest, AToolsTextAndPlaceCanChangeAndItCanBeRemoved)
{
  ToolOwner owner;
  owner.create();
  owner.tip.UpdateTipText(L"Changed", &owner, 1);
  EXPECT_EQ(owner.tip.GetText(&owner, 1), L"Changed");
  // On the screen this spans y 160 to 210, so 130 now misses the tool and 180 hits it.
  RECT moved{10, 60, 90, 110};
  owner.tip.SetToolRect(&owner, 1, &moved);
  act("move 150,130");
  EXPECT_FALSE(owner.tip.IsWindowVisible()) << "the tool moved away";
  act("move 150,180");
  EXPECT_EQ(shownText(owner), L"Changed");
  owner.tip.DelTool(&owner, 1);
  EXPECT_EQ(owner.tip.GetToolCount(), 2);
  EXPECT_FALSE(owner.tip.IsWindowVisible()) << "the shown tool went";
  owner.tip.DelTool(&owner.child);
  EXPECT_EQ(owner.tip.GetToolCount(), 1);
  owner.DestroyWindow();
}

TEST_F(TooltipTest, TheTipIsDrawnAsDarkTextOnTheInfoColour)
{
  ToolOwner owner;
  owner.create();
  act("move 150,130");
  ASSERT_TRUE(owner.tip.IsWindowVisible());
  std::optional<Image> picture = CaptureWindow(owner.tip.m_hWnd);
  ASSERT_TRUE(picture);
  int background = 0, ink = 0;
  // The two outermost pixels on each side are left out, so a border counts neither as background
  // nor as ink.
  for (int y = 2; y < picture->height - 2; ++y)
    for (int x = 2; x < picture->width - 2; ++x) {
      COLORREF c = toColorRef(picture->at(x, y));
      if (c == GetSysColor(COLOR_INFOBK))
        ++background;
      else if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128)
        ++ink;
    }
  EXPECT_GT(background, ink);
  EXPECT_GT(ink, 20) << "the text is drawn";
  owner.DestroyWindow();
}

}  // namespace
