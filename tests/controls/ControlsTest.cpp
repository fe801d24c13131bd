// The system's controls worked by a person in a plain window: typing and selecting in edits, list
// and combo boxes with their notifications, owner-drawn combo boxes drawn by their own object,
// check boxes, radio buttons and notifying statics.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "afx/WindowFramework.h"
#include "support/WindowFixture.h"
#include "win/Automation.h"

namespace {

// The window the controls sit in: it keeps the notifications (control, code) it hears.
class Form : public CWnd {
 public:
  // Entries stay in arrival order with repeats kept: codes() gives that order back and count()
  // counts the repeats. Tests clear it to judge a single step.
  std::vector<std::pair<int, int>> heard;
  // Counts presses that reach the form itself. A press on a child control goes to that child's
  // window procedure, so a rise here means the point was not claimed by a control.
  int clicksOnForm = 0;

  void create() { CreateEx(0, nullptr, L"Form", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr); }
  int count(int id, int code) const { return static_cast<int>(std::count(heard.begin(), heard.end(), std::pair{id, code})); }
  std::vector<int> codes(int id) const
  {
    std::vector<int> out;
    for (auto [from, code] : heard)
      if (from == id)
        out.push_back(code);
    return out;
  }

 protected:
  // The low word of wParam is the control's identifier and the high word its notification code.
  // The pair is recorded before the base class handles the message, so it is kept whatever the
  // base answers.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    heard.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_LBUTTONDOWN)
      ++clicksOnForm;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class ControlsTest : public WindowTest {
 protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    form.create();
  }
  void TearDown() override
  {
    // Destroying the form destroys its child controls too, so windows from make() need no clean-up
    // of their own. It has to happen while the base fixture is still set up.
    form.DestroyWindow();
    WindowTest::TearDown();
  }
  // Takes r as edges in the form's client area and turns them into the position and size that
  // window creation wants: {10, 10, 200, 30} becomes 190 wide and 20 high. For a child window the
  // menu argument carries the identifier, which is how notifications and actions name the control.
  HWND make(const wchar_t* cls, const wchar_t* text, DWORD style, RECT r, int id)
  {
    HWND h = ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, form.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               nullptr, nullptr);
    ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    // In the order they were made, as a dialog places its controls (radio groups follow it).
    ::SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return h;
  }
  static std::wstring text(HWND h) { return CWnd::FromHandle(h)->GetWindowText(); }
  Form form;
};

TEST_F(ControlsTest, AnEditTakesTypingAndKeysAtItsCaretAndSelection)
{
  HWND edit = make(WC_EDITW, L"", ES_AUTOHSCROLL, {10, 10, 200, 30}, 10);
  struct Case {
    std::vector<std::string> actions;
    const wchar_t* expected;
  };
  // The cases share one edit. Each starts with "type 10", which replaces whatever the case before
  // it left, so none needs clearing. In the fourth, Shift+End selects "bc", yet the result is "x"
  // and not "ax", because the typing action selects the whole text first. The fifth presses a bare
  // key instead, which replaces just the selected "a".
  const std::vector<Case> cases = {
      {{"type 10 abc"}, L"abc"},
      {{"type 10 abc", "key End", "key Left", "key Backspace"}, L"ac"},
      {{"type 10 abc", "key Home", "key Delete"}, L"bc"},
      {{"type 10 abc", "key Home", "key Right", "key Shift+End", "type 10 x"}, L"x"},  // typing into selects all
      {{"type 10 abc", "key Home", "key Shift+Right", "key X"}, L"xbc"},
      {{"type 10 abc", "key Ctrl+A", "key Delete"}, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions.back());
    for (const std::string& a : c.actions)
      act(a);
    EXPECT_EQ(text(edit), c.expected);
  }
  // A lower bound, since the number of changes announced per typed string is not what is tested.
  // With six cases, more than six means that some case announced several.
  EXPECT_GT(form.count(10, EN_CHANGE), 6);
  EXPECT_GT(form.count(10, EN_SETFOCUS), 0);
}

TEST_F(ControlsTest, AnEditKeepsToItsStyle)
{
  HWND readOnly = make(WC_EDITW, L"fixed", ES_READONLY | ES_AUTOHSCROLL, {10, 10, 200, 30}, 11);
  HWND digits = make(WC_EDITW, L"", ES_NUMBER | ES_AUTOHSCROLL, {10, 40, 200, 60}, 12);
  HWND narrow = make(WC_EDITW, L"", 0, {10, 70, 50, 90}, 13);
  HWND scrolled = make(WC_EDITW, L"", ES_AUTOHSCROLL, {10, 100, 50, 120}, 14);

  // The result is read directly because the refusal is the expected outcome, and its error text
  // has to name the reason.
  automation::Result refused = automation::typeInto(11, L"x");
  EXPECT_FALSE(refused.ok);
  EXPECT_THAT(refused.error, ::testing::HasSubstr("read-only"));
  // The second way in: a click gives the edit the focus and a plain key follows, so here the
  // control itself has to turn the character down.
  act("click 11");
  act("key A");
  EXPECT_EQ(text(readOnly), L"fixed");

  act("type 12 1a2.5");
  EXPECT_EQ(text(digits), L"125");
  act("type 13 a long line of text");
  EXPECT_LT(text(narrow).size(), 20u) << "without sideways scrolling the text stops at the edge";
  // This notification tells the parent that typed text was cut because it did not fit.
  EXPECT_GT(form.count(13, EN_MAXTEXT), 0);
  // The same 40 wide box as control 13, but with sideways scrolling, so all 19 characters are
  // kept.
  act("type 14 a long line of text");
  EXPECT_EQ(text(scrolled), L"a long line of text");
}

TEST_F(ControlsTest, AListBoxSortsFindsAndKeepsItsSelectionThroughChanges)
{
  CListBox list;
  // The list object is attached to a window the form owns. Detach at the end gives the handle back
  // before the object goes out of scope, leaving the window for TearDown.
  list.Attach(make(WC_LISTBOXW, nullptr, LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT, {10, 10, 150, 100}, 20));
  for (const wchar_t* s : {L"pear", L"Apple", L"fig", L"banana"})
    list.AddString(s);
  std::vector<std::wstring> items;
  for (int i = 0; i < list.GetCount(); ++i) {
    std::wstring t;
    list.GetText(i, t);
    items.push_back(t);
  }
  EXPECT_THAT(items, ::testing::ElementsAre(L"Apple", L"banana", L"fig", L"pear"));
  // FindString matches the start of an item without regard to case, and -1 starts the search at
  // the top. FindStringExact also ignores case but needs the whole text, so "fi" does not find
  // "fig".
  EXPECT_EQ(list.FindString(-1, L"BA"), 1);
  EXPECT_EQ(list.FindStringExact(-1, L"FIG"), 2);
  EXPECT_EQ(list.FindStringExact(-1, L"fi"), LB_ERR);
  list.SetItemData(2, 77);
  EXPECT_EQ(list.GetItemData(2), 77u);
  // Index 9 is past the four items. The error comes back through an unsigned type, hence the cast.
  EXPECT_EQ(list.GetItemData(9), static_cast<DWORD_PTR>(LB_ERR));

  // The selection follows "fig": it starts at 2, drops to 1 when "Apple" goes, returns to 2 when
  // "Apricot" is sorted in at the front, and is lost when item 2 itself is deleted.
  list.SetCurSel(2);
  list.DeleteString(0);
  EXPECT_EQ(list.GetCurSel(), 1) << "the selected item moved up";
  list.AddString(L"Apricot");
  EXPECT_EQ(list.GetCurSel(), 2) << "and down again";
  list.DeleteString(2);
  EXPECT_EQ(list.GetCurSel(), LB_ERR) << "the selected item went";
  EXPECT_EQ(list.DeleteString(10), LB_ERR);
  // Has to stand before the first action below, because a person's selection is announced and
  // would fill the record.
  EXPECT_TRUE(form.heard.empty()) << "changes by the program are not announced";

  // The list now holds Apricot, banana and pear. Choosing "pear" selects index 2 and Up moves to
  // 1, two changes by a person and so two notifications.
  act("select 20 pear");
  act("key Up");
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_EQ(form.count(20, LBN_SELCHANGE), 2);
  list.Detach();
}

TEST_F(ControlsTest, AListTooLongForItsBoxScrollsByItsBar)
{
  CListBox list;
  list.Attach(make(WC_LISTBOXW, nullptr, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, {10, 10, 150, 90}, 21));
  for (int i = 0; i < 20; ++i)
    list.AddString(std::to_wstring(i).c_str());
  int bar = GetSystemMetrics(SM_CXVSCROLL);
  CRect client;
  list.GetClientRect(&client);
  // Whole rows that fit in the box. The expected positions are worked out from it, so they do not
  // depend on the font's height.
  int visible = client.Height() / list.GetItemHeight(0);
  struct Case {
    CPoint at;  // in the list's client area
    int top;
  };
  // The cases run in order on one list and build on each other. The arrow moves the top from 0 to
  // 1, the track adds a page of visible - 1 and gives visible, and the up arrow takes one off
  // again.
  for (const Case& c : {Case{{client.right - bar / 2, client.bottom - 2}, 1},  // the down arrow
                        Case{{client.right - bar / 2, client.bottom - bar - 3}, visible},  // the track below the thumb
                        Case{{client.right - bar / 2, 2}, visible - 1}}) {  // the up arrow
    // ClientToScreen rewrites the point in place, so it works on a copy of the constant case.
    CPoint screen = c.at;
    list.ClientToScreen(&screen);
    act("click " + std::to_string(screen.x) + "," + std::to_string(screen.y));
    EXPECT_EQ(list.GetTopIndex(), c.top);
  }
  EXPECT_EQ(list.GetCurSel(), LB_ERR) << "the bar is no item";
  act("select 21 19");
  EXPECT_EQ(list.GetCurSel(), 19);
  // The last item is brought into the bottom row, which leaves 20 - visible items above the box.
  EXPECT_EQ(list.GetTopIndex(), 20 - visible);
  list.Detach();
}

// An owner-drawn combo box with strings that measures and draws its items itself.
class SwatchCombo : public CComboBox {
 public:
  std::vector<UINT> drawn;
  // Set with |= and never reset by DrawItem, so one drawing of the closed field is enough whatever
  // is drawn after it.
  bool fieldDrawn = false;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override { item->itemHeight = 20; }
  // Paints nothing. It records the item drawn and whether the drawing was for the closed field,
  // which the system marks with ODS_COMBOBOXEDIT.
  void DrawItem(LPDRAWITEMSTRUCT item) override
  {
    drawn.push_back(item->itemID);
    fieldDrawn |= (item->itemState & ODS_COMBOBOXEDIT) != 0;
  }
};

TEST_F(ControlsTest, AnOwnerDrawnComboBoxIsMeasuredAndDrawnByItsOwnObject)
{
  SwatchCombo combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                           CRect(10, 10, 150, 200), &form, 30));
  CRect r;
  combo.GetWindowRect(&r);
  // The 20 from MeasureItem and 6 more around the field. The 190 high rectangle given to Create
  // does not show in the closed box.
  EXPECT_EQ(r.Height(), 26) << "one item high, whatever the height it was made with";
  for (const wchar_t* s : {L"0.00 mm", L"0.25 mm", L"0.50 mm"})
    combo.AddString(s);
  combo.SetItemData(1, 25);
  combo.SetCurSel(1);
  // Lets the pending paint run, without which DrawItem might not have been called yet.
  pump();
  EXPECT_TRUE(combo.fieldDrawn);
  EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 25u);
  EXPECT_EQ(combo.GetWindowText(), L"0.25 mm");

  act("select 30 0.50 mm");
  EXPECT_EQ(combo.GetCurSel(), 2);
  // The exact list also shows that filling the box and SetCurSel sent nothing. The choice is
  // confirmed before the list closes, and the change is announced last.
  EXPECT_THAT(form.codes(30), ::testing::ElementsAre(CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE));
  // Drops the drawings made so far, so the items found below were drawn after F4. A superset is
  // asked for because the closed field may be drawn again as well.
  combo.drawn.clear();
  act("key F4");
  EXPECT_THAT(combo.drawn, ::testing::IsSupersetOf({0u, 1u, 2u})) << "the dropped list draws its items";
  act("key Escape");
}

TEST_F(ControlsTest, AComboBoxWithAnEditTakesTypingAndEscapeGivesUpTheList)
{
  CComboBox combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWN | CBS_SORT | WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 120), &form, 31));
  combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
  for (const wchar_t* s : {L"Door", L"Arrow", L"Chair"})
    combo.AddString(s);
  act("type 31 Wind");
  EXPECT_EQ(combo.GetWindowText(), L"Wind");
  // "Wind" is no item of the list, so the text stands in the edit with nothing selected.
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_GT(form.count(31, CBN_EDITCHANGE), 0);

  act("select 31 Chair");
  EXPECT_EQ(combo.GetWindowText(), L"Chair");
  // CBS_SORT puts the strings in the order Arrow, Chair, Door, so "Chair" is index 1 although it
  // was added last.
  EXPECT_EQ(combo.GetCurSel(), 1);

  form.heard.clear();
  act("key F4");
  EXPECT_TRUE(combo.GetDroppedState());
  // Moves on from "Chair" in the open list, so that Escape has something to give up. The exact
  // codes below show no CBN_SELCHANGE for it.
  act("key Down");
  act("key Escape");
  EXPECT_FALSE(combo.GetDroppedState());
  EXPECT_EQ(combo.GetCurSel(), 1) << "Escape keeps the choice there was";
  EXPECT_THAT(form.codes(31), ::testing::ElementsAre(CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP));
  // A dropped list holds the mouse capture; if it were kept after closing, later clicks would go
  // to the wrong window.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ControlsTest, CheckBoxesRadioButtonsAndStaticsAnswerClicksAsOnTheDesktop)
{
  HWND autoCheck = make(WC_BUTTONW, L"Auto", BS_AUTOCHECKBOX, {10, 10, 100, 26}, 40);
  HWND plainCheck = make(WC_BUTTONW, L"Plain", BS_CHECKBOX, {10, 30, 100, 46}, 41);
  // WS_GROUP starts the radio group and the next button, without it, belongs to the same group.
  // That is why checking "Two" clears "One" below.
  HWND first = make(WC_BUTTONW, L"One", BS_AUTORADIOBUTTON | WS_GROUP, {10, 50, 100, 66}, 42);
  HWND second = make(WC_BUTTONW, L"Two", BS_AUTORADIOBUTTON, {10, 70, 100, 86}, 43);
  make(WC_STATICW, L"notifies", SS_NOTIFY, {150, 10, 250, 26}, 44);
  make(WC_STATICW, L"label", 0, {150, 30, 250, 46}, 45);
  make(WC_BUTTONW, L"Off", BS_PUSHBUTTON | WS_DISABLED, {150, 50, 250, 70}, 46);

  act("check 40 on");
  EXPECT_EQ(::SendMessageW(autoCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
  // Goes to the box because the action before it left the focus there.
  act("key Space");
  EXPECT_EQ(::SendMessageW(autoCheck, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "Space on the focused box";
  act("click 41");
  EXPECT_EQ(::SendMessageW(plainCheck, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "its owner checks a plain box";
  EXPECT_EQ(form.count(41, BN_CLICKED), 1);

  act("click 42");
  act("click 43");
  EXPECT_EQ(::SendMessageW(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(::SendMessageW(second, BM_GETCHECK, 0, 0), BST_CHECKED);

  act("click 44");
  EXPECT_EQ(form.count(44, STN_CLICKED), 1);
  // The count is compared with its value just before the click, so earlier presses on the form do
  // not matter.
  int before = form.clicksOnForm;
  // The point lies inside label 45. The form sits at 0,0 without a frame, so its client
  // coordinates are also screen coordinates.
  act("click 200,38");
  EXPECT_EQ(form.clicksOnForm, before + 1) << "a plain label lets the click through";

  EXPECT_FALSE(automation::perform("click 46").ok) << "a disabled button is no place to click";
  EXPECT_EQ(form.count(46, BN_CLICKED), 0);
}

}  // namespace
