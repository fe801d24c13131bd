// The UI library's numeric and angle edits, and its dialog that steps aside while the person
// works in the drawing.

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "acui/CAcUiDialog.h"
#include "acui/CAcUiEdit.h"
#include "afx/MessageMap.h"
#include "afx/WindowFramework.h"
#include "ed/aced.h"
#include "res/test_resource.h"
#include "rx/textconv.h"
#include "support/ResourceFixture.h"

// Declared outside the unnamed namespace below, because a declaration inside it would name a
// different function, local to this file.
void RegisterAcUiTestResources(HMODULE module);

namespace {

// The smallest dialog with both kinds of edit: the ratio must lie in 0.1 to 10 and the angle in 0
// to 360. The tests drive it by control number, 1008 for the ratio and 1002 for the angle, with 1
// for OK and 2 for Cancel.
class FormDlg : public CAcUiDialog {
 public:
  explicit FormDlg(CWnd* parent) : CAcUiDialog(IDD_FORM, parent) {}
  CAcUiNumericEdit ratioEdit;
  CAcUiAngleEdit angleEdit;
  // Starts inside the range set below, so an untouched field would pass.
  double ratio = 1;

 protected:
  void DoDataExchange(CDataExchange* dx) override
  {
    DDX_Control(dx, IDC_RATIO, ratioEdit);
    DDX_Control(dx, IDC_COUNT, angleEdit);
    // The same control is exchanged twice: DDX_Control ties it to the edit that checks the range,
    // and DDX_Text moves its number to and from ratio.
    DDX_Text(dx, IDC_RATIO, ratio);
  }
  BOOL OnInitDialog() override
  {
    // The base call runs the first data exchange, which binds the edits to their windows; SetValue
    // needs that window to write its text.
    CAcUiDialog::OnInitDialog();
    ratioEdit.SetRange(0.1, 10);
    angleEdit.SetRange(0, 360);
    angleEdit.SetValue(0);
    return TRUE;
  }
};

// A dialog with a button that picks a point in the drawing, as a save dialog picks its table.
class PickingDlg : public FormDlg {
 public:
  using FormDlg::FormDlg;
  ads_point picked = {0, 0, 0};
  int status = 0;
  bool hiddenWhilePicking = false;

 protected:
  const MessageMap* GetMessageMap() const override
  {
    // Chaining to the map of FormDlg keeps the inherited handlers; only the click on the pick
    // button is added.
    static const MessageMap map(FormDlg::GetMessageMap(), {
        onControl(BN_CLICKED, IDC_VISIBLE, &PickingDlg::OnPick),
    });
    return &map;
  }
  void OnPick()
  {
    BeginEditorCommand();
    // Sampled between Begin and Complete, the only time the dialog should be out of sight.
    hiddenWhilePicking = !IsWindowVisible();
    status = acedGetPoint(nullptr, L"\nPick a point: ", picked);
    CompleteEditorCommand();
  }
};

// Gives each test a visible, active owner window standing for the editor. The owner is created
// after the base SetUp and destroyed before the base TearDown, so it lives entirely within the
// fixture's resources.
class AcUiDialogTest : public ModuleResourcesTest {
 protected:
  AcUiDialogTest() : ModuleResourcesTest(RegisterAcUiTestResources) {}
  void SetUp() override
  {
    ModuleResourcesTest::SetUp();
    owner.CreateEx(0, nullptr, L"Editor", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr);
    owner.SetActiveWindow();
  }
  void TearDown() override
  {
    owner.DestroyWindow();
    ModuleResourcesTest::TearDown();
  }
  CWnd owner;
};

TEST_F(AcUiDialogTest, EditsTakeNumbersWithinTheirRangeAndSayWhatTheyNeed)
{
  // One text typed into one edit. An empty range means SetRange is not called, and value counts
  // only when ok is true.
  struct Case {
    bool angle;
    std::optional<std::pair<double, double>> range;
    const wchar_t* text;
    bool ok;
    double value;
    const wchar_t* reason;
  };
  // Both ends of a range are accepted (0.1 and 10 pass, 10.01 does not), blanks around a number
  // are ignored, and "inf" is refused although C number parsing would take it. The reason names
  // the limits only when a range is set.
  const std::vector<Case> cases = {
      {false, {}, L"2.5", true, 2.5, L""},
      {false, {}, L" 3 ", true, 3, L""},
      {false, {}, L"1e3", true, 1000, L""},
      {false, {}, L"", false, 0, L"Please enter a number."},
      {false, {}, L"abc", false, 0, L"Please enter a number."},
      {false, {}, L"1.2.3", false, 0, L"Please enter a number."},
      {false, {}, L"inf", false, 0, L"Please enter a number."},
      {false, std::pair{0.1, 10.0}, L"10", true, 10, L""},
      {false, std::pair{0.1, 10.0}, L"0.1", true, 0.1, L""},
      {false, std::pair{0.1, 10.0}, L"10.01", false, 0, L"Please enter a number from 0.1 to 10."},
      {false, std::pair{0.1, 10.0}, L"-1", false, 0, L"Please enter a number from 0.1 to 10."},
      {true, {}, L"-45", true, -45, L""},
      {true, {}, L"400", true, 400, L"" /* turns are kept as typed */},
      {true, {}, L"north", false, 0, L"Please enter an angle in degrees."},
      {true, std::pair{0.0, 360.0}, L"361", false, 0, L"Please enter an angle from 0 to 360 degrees."},
  };
  for (const Case& c : cases) {
    CAcUiNumericEdit numeric;
    CAcUiAngleEdit angle;
    // The cast makes both branches lvalues of the base type, so edit refers to the chosen object
    // itself.
    CAcUiEdit& edit = c.angle ? static_cast<CAcUiEdit&>(angle) : numeric;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &owner, 50));
    if (c.range)
      edit.SetRange(c.range->first, c.range->second);
    edit.SetWindowText(c.text);
    std::wstring reason;
    EXPECT_EQ(edit.Check(&reason), c.ok) << "\"" << toUtf8(c.text) << "\"";
    EXPECT_EQ(reason, c.reason) << "\"" << toUtf8(c.text) << "\"";
    if (c.ok) {
      EXPECT_DOUBLE_EQ(edit.GetValue(), c.value);
    }
    // Each round creates its edit with the same number, 50, so the window goes before the next one
    // is made.
    edit.DestroyWindow();
  }

  CAcUiAngleEdit angle;
  // The minimum 10 lies above the maximum 5; the refused call must leave the edit without a range.
  EXPECT_FALSE(angle.SetRange(10, 5)) << "an empty range is refused";
  EXPECT_FALSE(angle.HasRange());
  ASSERT_TRUE(angle.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &owner, 51));
  // Radians are shown as degrees: pi/2 appears as 90. The way back goes through Convert, which
  // turns the typed 180 into the stored pi.
  angle.SetRadians(std::numbers::pi / 2);
  EXPECT_EQ(angle.GetWindowText(), L"90");
  angle.SetWindowText(L"180");
  ASSERT_TRUE(angle.Convert());
  EXPECT_DOUBLE_EQ(angle.GetRadians(), std::numbers::pi);
}

TEST_F(AcUiDialogTest, ValidateTellsThePersonAndReturnsToTheField)
{
  CAcUiNumericEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 100, 30), &owner, 52));
  edit.SetRange(1, 5);
  edit.SetWindowText(L"9");
  // The answer is queued before Validate, because the message box inside it waits until someone
  // replies.
  person().act("answer OK");
  EXPECT_FALSE(edit.Validate());
  EXPECT_THAT(output(), ::testing::HasSubstr("Please enter a number from 1 to 5."));
  EXPECT_EQ(GetFocus(), edit.m_hWnd);
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 1) << "the bad text is selected, ready to be typed over";
  EXPECT_EQ(edit.GetWindowText(), L"9") << "nothing typed is lost";
}

TEST_F(AcUiDialogTest, OkIsRefusedUntilEveryFieldHoldsWhatItNeeds)
{
  // The first OK fails on 50 in the ratio. The second passes 2.5 but fails on -1 in the angle, and
  // the third passes 2.5 and 30 and closes the dialog.
  FormDlg dialog(&owner);
  person()
      .act("type 1008 50")
      .act("click 1")
      .act("answer OK")
      .then([&] {
        EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
        EXPECT_EQ(GetFocus(), dialog.ratioEdit.m_hWnd);
      })
      .act("type 1008 2.5")
      .act("type 1002 -1")  // the angle edit: refused next
      .act("click 1")
      .act("answer OK")
      .act("type 1002 30")
      .act("click 1");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(dialog.ratio, 2.5);
  EXPECT_THAT(output(), ::testing::HasSubstr("Please enter a number from 0.1 to 10."));
  EXPECT_THAT(output(), ::testing::HasSubstr("Please enter an angle from 0 to 360 degrees."));
}

TEST_F(AcUiDialogTest, TheDialogStepsAsideWhileThePersonPicksInTheEditor)
{
  FormDlg dialog(&owner);
  ads_point picked = {0, 0, 0};
  int status = 0;
  person()
      .then([&] {
        EXPECT_TRUE(dialog.IsWindowVisible());
        EXPECT_FALSE(owner.IsWindowEnabled()) << "a modal dialog holds its owner";
        dialog.BeginEditorCommand();
        EXPECT_TRUE(dialog.IsInEditorCommand());
        EXPECT_FALSE(dialog.IsWindowVisible());
        EXPECT_TRUE(owner.IsWindowEnabled()) << "the editor takes input again";
        // Nested calls are not counted: the single CompleteEditorCommand below brings the dialog
        // back after two Begins.
        dialog.BeginEditorCommand();  // twice is once
        // This call runs inside the first scripted step and is answered by the next one, the typed
        // "3,4".
        status = acedGetPoint(nullptr, L"\nPick a point: ", picked);
        dialog.CompleteEditorCommand();
        EXPECT_FALSE(dialog.IsInEditorCommand());
        EXPECT_TRUE(dialog.IsWindowVisible());
        EXPECT_FALSE(owner.IsWindowEnabled());
        EXPECT_EQ(GetActiveWindow(), dialog.m_hWnd);
      })
      .type("3,4")
      .act("click 2");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(status, RTNORM);
  EXPECT_DOUBLE_EQ(picked[0], 3);
  EXPECT_DOUBLE_EQ(picked[1], 4);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(AcUiDialogTest, AButtonOfTheDialogCanHandThePersonToTheEditorAndBack)
{
  PickingDlg dialog(&owner);
  // The button is used twice: the first pick is answered with 5,6, the second with an empty line.
  // The dialog must survive both and still take OK.
  person().act("click 1004").type("5,6").act("click 1004").type("").act("click 1");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.hiddenWhilePicking);
  // status holds the result of the latest pick only, so the first one is checked through the
  // echoed prompt below.
  EXPECT_EQ(dialog.status, RTNONE) << "the second pick was given up with Enter";
  EXPECT_THAT(output(), ::testing::HasSubstr("Pick a point: 5,6"));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(AcUiDialogTest, GivingUpInTheEditorBringsTheDialogBackAndCancelsIt)
{
  FormDlg dialog(&owner);
  bool visibleAgain = false;
  person().then([&] {
    dialog.BeginEditorCommand();
    // Cancelling does two things at once: the dialog is shown again and DoModal ends with
    // IDCANCEL.
    dialog.CancelEditorCommand();
    visibleAgain = dialog.IsWindowVisible() != FALSE;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(visibleAgain);
  EXPECT_TRUE(owner.IsWindowEnabled());

  // Without restoring, the dialog stays hidden for its owner to end.
  FormDlg hidden(&owner);
  person().then([&] {
    hidden.BeginEditorCommand();
    hidden.CompleteEditorCommand(false);
    EXPECT_FALSE(hidden.IsWindowVisible());
    EXPECT_FALSE(owner.IsWindowEnabled());
    // With false the dialog stays hidden and its owner disabled, so nobody could click it closed;
    // EndDialog is what lets DoModal return.
    hidden.EndDialog(IDOK);
  });
  EXPECT_EQ(hidden.DoModal(), IDOK);
}

}  // namespace
