// The toolbar control in a plain window, worked by a person: its layout, a press held and released,
// drop-down arrows, commands and drop-downs reaching the notification parent, tooltip texts asked
// of the parent window, what it draws, and a framework subclass that changes its frame.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "afx/WindowFramework.h"
#include "support/WindowFixture.h"
#include "win/Automation.h"
#include "win/Screen.h"
#include "win/WindowSystemTestApi.h"
#include "win/commctrl.h"
#include "win/stringapiset.h"

namespace {

// Reaches the parent as idFrom in the toolbar's own notifications, where tests compare it with
// Heard::from.
constexpr int kToolbarId = 59392;
// The key colour from which the image list makes its mask, so it must differ from the image
// colours below.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Image i is a square of this colour inside a transparent magenta border.
constexpr COLORREF kImageColors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(255, 255, 0)};

// A window that keeps what it hears from the toolbar: commands, notifications and text requests.
class Listener : public CWnd {
 public:
  // One message as it arrived. For a command, from stays 0, since the identifier there is the
  // button's own. For a drop-down, id is the button and from is the toolbar. For a tooltip request
  // both are the number the tip was asked for.
  struct Heard {
    UINT message;  // WM_COMMAND or WM_NOTIFY
    int id;        // the command, or the notified button's command
    UINT code;     // BN_CLICKED or the notification
    UINT_PTR from; // the control identifier
    HWND control;
    // Filled in for TBN_DROPDOWN alone; other entries keep false.
    bool pressedMeanwhile = false;
  };
  std::vector<Heard> heard;
  // Needed by notified() to ask for a button's state. The fixture's setUp() writes it into both
  // listeners.
  HWND toolbar = nullptr;
  // Chooses the answer to WM_NOTIFYFORMAT and with it whether tooltip texts are requested in the
  // ANSI or the Unicode form.
  bool narrow = false;
  // Runs inside the notification, so the toolbar is still waiting for the answer while it works.
  // Empty means nothing extra is done.
  std::function<void(const NMTOOLBARW&)> onDropDown;
  // What the toolbar is told once onDropDown has returned. TBDDRET_DEFAULT ends the matter there,
  // while TBDDRET_TREATPRESSED lets the press go on as an ordinary one.
  LRESULT dropDownAnswer = TBDDRET_DEFAULT;
  LRESULT hotAnswer = 0;  // non-zero refuses a new hot button

  // Gives copies of the entries for one message in the order heard. Hot button changes are left
  // out because pointer moves cause them, and they would upset the exact counts the tests make.
  std::vector<Heard> of(UINT message) const
  {
    std::vector<Heard> out;
    for (const Heard& h : heard)
      if (h.message == message && h.code != TBN_HOTITEMCHANGE)
        out.push_back(h);
    return out;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    // Commands are recorded and answered here without going on to CWnd, so nothing else reacts to
    // them. The fields follow the order of Heard: the low word is the button's command and the
    // high word the code.
    if (message == WM_COMMAND) {
      heard.push_back({message, LOWORD(wParam), HIWORD(wParam), 0, reinterpret_cast<HWND>(lParam)});
      return 0;
    }
    if (message == WM_NOTIFYFORMAT)
      return narrow ? NFR_ANSI : NFR_UNICODE;
    if (message == WM_NOTIFY)
      return notified(*reinterpret_cast<NMHDR*>(lParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  // Records a notification and answers it by kind: a drop-down with dropDownAnswer, a hot button
  // change with hotAnswer, and a request for text by writing into the sender's structure and
  // returning 0.
  LRESULT notified(NMHDR& header)
  {
    Heard h{WM_NOTIFY, static_cast<int>(header.idFrom), header.code, header.idFrom, header.hwndFrom};
    if (header.code == TBN_DROPDOWN) {
      // The header is the first member of the larger structure, so the cast is valid once the code
      // says which structure was sent.
      auto& info = reinterpret_cast<NMTOOLBARW&>(header);
      h.id = info.iItem;
      // Asked now, before the answer goes back, because the button is let up again once the
      // notification is over.
      h.pressedMeanwhile = ::SendMessageW(toolbar, TB_ISBUTTONPRESSED, static_cast<WPARAM>(info.iItem), 0) != 0;
      // Recorded before onDropDown runs, so whatever that step causes is listed after the
      // drop-down itself.
      heard.push_back(h);
      if (onDropDown)
        onDropDown(info);
      return dropDownAnswer;
    }
    heard.push_back(h);
    if (header.code == TBN_HOTITEMCHANGE)
      return hotAnswer;
    // Built from the number asked for, so the text shown tells which button the request was about:
    // 102 gives "Tip 102".
    std::wstring text = L"Tip " + std::to_wstring(header.idFrom);
    // szText has room for 80 characters including the closing zero, hence at most 79 copied here
    // and a size of 80 for the ANSI form.
    if (header.code == TTN_GETDISPINFOW)
      wcsncpy(reinterpret_cast<NMTTDISPINFOW&>(header).szText, text.c_str(), 79);
    else if (header.code == TTN_GETDISPINFOA)
      WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, reinterpret_cast<NMTTDISPINFOA&>(header).szText, 80, nullptr,
                          nullptr);
    return 0;
  }
};

class ToolbarTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    form.CreateEx(0, nullptr, L"Form", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr);
    // Created without WS_VISIBLE and one pixel large: it has to exist to receive messages, but
    // must not be in the way of the pointer.
    handle.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), &form, 10);
    images = makeImages();
  }
  void TearDown() override
  {
    // The toolbar goes with its parent form first. Destroying the image list afterwards succeeds
    // if the toolbar has not already destroyed it.
    form.DestroyWindow();
    EXPECT_TRUE(ImageList_Destroy(images)) << "the toolbar left the caller's image list alone";
    WindowTest::TearDown();
  }

  // Draws four 16 x 15 cells side by side and cuts them into an image list, which the caller has
  // to destroy. Square i spans x from 16i + 2 to 16i + 14 and y from 2 to 13, right and bottom
  // excluded, so square 1 covers x 18 to 29.
  static HIMAGELIST makeImages()
  {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP strip = CreateBitmap(64, 15, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, strip);
    RECT all{0, 0, 64, 15};
    HBRUSH border = CreateSolidBrush(kMagenta);
    FillRect(dc, &all, border);
    DeleteObject(border);
    for (int i = 0; i < 4; ++i) {
      RECT square{i * 16 + 2, 2, i * 16 + 14, 13};
      HBRUSH fill = CreateSolidBrush(kImageColors[i]);
      FillRect(dc, &square, fill);
      DeleteObject(fill);
    }
    // The bitmap has to be out of the device context before the image list reads it and before it
    // is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    HIMAGELIST list = ImageList_Create(16, 15, ILC_COLOR24 | ILC_MASK, 4, 1);
    // Pixels of the key colour become the mask. The list keeps its own copy of the picture, so the
    // strip can be deleted next.
    ImageList_AddMasked(list, strip, kMagenta);
    DeleteObject(strip);
    return list;
  }

  // Buttons 100 (image 0), a separator, drop-down 101 (image 1), a separator 20 wide, 102
  // (image 2), whole drop-down 103 (image 3).
  HWND makeToolbar(DWORD style = TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, DWORD exStyle = TBSTYLE_EX_DRAWDDARROWS)
  {
    // CCS_NORESIZE and CCS_NOPARENTALIGN keep the bar at 10,20 with a size of 300 x 30, and
    // CCS_NODIVIDER leaves out the frame line. The numbers in the tests count on all three.
    toolbar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                                WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER | style, 10, 20,
                                300, 30, form.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kToolbarId)),
                                nullptr, nullptr);
    setUp(exStyle);
    return toolbar;
  }

  // Fills the window already stored in toolbar, so tests that create theirs with other styles or
  // as a subclass must set that member first. The bar is left with six items, at indices 0 to 5.
  void setUp(DWORD exStyle)
  {
    form.toolbar = handle.toolbar = toolbar;
    // The control has to know the size of the button structure before buttons are added.
    send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    send(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    // A zero wParam means no mask, so the whole extended style is replaced by the value given.
    send(TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(exStyle));
    TBBUTTON buttons[6] = {};
    // For a separator the image number is its width: 0 leaves the default of 8 and 20 makes it 20
    // wide. Separators have command 0 and so are addressed by index.
    auto set = [&](int i, int image, int command, BYTE style) {
      buttons[i].iBitmap = image;
      buttons[i].idCommand = command;
      buttons[i].fsState = TBSTATE_ENABLED;
      buttons[i].fsStyle = style;
    };
    set(0, 0, 100, BTNS_BUTTON);
    set(1, 0, 0, BTNS_SEP);
    set(2, 1, 101, BTNS_DROPDOWN);
    set(3, 20, 0, BTNS_SEP);
    set(4, 2, 102, BTNS_BUTTON);
    set(5, 3, 103, BTNS_WHOLEDROPDOWN);
    ASSERT_TRUE(send(TB_ADDBUTTONSW, 6, reinterpret_cast<LPARAM>(buttons)));
  }

  LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
  {
    return ::SendMessageW(toolbar, message, wParam, lParam);
  }
  // Looks the button up by command. If that fails, the check reports the command and an empty
  // rectangle is returned.
  RECT rectOf(int command) const
  {
    RECT r{};
    EXPECT_TRUE(send(TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&r))) << command;
    return r;
  }
  bool pressed(int command) const { return send(TB_ISBUTTONPRESSED, static_cast<WPARAM>(command)) != 0; }
  // The toolbar's pixel at a client point.
  COLORREF pixel(const Image& picture, POINT client) const
  {
    // The picture covers the whole window, frame included, while the point counts from the client
    // area. Going through screen coordinates adds whatever the frame takes on the left and top.
    RECT window{};
    ::GetWindowRect(toolbar, &window);
    POINT screen = client;
    ::ClientToScreen(toolbar, &screen);
    return toColorRef(picture.at(screen.x - window.left, screen.y - window.top));
  }
  // Takes a fresh picture at each call, so it shows the state after the last action. Code reading
  // many pixels captures once and calls pixel().
  COLORREF pixelNow(POINT client) const { return pixel(*CaptureWindow(toolbar), client); }
  // The first coloured pixel of a button's image (the image sits in the middle of a 23 x 22 button).
  static POINT imageCorner(RECT button) { return {button.left + 3 + 2, button.top + 3 + 2}; }

  Listener form;    // the toolbar's parent window
  Listener handle;  // a hidden window made its notification parent
  // Owned by the fixture: the toolbar is lent the list and TearDown destroys it.
  HIMAGELIST images = nullptr;
  HWND toolbar = nullptr;
};

TEST_F(ToolbarTest, ButtonsSeparatorsAndDropDownArrowsAreLaidOutLeftToRight)
{
  makeToolbar();
  // 16 x 15 images with the usual padding make 23 x 22 buttons; a separator is 8 wide unless its
  // image number gives its width; a separate drop-down arrow adds 14.
  struct Case {
    int index;
    RECT rect;
  };
  // Each item starts where the last one ended: 23, then 23 + 8 = 31, then 31 + 23 + 14 = 68, 68 +
  // 20 = 88, 88 + 23 = 111 and 111 + 23 + 14 = 148. The whole drop-down button gets the arrow's
  // width as well.
  for (const Case& c : {Case{0, {0, 0, 23, 22}}, Case{1, {23, 0, 31, 22}}, Case{2, {31, 0, 68, 22}}, Case{3, {68, 0, 88, 22}},
                        Case{4, {88, 0, 111, 22}}, Case{5, {111, 0, 148, 22}}}) {
    RECT r{};
    ASSERT_TRUE(send(TB_GETITEMRECT, static_cast<WPARAM>(c.index), reinterpret_cast<LPARAM>(&r)));
    EXPECT_TRUE(EqualRect(&r, &c.rect)) << "item " << c.index << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  RECT byCommand = rectOf(101);
  EXPECT_EQ(byCommand.left, 31);
  SIZE all{};
  ASSERT_TRUE(send(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&all)));
  EXPECT_EQ(all.cx, 148);
  EXPECT_EQ(all.cy, 22);
  EXPECT_EQ(send(TB_BUTTONCOUNT), 6);
  // Indices count separators too, so the third real button is item 4. A command no button has
  // gives -1.
  EXPECT_EQ(send(TB_COMMANDTOINDEX, 102), 4);
  EXPECT_EQ(send(TB_COMMANDTOINDEX, 999), -1);
  // 95 lies in button 102, which spans 88 to 111, and 75 in the separator from 68 to 88. The last
  // point is past the end at 148.
  POINT onButton{95, 5}, onSeparator{75, 5}, beyond{200, 5};
  EXPECT_EQ(send(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&onButton)), 4);
  // A separator answers with the negative of its index plus one: item 3 gives -4. Six items can
  // give no less than -6, so the answer below that for a point past the end cannot be taken for
  // one of them.
  EXPECT_EQ(send(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&onSeparator)), -4);
  EXPECT_LT(send(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&beyond)), -6);

  // A separator made 100 wide (as one holding a combo) moves what follows it.
  TBBUTTONINFOW info;
  // Addressed by index because separators share command 0.
  info.dwMask = TBIF_SIZE | TBIF_BYINDEX;
  info.cx = 100;
  ASSERT_TRUE(send(TB_SETBUTTONINFOW, 3, reinterpret_cast<LPARAM>(&info)));
  // The separator grew from 20 to 100, so the button moves from 88 to 168.
  EXPECT_EQ(rectOf(102).left, 168);
  // Without TBIF_BYINDEX the number sent is a command, and the answer is the index where it was
  // found.
  info.dwMask = TBIF_SIZE;
  ASSERT_EQ(send(TB_GETBUTTONINFOW, 102, reinterpret_cast<LPARAM>(&info)), 4);
  EXPECT_EQ(info.cx, 23);

  // A hidden button takes no room; a wrapped one ends its row; a vertical toolbar is a column.
  send(TB_HIDEBUTTON, 100, TRUE);
  // With button 100 gone, the default separator takes 0 to 8 and button 101 follows it.
  EXPECT_EQ(rectOf(101).left, 8);
  send(TB_HIDEBUTTON, 100, FALSE);
  send(TB_SETSTATE, 101, TBSTATE_ENABLED | TBSTATE_WRAP);
  // The break comes after 101. The second row starts with the separator 100 wide, which puts
  // button 102 at 100,22.
  EXPECT_EQ(rectOf(102).top, 22);
  EXPECT_EQ(rectOf(102).left, 100);
  EXPECT_EQ(send(TB_GETROWS), 2);
  // The state is replaced as a whole, so leaving out TBSTATE_WRAP joins the rows again.
  send(TB_SETSTATE, 101, TBSTATE_ENABLED);
  ::SetWindowLongPtrW(toolbar, GWL_STYLE, ::GetWindowLongPtrW(toolbar, GWL_STYLE) | CCS_VERT);
  RECT first = rectOf(100), second = rectOf(101);
  EXPECT_EQ(first.left, second.left);
  EXPECT_EQ(second.top, first.bottom + 8) << "the separator between them is a gap of its width";

  // A wrapable toolbar starts a new row where the next button would not fit.
  ::SetWindowLongPtrW(toolbar, GWL_STYLE, (::GetWindowLongPtrW(toolbar, GWL_STYLE) & ~CCS_VERT) | TBSTYLE_WRAPABLE);
  ::SetWindowPos(toolbar, nullptr, 0, 0, 120, 60, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(rectOf(101).top, 0);
  EXPECT_EQ(rectOf(102).left, 0) << "the separator 100 wide fits no more, the button after it wraps";
  // The separator does not fit behind 101, which ends at 68, and takes the row at 22. After it 100
  // + 23 is more than 120, so button 102 starts a third row at 44.
  EXPECT_EQ(rectOf(102).top, 44);
  ::SetWindowLongPtrW(toolbar, GWL_STYLE, ::GetWindowLongPtrW(toolbar, GWL_STYLE) | CCS_VERT);

  // Buttons go and come back by index.
  ASSERT_TRUE(send(TB_DELETEBUTTON, 0));
  // Deleting item 0 moves the rest down by one, so 101 goes from 2 to 1.
  EXPECT_EQ(send(TB_COMMANDTOINDEX, 101), 1);
  EXPECT_FALSE(send(TB_DELETEBUTTON, 10));
  // The zeroed structure leaves the style at a plain button, and inserting at 0 puts it back in
  // front.
  TBBUTTON back{};
  back.iBitmap = 0;
  back.idCommand = 100;
  back.fsState = TBSTATE_ENABLED;
  ASSERT_TRUE(send(TB_INSERTBUTTONW, 0, reinterpret_cast<LPARAM>(&back)));
  TBBUTTON read{};
  ASSERT_TRUE(send(TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&read)));
  EXPECT_EQ(read.idCommand, 100);
}

TEST_F(ToolbarTest, APressHoldsTheButtonDownAndItsReleaseSendsTheCommandToTheNotificationParent)
{
  makeToolbar();
  // The answer is the parent that was notified until now, here the window the toolbar was created
  // in.
  EXPECT_EQ(reinterpret_cast<HWND>(send(TB_SETPARENT, reinterpret_cast<WPARAM>(handle.m_hWnd))), form.m_hWnd);

  act("press toolbar 100");
  EXPECT_TRUE(pressed(100));
  // The capture keeps pointer messages coming to the toolbar when the pointer leaves it, which the
  // slide off and back below depends on.
  EXPECT_EQ(::GetCapture(), toolbar);
  EXPECT_TRUE(handle.of(WM_COMMAND).empty()) << "nothing before the release";
  act("release toolbar 100");
  EXPECT_FALSE(pressed(100));
  expectNothingCaptured();
  // An assertion and not an expectation, because the next line reads the first entry.
  ASSERT_EQ(handle.of(WM_COMMAND).size(), 1u);
  Listener::Heard command = handle.of(WM_COMMAND)[0];
  EXPECT_EQ(command.id, 100);
  EXPECT_EQ(command.code, BN_CLICKED);
  EXPECT_EQ(command.control, toolbar);
  EXPECT_TRUE(form.of(WM_COMMAND).empty()) << "not the toolbar's own parent";

  // Sliding off lets the button up; a release away from it sends nothing.
  act("press toolbar 102");
  // The toolbar covers 10 to 310 across and 20 to 50 down, so this point is on the form and
  // outside every button.
  act("move 380,150");
  EXPECT_FALSE(pressed(102));
  EXPECT_EQ(::GetCapture(), toolbar);
  act("move toolbar 102");
  EXPECT_TRUE(pressed(102)) << "back over it";
  act("release 380,150");
  expectNothingCaptured();
  EXPECT_FALSE(pressed(102));
  // Still the one command from button 100: the abandoned press added none.
  EXPECT_EQ(handle.of(WM_COMMAND).size(), 1u);

  // Disabled buttons and separators take no press.
  send(TB_ENABLEBUTTON, 100, FALSE);
  EXPECT_FALSE(send(TB_ISBUTTONENABLED, 100));
  RECT r = rectOf(100);
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ::ClientToScreen(toolbar, &centre);
  // The click goes to a point on the screen and not to a named button, so it lands there whatever
  // state the button has.
  act("click " + std::to_string(centre.x) + "," + std::to_string(centre.y));
  // Inside the first separator, which spans 23 to 31.
  POINT separator{27, 10};
  ::ClientToScreen(toolbar, &separator);
  act("click " + std::to_string(separator.x) + "," + std::to_string(separator.y));
  expectNothingCaptured();
  EXPECT_EQ(handle.of(WM_COMMAND).size(), 1u);

  // Check buttons turn over with each click.
  TBBUTTONINFOW info;
  // The mask limits the change to the style, so the unset fields of the structure are not used.
  info.dwMask = TBIF_STYLE;
  info.fsStyle = BTNS_CHECK;
  send(TB_SETBUTTONINFOW, 102, reinterpret_cast<LPARAM>(&info));
  act("click toolbar 102");
  EXPECT_TRUE(send(TB_ISBUTTONCHECKED, 102));
  act("click toolbar 102");
  EXPECT_FALSE(send(TB_ISBUTTONCHECKED, 102));
  // The one command from before and one for each of the two clicks: a check button turns over and
  // still sends its command.
  EXPECT_EQ(handle.of(WM_COMMAND).size(), 3u);
}

TEST_F(ToolbarTest, TheArrowOfADropDownButtonNotifiesTheParentWhileTheButtonShowsPressed)
{
  makeToolbar();
  send(TB_SETPARENT, reinterpret_cast<WPARAM>(handle.m_hWnd));
  struct Case {
    const char* action;
    int dropped;  // the button notified, 0 for a command
    int command;
  };
  // The two buttons differ in their main part. For 101 just the arrow drops down and the rest
  // sends a command, while 103 drops down from either place.
  for (const Case& c : {Case{"click toolbar 101 arrow", 101, 0}, Case{"click toolbar 101", 0, 101},
                        Case{"click toolbar 103", 103, 0}, Case{"click toolbar 103 arrow", 103, 0}}) {
    SCOPED_TRACE(c.action);
    // Clears what earlier cases left, so the exact sizes below belong to this click.
    handle.heard.clear();
    act(c.action);
    expectNothingCaptured();
    std::vector<Listener::Heard> notes = handle.of(WM_NOTIFY), commands = handle.of(WM_COMMAND);
    if (c.dropped != 0) {
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_EQ(notes[0].code, TBN_DROPDOWN);
      EXPECT_EQ(notes[0].id, c.dropped);
      EXPECT_EQ(notes[0].from, static_cast<UINT_PTR>(kToolbarId));
      EXPECT_EQ(notes[0].control, toolbar);
      // Taken inside the notification; the checks after the click show that the button does not
      // stay down.
      EXPECT_TRUE(notes[0].pressedMeanwhile);
      EXPECT_TRUE(commands.empty());
    } else {
      EXPECT_TRUE(notes.empty());
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(commands[0].id, c.command);
    }
    EXPECT_FALSE(pressed(101));
    EXPECT_FALSE(pressed(103));
  }
  // The form may be asked for tooltip text (a press names itself by its tip), never told of a drop-down.
  for (const Listener::Heard& note : form.of(WM_NOTIFY))
    EXPECT_NE(note.code, TBN_DROPDOWN);

  // A parent that answers "treat it as pressed" gets the command when the press ends over it.
  handle.heard.clear();
  // With this answer the toolbar carries on with an ordinary press after the notification. One
  // drop-down and one command are therefore heard for the same press.
  handle.dropDownAnswer = TBDDRET_TREATPRESSED;
  act("press toolbar 103");
  EXPECT_TRUE(pressed(103));
  act("release toolbar 103");
  expectNothingCaptured();
  ASSERT_EQ(handle.of(WM_NOTIFY).size(), 1u);
  ASSERT_EQ(handle.of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(handle.of(WM_COMMAND)[0].id, 103);

  // Without separate arrows a drop-down button drops down wherever it is pressed.
  handle.dropDownAnswer = TBDDRET_DEFAULT;
  // Takes TBSTYLE_EX_DRAWDDARROWS away, so button 101 loses its 14 wide arrow and shrinks from 37
  // to 23.
  send(TB_SETEXTENDEDSTYLE, 0, 0);
  EXPECT_EQ(rectOf(101).right - rectOf(101).left, 23);
  handle.heard.clear();
  act("click toolbar 101");
  ASSERT_EQ(handle.of(WM_NOTIFY).size(), 1u);
  EXPECT_EQ(handle.of(WM_NOTIFY)[0].id, 101);
  EXPECT_TRUE(handle.of(WM_COMMAND).empty());

  // Asking for an arrow a button does not have is the person's mistake, not a click elsewhere.
  automation::Result noArrow = automation::perform("click toolbar 100 arrow");
  EXPECT_FALSE(noArrow.ok);
  EXPECT_NE(noArrow.error.find("has no drop-down arrow"), std::string::npos) << noArrow.error;
  automation::Result absent = automation::perform("click toolbar 999");
  EXPECT_FALSE(absent.ok);
  EXPECT_NE(absent.error.find("no toolbar button 999"), std::string::npos) << absent.error;
}

TEST_F(ToolbarTest, WithTheFocusTheKeysStepOverWhatCannotBePressedPressAndDropDown)
{
  makeToolbar();
  send(TB_SETPARENT, reinterpret_cast<WPARAM>(handle.m_hWnd));
  send(TB_ENABLEBUTTON, 102, FALSE);
  ::SetFocus(toolbar);
  // The toolbar gives the hot button's index, so it is turned into a command by reading the
  // button. With no hot button the index is -1, the read fails and -1 is returned.
  auto hot = [&] {
    TBBUTTON b{};
    return send(TB_GETBUTTON, static_cast<WPARAM>(send(TB_GETHOTITEM)), reinterpret_cast<LPARAM>(&b)) ? b.idCommand : -1;
  };
  // The steps run in order, each from the button where the one before it stopped.
  struct Step {
    const char* key;
    int hot;
  };
  // Separators and the disabled 102 are passed; the ends go round.
  for (const Step& step : {Step{"Right", 100}, Step{"Right", 101}, Step{"Right", 103}, Step{"Right", 100},
                           Step{"Left", 103}, Step{"Home", 100}, Step{"End", 103}}) {
    act(std::string("key ") + step.key);
    EXPECT_EQ(hot(), step.hot) << step.key;
  }
  // From here: Home goes to 100, where Down does nothing and Enter sends command 100. Right goes
  // to 101, where Space sends command 101 and Down drops it down. Right passes the disabled 102 to
  // 103, which Enter drops down. That makes commands 100 and 101 and drop-downs 101 and 103.
  handle.heard.clear();
  act("key Home");
  act("key Down");  // a plain button has no drop-down
  act("key Enter");
  act("key Right");
  act("key Space");  // the main part of a drop-down button
  act("key Down");
  act("key Right");
  act("key Enter");  // a whole drop-down button drops down
  std::vector<Listener::Heard> commands = handle.of(WM_COMMAND), notes = handle.of(WM_NOTIFY);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].id, 100);
  EXPECT_EQ(commands[1].id, 101);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].id, 101);
  EXPECT_EQ(notes[1].id, 103);
  EXPECT_EQ(hot(), 103) << "the focus stayed, and so does the button";

  ::SetFocus(form.m_hWnd);
  EXPECT_EQ(send(TB_GETHOTITEM), -1) << "losing the focus clears the hot button";
}

TEST_F(ToolbarTest, APopupShownFromTheDropDownSitsUnderThePressedButtonUntilItCloses)
{
  makeToolbar();
  send(TB_SETPARENT, reinterpret_cast<WPARAM>(handle.m_hWnd));
  bool pressedWhileOpen = false;
  // The menu is tracked inside the notification, so the toolbar gets its answer after the menu has
  // closed, and until then the button has to stay pressed.
  handle.onDropDown = [&](const NMTOOLBARW& info) {
    RECT r{};
    ::SendMessageW(info.hdr.hwndFrom, TB_GETRECT, static_cast<WPARAM>(info.iItem), reinterpret_cast<LPARAM>(&r));
    ::MapWindowPoints(info.hdr.hwndFrom, nullptr, reinterpret_cast<POINT*>(&r), 2);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 1, L"First");
    // Queued before tracking starts, as TrackPopupMenu does not return before the menu closes. The
    // state is read first, then Escape ends the wait.
    person().then([&] { pressedWhileOpen = pressed(101); }).act("key Escape");
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_VERTICAL, r.left, r.bottom, &handle);
  };
  act("click toolbar 101 arrow");
  pump();
  EXPECT_TRUE(pressedWhileOpen);
  EXPECT_FALSE(pressed(101));
  expectNothingCaptured();
  // The toolbar takes presses again at once.
  act("click toolbar 100");
  // The one command is from button 100: the menu was left with Escape and sent none.
  EXPECT_EQ(handle.of(WM_COMMAND).size(), 1u);
}

TEST_F(ToolbarTest, TooltipTextsAreAskedOfTheParentWindowAndFollowTheButtons)
{
  makeToolbar();
  // Separates the two roles: commands and drop-downs would go to handle, while texts must still be
  // asked of form.
  send(TB_SETPARENT, reinterpret_cast<WPARAM>(handle.m_hWnd));
  auto tooltip = reinterpret_cast<HWND>(send(TB_GETTOOLTIPS));
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(::SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 4) << "one tool per button, none for separators";
  // Gives the tip's text, or a bracketed word when there is none to read. Neither word can equal
  // an expected "Tip" text, so a failure tells which step went wrong.
  auto shown = [&]() -> std::wstring {
    if (!::IsWindowVisible(tooltip))
      return L"(hidden)";
    // The first message fills the structure with the tool now shown. Then lpszText is pointed at a
    // local buffer, and that same structure asks for the text.
    TOOLINFOW info;
    if (!::SendMessageW(tooltip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)))
      return L"(no tool)";
    WCHAR text[80] = {};
    info.lpszText = text;
    ::SendMessageW(tooltip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    return text;
  };
  act("move toolbar 100");
  EXPECT_EQ(shown(), L"Tip 100");
  act("move toolbar 102");
  EXPECT_EQ(shown(), L"Tip 102");
  // Changed between two moves, so the next request has to be made in the form the parent now
  // names.
  form.narrow = true;
  act("move toolbar 101");
  EXPECT_EQ(shown(), L"Tip 101") << "asked in the narrow form the parent takes";
  EXPECT_FALSE(form.of(WM_NOTIFY).empty());
  // Hot button changes are left out by of(), so anything found here was sent to the wrong window.
  for (const Listener::Heard& h : handle.of(WM_NOTIFY))
    ADD_FAILURE() << "the notification parent was asked: " << h.code;

  // A wider separator moves button 102: its tool moves with it, and a deleted button loses its tool.
  act("move 380,150");
  TBBUTTONINFOW info;
  info.dwMask = TBIF_SIZE | TBIF_BYINDEX;
  // From 20 to 60 wide, which moves button 102 from 88 to 128. A tool still at the old place would
  // not show its tip.
  info.cx = 60;
  send(TB_SETBUTTONINFOW, 3, reinterpret_cast<LPARAM>(&info));
  act("move toolbar 102");
  EXPECT_EQ(shown(), L"Tip 102");
  // Item 0 is button 100, so three of the four tools remain.
  send(TB_DELETEBUTTON, 0);
  EXPECT_EQ(::SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 3);
  ::DestroyWindow(toolbar);
  EXPECT_FALSE(::IsWindow(tooltip)) << "the toolbar's own tooltip goes with it";
}

TEST_F(ToolbarTest, ImagesAreDrawnFromTheListShiftedWhenPressedAndGreyedWhenDisabled)
{
  makeToolbar();
  RECT r = rectOf(100);
  POINT corner = imageCorner(r);
  EXPECT_EQ(pixelNow(corner), kImageColors[0]);
  // Inside the image but on its two pixel border, which is the key colour in the source picture.
  EXPECT_EQ(pixelNow({r.left + 3, r.top + 3}), GetSysColor(COLOR_BTNFACE)) << "the mask keeps the border out";
  // The new image number is in the low word of the last argument.
  send(TB_CHANGEBITMAP, 100, MAKELPARAM(2, 0));
  EXPECT_EQ(send(TB_GETBITMAP, 100), 2);
  EXPECT_EQ(pixelNow(corner), kImageColors[2]);
  TBBUTTONINFOW info;
  info.dwMask = TBIF_IMAGE;
  info.iImage = 3;
  send(TB_SETBUTTONINFOW, 100, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(pixelNow(corner), kImageColors[3]);

  act("press toolbar 100");
  // The image moves by one, so its old first pixel now shows what lies behind the border, and the
  // colour starts one pixel further along.
  EXPECT_NE(pixelNow(corner), kImageColors[3]) << "moved one pixel right and down";
  EXPECT_EQ(pixelNow({corner.x + 1, corner.y + 1}), kImageColors[3]);
  act("release toolbar 100");

  send(TB_ENABLEBUTTON, 100, FALSE);
  // One picture serves the whole loop: 23 x 22 makes 506 pixels, and a capture for each would be
  // wasteful.
  Image picture = *CaptureWindow(toolbar);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      ASSERT_NE(pixel(picture, {x, y}), kImageColors[3]) << "greyed at " << x << "," << y;
  EXPECT_EQ(pixel(picture, corner), GetSysColor(COLOR_BTNSHADOW));

  // A flat toolbar frames the button under the pointer only.
  RECT other = rectOf(102);
  // The last pixel inside the button's rectangle, where the right and bottom lines of the frame
  // meet.
  POINT edge{other.right - 1, other.bottom - 1};
  EXPECT_EQ(pixelNow(edge), GetSysColor(COLOR_BTNFACE));
  act("move toolbar 102");
  // The hot button is given by index; 102 is item 4.
  EXPECT_EQ(send(TB_GETHOTITEM), 4);
  EXPECT_NE(pixelNow(edge), GetSysColor(COLOR_BTNFACE));
  act("move 380,150");
  EXPECT_EQ(send(TB_GETHOTITEM), -1);
  EXPECT_EQ(pixelNow(edge), GetSysColor(COLOR_BTNFACE));
  // This test sets no other notification parent, so the toolbar asks form, and a non-zero answer
  // refuses the change.
  form.hotAnswer = 1;
  act("move toolbar 102");
  EXPECT_EQ(send(TB_GETHOTITEM), -1) << "the parent refused";
  EXPECT_EQ(pixelNow(edge), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ToolbarTest, BitmapsAddedToTheToolbarGoIntoAListItOwnsAndDestroys)
{
  // Counted after the fixture made its own list and before the toolbar exists, so a difference at
  // the end would be a list the toolbar left behind.
  int before = ImageList_LiveCount();
  makeToolbar();
  // Takes the fixture's list away. With none set, the toolbar has to make one for the bitmaps
  // added below.
  send(TB_SETIMAGELIST, 0, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP strip = CreateBitmap(32, 15, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, strip);
  RECT left{0, 0, 16, 15}, right{16, 0, 32, 15};
  HBRUSH green = CreateSolidBrush(kImageColors[1]), blue = CreateSolidBrush(kImageColors[2]);
  FillRect(dc, &left, green);
  FillRect(dc, &right, blue);
  DeleteObject(green);
  DeleteObject(blue);
  SelectObject(dc, old);
  DeleteDC(dc);
  // With a null instance the second field is the bitmap handle itself and not a resource number.
  TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(strip)};
  // The answer is the index of the first image added: 0 for the first pair and 2 for the second.
  EXPECT_EQ(send(TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)), 0);
  EXPECT_EQ(send(TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)), 2);
  // Deleted before the drawing is checked, so the toolbar has to draw from images it copied.
  DeleteObject(strip);
  auto owned = reinterpret_cast<HIMAGELIST>(send(TB_GETIMAGELIST));
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(owned), 4);
  EXPECT_EQ(pixelNow(imageCorner(rectOf(100))), kImageColors[1]);
  // The list now holds green, blue, green, blue, and button 102 uses image 2.
  EXPECT_EQ(pixelNow(imageCorner(rectOf(102))), kImageColors[1]) << "image 2 is the second bitmap's first";
  ::DestroyWindow(toolbar);
  EXPECT_EQ(ImageList_LiveCount(), before) << "the owned list went with the toolbar";
}

TEST_F(ToolbarTest, TheGoldenPictureShowsFlatButtonsSeparatorsAndArrows)
{
  makeToolbar();
  send(TB_CHECKBUTTON, 102, TRUE);
  send(TB_ENABLEBUTTON, 103, FALSE);
  // Leaves the pointer on the button, so the picture includes the frame of a hot one beside a
  // checked and a disabled button.
  act("move toolbar 100");
  std::optional<Image> picture = CaptureWindow(toolbar);
  ASSERT_TRUE(picture);
  expectMatchesGolden(*picture, "toolbar");

  // Without the flat style every button stands raised, and separators are plain gaps.
  ::DestroyWindow(toolbar);
  makeToolbar(TBSTYLE_TOOLTIPS);
  send(TB_CHECKBUTTON, 102, TRUE);
  act("press toolbar 100");
  picture = CaptureWindow(toolbar);
  // Released away from the buttons so that no command is sent, and before the assertion, which
  // could otherwise leave the test with the mouse still held.
  act("release 380,150");
  ASSERT_TRUE(picture);
  expectMatchesGolden(*picture, "toolbar_raised");
}

TEST_F(ToolbarTest, AutoSizeFitsTheToolbarToItsButtonsAlongTheParentsEdge)
{
  struct Case {
    DWORD style;
    RECT expected;  // in the parent's client area (400 x 200)
  };
  // The buttons are 22 high and the divider adds 2, giving 24. At the bottom edge the bar starts
  // at 200 - 22 = 178. Without parent alignment it keeps its place and width and just the height
  // is fitted, 20 + 22 = 42. With CCS_NORESIZE the 30 high rectangle stays as created.
  for (const Case& c : {Case{CCS_TOP | CCS_NODIVIDER, {0, 0, 400, 22}}, Case{CCS_TOP, {0, 0, 400, 24}},
                        Case{CCS_BOTTOM | CCS_NODIVIDER, {0, 178, 400, 200}},
                        Case{CCS_NOPARENTALIGN | CCS_NODIVIDER, {10, 20, 310, 42}},
                        Case{CCS_NORESIZE | CCS_NODIVIDER, {10, 20, 310, 50}}}) {
    SCOPED_TRACE(c.style);
    toolbar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | c.style, 10, 20,
                                300, 30, form.m_hWnd, nullptr, nullptr, nullptr);
    // Autosizing needs the buttons in place, because the height comes from them.
    setUp(TBSTYLE_EX_DRAWDDARROWS);
    send(TB_AUTOSIZE);
    RECT r{};
    ::GetWindowRect(toolbar, &r);
    ::MapWindowPoints(nullptr, form.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_TRUE(EqualRect(&r, &c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    ::DestroyWindow(toolbar);
  }
}

TEST_F(ToolbarTest, WithoutNoDividerAnEtchedLineInTheFrameSitsAboveTheButtons)
{
  toolbar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | TBSTYLE_FLAT,
                              10, 20, 300, 30, form.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kToolbarId)),
                              nullptr, nullptr);
  setUp(TBSTYLE_EX_DRAWDDARROWS);
  RECT client{};
  ::GetClientRect(toolbar, &client);
  // The window is 30 high, and the two rows of the line belong to the frame.
  EXPECT_EQ(client.bottom, 28);
  Image picture = *CaptureWindow(toolbar);
  // Picture coordinates count from the window's edge, so rows 0 and 1 are the dark and the light
  // half of the line.
  EXPECT_EQ(toColorRef(picture.at(150, 0)), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(toColorRef(picture.at(150, 1)), GetSysColor(COLOR_BTNHIGHLIGHT));
  // The client area starts two pixels lower than the window, and the click still has to find its
  // button.
  act("click toolbar 102");
  ASSERT_EQ(form.of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(form.of(WM_COMMAND)[0].id, 102);
}

// A framework toolbar that leaves room for a gripper on the left of its frame and paints it.
class GripperToolbar : public CWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    // The base runs first. The toolbar works out and paints its own frame, and the gripper is then
    // added on top; the other way round its results would replace the change.
    LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_NCCALCSIZE) {
      // With a non-zero wParam the message carries the larger structure, whose first rectangle is
      // the one to adjust. Otherwise lParam points at a single rectangle. Moving its left edge by
      // 6 narrows the client area.
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      r->left += 6;
    } else if (message == WM_NCPAINT) {
      // A window device context covers the frame and counts from the window's corner, so the 6
      // pixel strip starts at 0. The height of 30 matches the bar the test creates.
      HDC dc = ::GetWindowDC(m_hWnd);
      RECT grip{0, 0, 6, 30};
      HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
      ::FillRect(dc, &grip, red);
      ::DeleteObject(red);
      ::ReleaseDC(m_hWnd, dc);
    }
    return result;
  }
};

TEST_F(ToolbarTest, AFrameworkSubclassMovesTheClientAreaAndPaintsTheFrame)
{
  GripperToolbar bar;
  ASSERT_TRUE(bar.CreateEx(0, TOOLBARCLASSNAMEW, nullptr,
                           WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER | TBSTYLE_FLAT, 10, 20,
                           300, 30, form.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kToolbarId))));
  // setUp() sends its messages to this member, so it has to name the new window first.
  toolbar = bar.m_hWnd;
  setUp(TBSTYLE_EX_DRAWDDARROWS);
  CRect client;
  bar.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 294);
  POINT origin{0, 0};
  bar.ClientToScreen(&origin);
  // The form is at 0,0, the bar at 10 within it, and the gripper takes 6 more.
  EXPECT_EQ(origin.x, 16);

  ::RedrawWindow(toolbar, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  Image picture = *CaptureWindow(toolbar);
  EXPECT_EQ(toColorRef(picture.at(2, 10)), RGB(255, 0, 0)) << "the frame is the subclass's";
  // Button rectangles count from the client area and the picture from the window, hence the 6
  // added across. Nothing is added down, as the frame has no part at the top.
  EXPECT_EQ(toColorRef(picture.at(6 + imageCorner(rectOf(100)).x, imageCorner(rectOf(100)).y)), kImageColors[0]);

  act("click toolbar 100");
  ASSERT_EQ(form.of(WM_COMMAND).size(), 1u) << "the button is found and pressed where it now is";
  EXPECT_EQ(form.of(WM_COMMAND)[0].id, 100);
  // Destroyed while the object still exists. Otherwise the form would destroy the window in
  // TearDown, after this local object had gone.
  bar.DestroyWindow();
}

}  // namespace
