// A dialog from the test script run modally under a scripted person: its fields filled from the
// dialog's members and read back, a wrong number refused with the framework's message box, list
// and combo choices, OK, Cancel, Enter and Escape; and a picture of it.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "afx/MessageMap.h"
#include "afx/WindowFramework.h"
#include "res/test_resource.h"
#include "support/ResourceFixture.h"
#include "win/Screen.h"

// Each test queues its steps with person() and then makes the blocking call, DoModal or
// MessageBoxW, which returns when a step closes the window; steps queued later would come too
// late. FormDialog moves values between members and controls in DoDataExchange and logs the
// notifications its message map receives in events. OnOK reads the fields back before it ends the
// dialog, while Cancel and Escape leave the members as they were. Results are checked after the
// call returns, or inside a then() step where the window must still exist.
void RegisterTestResources(HMODULE module);

namespace {

// A combo box that hears its own close-up, reflected by the dialog.
class KindCombo : public CComboBox {
 public:
  int closeUps = 0;

 protected:
  const MessageMap* GetMessageMap() const override
  {
    // Built on the first call and shared by all instances, so it can hold nothing that belongs to
    // one combo box. The base map is passed in to keep the framework's own handling reachable.
    static const MessageMap map(CComboBox::GetMessageMap(), {
        onControlReflect(CBN_CLOSEUP, &KindCombo::OnCloseUp),
    });
    return &map;
  }
  void OnCloseUp() { ++closeUps; }
};

class FormDialog : public CDialog {
 public:
  FormDialog() : CDialog(IDD_FORM) {}

  std::wstring name = L"Table 1";
  double ratio = 1.5;
  int count = 3;
  int visible = 1;
  std::wstring kind;
  std::wstring fruit;
  std::vector<std::string> events;
  KindCombo kinds;
  CListBox fruits;
  CEdit scale;

 protected:
  const MessageMap* GetMessageMap() const override
  {
    static const MessageMap map(CDialog::GetMessageMap(), {
        onControl(CBN_SELCHANGE, IDC_KIND, &FormDialog::OnKindChanged),
        onControl(LBN_SELCHANGE, IDC_ITEMS, &FormDialog::OnFruitChanged),
        on<WM_CONTEXTMENU>(&FormDialog::OnContextMenu),
        onCommandRange(ID_TEST_FIRST, ID_TEST_SECOND, &FormDialog::OnMenuCommand),
    });
    return &map;
  }

  void DoDataExchange(CDataExchange* dx) override
  {
    // Ties the three members to their windows during the exchange, which is what makes kinds,
    // fruits and scale usable afterwards in OnInitDialog and the handlers.
    DDX_Control(dx, IDC_KIND, kinds);
    DDX_Control(dx, IDC_ITEMS, fruits);
    DDX_Control(dx, IDC_SCALE, scale);
    DDX_Text(dx, IDC_NAME, name);
    DDX_Text(dx, IDC_RATIO, ratio);
    DDX_Text(dx, IDC_COUNT, count);
    DDX_Check(dx, IDC_VISIBLE, visible);
  }

  BOOL OnInitDialog() override
  {
    // The base call runs the first exchange, so it has to come before the lists are filled: until
    // then the control members have no windows.
    BOOL result = CDialog::OnInitDialog();
    for (const wchar_t* k : {L"Gamma", L"Alpha", L"Beta"})
      kinds.AddString(k);
    for (const wchar_t* f : {L"Pear", L"Apple", L"Plum", L"Fig"})
      fruits.AddString(f);
    // Index 0 is Alpha although Gamma was added first, because the list sorts itself. Selecting
    // from code sends no CBN_SELCHANGE, so events stays empty until the person chooses something.
    kinds.SetCurSel(0);
    scale.SetWindowText(L"read only");
    return result;
  }

  void OnOK() override
  {
    // By now the person has been told what is wrong with the field, so returning without EndDialog
    // keeps the dialog open for a correction.
    if (!UpdateData(TRUE))
      return;
    kinds.GetLBText(kinds.GetCurSel(), kind);
    fruits.GetText(fruits.GetCurSel(), fruit);
    EndDialog(IDOK);
  }

  // The fruit list's context menu, from the test script.
  void OnContextMenu(CWnd* wnd, CPoint point)
  {
    // Context menu messages from the other controls arrive here too and are dropped.
    if (wnd != &fruits)
      return;
    // The resource's first item is the popup that is shown. With this dialog as owner, the choice
    // comes back as a command in the range handled by OnMenuCommand.
    CMenu menu;
    if (menu.LoadMenu(IDR_TEST_MENU))
      menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
  }
  void OnMenuCommand(UINT id) { events.push_back("menu " + std::to_string(id)); }

  void OnKindChanged() { events.push_back("kind " + std::to_string(kinds.GetCurSel())); }
  void OnFruitChanged() { events.push_back("fruit " + std::to_string(fruits.GetCurSel())); }
};

class FormDialogTest : public ModuleResourcesTest {
 protected:
  FormDialogTest() : ModuleResourcesTest(RegisterTestResources) {}
};

TEST_F(FormDialogTest, FieldsAreFilledFromTheMembersAndReadBackOnOK)
{
  FormDialog dialog;
  std::vector<std::wstring> shown;
  person()
      .then([&] {
        // The texts are collected in a step because the controls are gone once DoModal has
        // returned.
        for (int id : {IDC_NAME, IDC_RATIO, IDC_COUNT, IDC_SCALE})
          shown.push_back(dialog.GetDlgItem(id)->GetWindowText());
        shown.push_back(dialog.kinds.GetWindowText());
      })
      .act("type 1001 Prices 2026")
      .act("type 1008 2.25")
      .act("type 1002 12")
      .act("check 1004 off")
      .act("select 1005 Gamma")
      .act("select 1006 Plum")
      .act("click 1");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_THAT(shown, ::testing::ElementsAre(L"Table 1", L"1.5", L"3", L"read only", L"Alpha"));
  EXPECT_EQ(dialog.name, L"Prices 2026");
  EXPECT_DOUBLE_EQ(dialog.ratio, 2.25);
  EXPECT_EQ(dialog.count, 12);
  EXPECT_EQ(dialog.visible, 0);
  EXPECT_EQ(dialog.kind, L"Gamma");
  EXPECT_EQ(dialog.fruit, L"Plum");
  // Sorted lists: Alpha Beta Gamma; Apple Fig Pear Plum.
  EXPECT_THAT(dialog.events, ::testing::ElementsAre("kind 2", "fruit 3"));
  // Picking Gamma drops the list down and closes it once, and the reflected notification reaches
  // the combo's own handler.
  EXPECT_EQ(dialog.kinds.closeUps, 1);
}

TEST_F(FormDialogTest, AWrongNumberIsRefusedWithTheMessageBoxAndTheDialogStaysOpen)
{
  FormDialog dialog;
  bool openAfterRefusal = false;
  int focusAfterRefusal = 0;
  person()
      .act("type 1008 2,5x")
      .act("click 1")
      .act("answer OK")
      .then([&] {
        // Sampled between the answer to the message box and the next typing, so it shows the state
        // the refusal itself left behind.
        openAfterRefusal = dialog.IsWindowVisible() != FALSE;
        focusAfterRefusal = ::GetDlgCtrlID(::GetFocus());
      })
      .act("type 1008 -0.5")
      .act("key Enter");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(focusAfterRefusal, IDC_RATIO);
  EXPECT_DOUBLE_EQ(dialog.ratio, -0.5);
  EXPECT_THAT(output(), ::testing::HasSubstr("[Form] Please enter a number. (OK)"));
}

TEST_F(FormDialogTest, AContextMenuChoiceArrivesAsACommandAndTheDialogStaysOpen)
{
  FormDialog dialog;
  // The marker "after" is pushed by the step that follows the menu choice, so its place in events
  // proves that the command had arrived by then and the dialog was still running.
  person().act("click right 1006").act("menu Second").then([&] { dialog.events.push_back("after"); }).act("key Escape");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_THAT(dialog.events, ::testing::ElementsAre("menu " + std::to_string(ID_TEST_SECOND), "after"));
}

TEST_F(FormDialogTest, TabSelectsAnEditsTextSoTypingReplacesIt)
{
  FormDialog dialog;
  // The name field has the focus first; Tab goes to the scale field, whose text is selected.
  person().act("key Tab").act("key 7").act("key Enter");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Typing without a selection would have added to the old 1.5, giving 1.57 or 71.5; exactly 7
  // means the text was replaced.
  EXPECT_DOUBLE_EQ(dialog.ratio, 7.0);
  EXPECT_EQ(dialog.name, L"Table 1");
}

TEST_F(FormDialogTest, CancelEscapeAndEnterEndTheDialogAsAPersonExpects)
{
  struct Case {
    const char* action;
    INT_PTR result;
    // Whether the typed name must have reached the member when the dialog ends.
    bool readBack;
  };
  for (const Case& c : {Case{"click 2", IDCANCEL, false}, Case{"key Escape", IDCANCEL, false},
                        Case{"key Enter", IDOK, true}}) {
    SCOPED_TRACE(c.action);
    // A new dialog for each case, so name starts from "Table 1" again.
    FormDialog dialog;
    person().act("type 1001 Changed").act(c.action);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.name, c.readBack ? L"Changed" : L"Table 1");
  }
}

TEST_F(FormDialogTest, MessageBoxesAnswerWithThePressedButtonAndShowTheirText)
{
  struct Case {
    UINT type;
    const char* answer;
    int result;
  };
  for (const Case& c : {Case{MB_OK, "OK", IDOK}, Case{MB_OKCANCEL | MB_ICONQUESTION, "Cancel", IDCANCEL},
                        Case{MB_YESNO | MB_ICONWARNING, "No", IDNO}, Case{MB_YESNO, "Yes", IDYES}}) {
    SCOPED_TRACE(c.answer);
    person().act(std::string("answer ") + c.answer);
    EXPECT_EQ(::MessageBoxW(nullptr, L"Replace it?\nIt exists.", L"Save", c.type), c.result);
  }
  EXPECT_THAT(output(), ::testing::HasSubstr("[Save] Replace it?"));
  EXPECT_THAT(output(), ::testing::HasSubstr("(Yes/No)"));

  // Enter presses the focused button; Tab takes the focus round them.
  person().act("key Tab").act("key Enter");
  // The focus starts on Yes, one Tab moves it to No, and Enter presses No.
  EXPECT_EQ(::MessageBoxW(nullptr, L"Keep it?", L"Save", MB_YESNO | MB_DEFBUTTON1), IDNO);

  // A button the box does not have is the person's mistake, and the box stays for the next step.
  person().act("answer Yes").act("key Enter");
  // The box has only OK, so the first step fails and is recorded, and Enter then closes the box.
  EXPECT_EQ(::MessageBoxW(nullptr, L"Done.", L"Save", MB_OK), IDOK);
  std::vector<std::string> failures = takeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THAT(failures[0], ::testing::HasSubstr("no button \"Yes\""));
}

TEST_F(FormDialogTest, TheGoldenPictureOfTheDialogShowsFrameCaptionControlsAndFocus)
{
  // The picture is taken before Escape, while m_hWnd still names a window. Choosing Fig and then
  // clicking the name field puts a selection and a focused edit into it.
  FormDialog dialog;
  person()
      .act("select 1006 Fig")
      .act("click 1001")
      .then([&] { expectMatchesGolden(*CaptureWindow(dialog.m_hWnd), "form_dialog"); })
      .act("key Escape");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
