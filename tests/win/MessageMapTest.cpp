// Messages: sending and posting, the queue's order, message-map dispatch through the base
// class's table, the command hook, notifications, reflection and pre-translation.

#include <gmock/gmock.h>

#include "TestWindows.h"
#include "support/WindowFixture.h"
#include "win/ModalLoop.h"

using ::testing::ElementsAre;

namespace {

// Sends and posts messages to small window classes whose handlers each add a line here, so that
// comparing the whole list shows order, repeats and missing calls alike. Their tables are chained:
// DerivedWindow's leads to BaseWindow's and that one to CWnd's, and the first match takes the
// message. The later tests leave the tables and follow the queue and the tie between window
// handles and their objects. SetUp empties the list, as it outlives each test.
std::vector<std::string> g_calls;

// A base class with a table of its own, and a class deriving from it with another.
class BaseWindow : public RecordingWindow {
 protected:
  const MessageMap* GetMessageMap() const override
  {
    // Built once, on the first call. The parent table is asked for by its class name, which
    // bypasses virtual dispatch; a plain call would come back to this override while the map is
    // still being built.
    static const MessageMap map(CWnd::GetMessageMap(), {
        on<WM_LBUTTONDOWN>(&BaseWindow::OnLButtonDown),
        on<WM_KEYDOWN>(&BaseWindow::OnKeyDown),
        onCommand(100, &BaseWindow::OnBaseCommand),
    });
    return &map;
  }
  void OnLButtonDown(UINT flags, CPoint point)
  {
    g_calls.push_back("base down " + std::to_string(point.x) + "," + std::to_string(point.y) +
                      ((flags & MK_LBUTTON) ? " left" : ""));
  }
  void OnKeyDown(UINT key, UINT repeat, UINT) { g_calls.push_back("base key " + std::to_string(key) + " x" + std::to_string(repeat)); }
  void OnBaseCommand() { g_calls.push_back("base command"); }
};

class DerivedWindow : public BaseWindow {
 public:
  BOOL PreTranslateMessage(MSG* msg) override
  {
    // TRUE ends the message here, so F1 never reaches OnKeyDown, while other keys go on to the
    // window.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
      g_calls.push_back("pretranslated F1");
      return TRUE;
    }
    return FALSE;
  }

 protected:
  const MessageMap* GetMessageMap() const override
  {
    // OnKeyDown stands before the base class's entry for the same message, so that one runs only
    // when called from the handler. Ranges include both ends, and onControl and onNotify take the
    // code first and then the identifier.
    static const MessageMap map(BaseWindow::GetMessageMap(), {
        on<WM_KEYDOWN>(&DerivedWindow::OnKeyDown),
        onCommand(200, &DerivedWindow::OnSave),
        onCommandRange(300, 302, &DerivedWindow::OnRange),
        onControl(5, 400, &DerivedWindow::OnControlFive),
        onNotify(NM_CLICK, 500, &DerivedWindow::OnClickNotify),
        onUpdateCommandUI(200, &DerivedWindow::OnUpdateSave),
        onMessage(WM_APP + 1, &DerivedWindow::OnPrivate),
    });
    return &map;
  }
  void OnKeyDown(UINT key, UINT repeat, UINT flags)
  {
    g_calls.push_back("derived key " + std::to_string(key));
    // Only the space key is passed on, which lets a test see both a replaced and an extended
    // handler.
    if (key == VK_SPACE)
      BaseWindow::OnKeyDown(key, repeat, flags);
  }
  void OnSave() { g_calls.push_back("save"); }
  void OnRange(UINT id) { g_calls.push_back("range " + std::to_string(id)); }
  void OnControlFive() { g_calls.push_back("control code 5"); }
  // What is stored in result is what the sender of WM_NOTIFY gets back.
  void OnClickNotify(NMHDR* header, LRESULT* result)
  {
    g_calls.push_back("notify from " + std::to_string(header->idFrom));
    *result = 77;
  }
  void OnUpdateSave(CCmdUI* ui) { ui->Enable(FALSE); }
  LRESULT OnPrivate(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + static_cast<WPARAM>(l)); }
};

// A control that handles its own click notification when its parent reflects it.
class ReflectingControl : public RecordingWindow {
 protected:
  const MessageMap* GetMessageMap() const override
  {
    // The entry has no identifier, since a reflected notification always concerns the control
    // itself.
    static const MessageMap map(CWnd::GetMessageMap(), {
        onControlReflect(BN_CLICKED, &ReflectingControl::OnClicked),
    });
    return &map;
  }
  void OnClicked() { g_calls.push_back("control handled its own click"); }
};

class MessageMapTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    g_calls.clear();
    ASSERT_TRUE(window.CreateTopLevel(L"Maps", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200}));
    window.forget();
  }
  DerivedWindow window;
};

TEST_F(MessageMapTest, TheClassTableComesFirstThenTheBaseClassTable)
{
  // Key 65 stops in the derived handler. The button message has no entry there and falls through
  // to the base table.
  window.SendMessage(WM_KEYDOWN, 'A', 1);
  window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
  // The low word of the last argument is the repeat count, which comes out as "x3".
  window.SendMessage(WM_KEYDOWN, VK_SPACE, 3);
  EXPECT_THAT(g_calls, ElementsAre("derived key 65", "base down 12,34 left", "derived key 32", "base key 32 x3"));
}

TEST_F(MessageMapTest, CommandsGoThroughTheHookToTheTables)
{
  // The result 1 says that a handler took the command.
  EXPECT_EQ(window.SendMessage(WM_COMMAND, 200), 1);
  window.SendMessage(WM_COMMAND, 100);
  window.SendMessage(WM_COMMAND, 301);
  // The identifier 400 is in the low half and the code 5 in the high half, as the onControl entry
  // expects.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(400, 5));
  EXPECT_THAT(g_calls, ElementsAre("save", "base command", "range 301", "control code 5"));
  EXPECT_EQ(window.SendMessage(WM_APP + 1, 40, 2), 42);
}

TEST_F(MessageMapTest, ACommandWordWithANonZeroUpperHalfGoesToDefaultHandling)
{
  int defaults = 0;
  // What reaches the default processing arrives at the window's class procedure, which counts.
  struct Counter {
    // A window procedure has no object to work with, so it finds the test's counter through the
    // window's user data.
    static LRESULT proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
      if (m == WM_COMMAND)
        ++*reinterpret_cast<int*>(GetWindowLongPtrW(h, GWLP_USERDATA));
      return DefWindowProcW(h, m, w, l);
    }
  };
  WNDCLASSW wc;
  wc.lpfnWndProc = Counter::proc;
  wc.lpszClassName = L"CountingDefaults";
  RegisterClassW(&wc);
  DerivedWindow counted;
  ASSERT_TRUE(counted.CreateEx(0, L"CountingDefaults", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // Has to come before the first WM_COMMAND, since the procedure follows this pointer to count it.
  SetWindowLongPtrW(counted.m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&defaults));
  // The 1 in the upper half counts as a notification code, so the entry for plain command 200 does
  // not match.
  counted.SendMessage(WM_COMMAND, MAKEWPARAM(200, 1));  // an accelerator's command word
  EXPECT_TRUE(g_calls.empty()) << "no table entry takes it";
  EXPECT_EQ(defaults, 1);
  counted.SendMessage(WM_COMMAND, 200);
  EXPECT_THAT(g_calls, ElementsAre("save"));
  EXPECT_EQ(defaults, 1) << "a handled command does not reach the default processing";
  counted.DestroyWindow();
  UnregisterClassW(L"CountingDefaults", nullptr);
}

TEST_F(MessageMapTest, NotificationsMatchCodeAndIdentifierAndReturnTheHandlersResult)
{
  NMHDR header{nullptr, 500, NM_CLICK};
  EXPECT_EQ(window.SendMessage(WM_NOTIFY, 500, reinterpret_cast<LPARAM>(&header)), 77);
  // The same code from another identifier: no handler runs and the result is 0.
  NMHDR other{nullptr, 501, NM_CLICK};
  EXPECT_EQ(window.SendMessage(WM_NOTIFY, 501, reinterpret_cast<LPARAM>(&other)), 0);
  EXPECT_THAT(g_calls, ElementsAre("notify from 500"));
}

TEST_F(MessageMapTest, UpdateHandlersAnswerWhetherACommandIsEnabled)
{
  CCmdUI save;
  save.m_nID = 200;
  // TRUE asks for a command without any handler to be disabled. Command 200 has its own update
  // handler, which turns it off.
  save.DoUpdate(&window, TRUE);
  EXPECT_FALSE(save.m_enabled);
  CCmdUI unknown;
  unknown.m_nID = 999;
  unknown.DoUpdate(&window, TRUE);
  EXPECT_FALSE(unknown.m_enabled) << "no handler at all: disabled when asked";
  CCmdUI base;
  base.m_nID = 100;
  // The handler of command 100 is found in the base class's table, so the search covers the whole
  // chain.
  base.DoUpdate(&window, TRUE);
  EXPECT_TRUE(base.m_enabled) << "a command with a handler but no update handler stays enabled";
}

TEST_F(MessageMapTest, AControlHandlesItsOwnReflectedNotification)
{
  ReflectingControl control;
  ASSERT_TRUE(control.CreateChild(&window, 600, {0, 0, 10, 10}));
  // Sent to the parent, as a real button would do, with the control's handle in the last argument.
  // The parent has no entry for 600, so the only call recorded is the control's own.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(600, BN_CLICKED), reinterpret_cast<LPARAM>(control.m_hWnd));
  EXPECT_THAT(g_calls, ElementsAre("control handled its own click"));
}

TEST_F(MessageMapTest, PostedMessagesWaitInTheQueueAndArriveInOrderAfterSentOnes)
{
  window.PostMessage(WM_APP + 5, 1);
  window.PostMessage(WM_APP + 5, 2);
  window.SendMessage(WM_APP + 6);
  // The sent message has been handled before SendMessage returns, while both posted ones wait
  // until the queue is pumped.
  EXPECT_THAT(window.sequence({WM_APP + 5, WM_APP + 6}), ElementsAre(WM_APP + 6));
  pump();
  std::vector<WPARAM> order;
  for (const auto& s : window.seen)
    if (s.message == WM_APP + 5)
      order.push_back(s.wParam);
  EXPECT_THAT(order, ElementsAre(1u, 2u));
  EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x1234), WM_APP, 0, 0)) << "no such window";
}

TEST_F(MessageMapTest, PreTranslationSeesKeysBeforeTheWindowDoes)
{
  // Keys go to the focus, so the window needs it before they are pressed.
  SetFocus(window.m_hWnd);
  act("key F1");
  act("key F2");
  // 113 is VK_F2, the key that pre-translation let through.
  EXPECT_THAT(g_calls, ElementsAre("pretranslated F1", "derived key 113"));
}

TEST_F(MessageMapTest, DefaultProcessingOfASubclassedWindowIsItsOwnProcedure)
{
  registerPlainClass();
  HWND plain = CreateWindowExW(0, L"TestPlain", L"Plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  RecordingWindow wrapper;
  // From here messages reach the wrapper first, and what it leaves alone goes on to the class's
  // own procedure.
  ASSERT_TRUE(wrapper.SubclassWindow(plain));
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), &wrapper);
  wrapper.SetWindowText(L"Changed");
  WCHAR text[16];
  GetWindowTextW(plain, text, 16);
  EXPECT_STREQ(text, L"Changed") << "WM_SETTEXT went on to the class's procedure";
  EXPECT_EQ(wrapper.count(WM_SETTEXT), 1);
  // Gives the window its own procedure back before it is destroyed, so the wrapper is no longer
  // involved.
  wrapper.UnsubclassWindow();
  DestroyWindow(plain);
}

TEST_F(MessageMapTest, WindowsWithoutAnObjectGetATemporaryOneThatLivesWithTheWindow)
{
  registerPlainClass();
  HWND plain = CreateWindowExW(0, L"TestPlain", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
  // Unlike FromHandlePermanent, this makes an object when the window has none, and a second call
  // returns the same one.
  CWnd* temporary = CWnd::FromHandle(plain);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->m_hWnd, plain);
  EXPECT_EQ(CWnd::FromHandle(plain), temporary);
  DestroyWindow(plain);
  // The temporary object is gone with its window, so pointers to it must not be kept beyond that.
  EXPECT_EQ(CWnd::FromHandle(plain), nullptr);
}

// Attaching does not subclass, so only the window system can tell the object its window went.
TEST_F(MessageMapTest, AnAttachedObjectLetsGoOfAWindowTheSystemDestroys)
{
  registerPlainClass();
  HWND plain = CreateWindowExW(0, L"TestPlain", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  CWnd attached;
  ASSERT_TRUE(attached.Attach(plain));
  CWnd second;
  // The refused object stays empty, as its null handle shows at the end.
  EXPECT_FALSE(second.Attach(plain)) << "one object a window";
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), &attached);
  // Destroyed through the plain API, not through the object, which must still lose its handle and
  // its place in the permanent map.
  DestroyWindow(plain);
  EXPECT_EQ(attached.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
  EXPECT_EQ(second.m_hWnd, nullptr);
}

}  // namespace
