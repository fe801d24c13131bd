// Dialogs from the test script: controls placed in dialog units through the dialog's font, the
// dialog's own keys (Enter, Escape, Tab), modal results and modeless dialogs.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "afx/CDialog.h"
#include "afx/WindowFramework.h"
#include "res/test_resource.h"
#include "support/ResourceFixture.h"

void RegisterTestResources(HMODULE module);

namespace {

// Records the order in which the dialog's handlers run. Each override passes on to CDialog after
// logging, so the dialog still starts and closes as usual and the log can be read once DoModal
// returns.
class KeysDialog : public CDialog {
 public:
  KeysDialog() : CDialog(IDD_KEYS) {}
  std::vector<std::string> log;

  BOOL OnInitDialog() override
  {
    log.push_back("init");
    return CDialog::OnInitDialog();
  }
  void OnOK() override
  {
    log.push_back("ok");
    CDialog::OnOK();
  }
  void OnCancel() override
  {
    log.push_back("cancel");
    CDialog::OnCancel();
  }
};

// Enter presses the focused push button, or else the default one.
class ButtonsDialog : public CDialog {
 public:
  ButtonsDialog() : CDialog(L"{9b1e2f44-5a6c-4d7e-8f90-a1b2c3d4e5f6}") {}

 protected:
  const MessageMap* GetMessageMap() const override
  {
    // Chained to CDialog's own map, so commands not listed here, such as IDOK, still reach the
    // base class.
    static const MessageMap map(CDialog::GetMessageMap(), {
        onCommand(IDC_APPLY, &ButtonsDialog::OnApply),
    });
    return &map;
  }
  // Ends with the button's own id, so the result of DoModal tells which button Enter pressed.
  void OnApply() { EndDialog(IDC_APPLY); }
};

class DialogTest : public ModuleResourcesTest {
 protected:
  DialogTest() : ModuleResourcesTest(RegisterTestResources) {}
  void SetUp() override
  {
    ModuleResourcesTest::SetUp();
    WNDCLASSW wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"GrivetTestControl";
    // The IDD_KEYS dialog needs this class for one of its controls and can't be created without
    // it, as the last test shows by removing it.
    RegisterClassW(&wc);
  }
  void TearDown() override
  {
    UnregisterClassW(L"GrivetTestControl", nullptr);
    ModuleResourcesTest::TearDown();
  }
};

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels)
{
  struct Case {
    const char* key;
    INT_PTR result;
    const char* handler;
  };
  for (const Case& c : {Case{"Enter", IDOK, "ok"}, Case{"Escape", IDCANCEL, "cancel"}}) {
    SCOPED_TRACE(c.key);
    KeysDialog dialog;
    // Queued beforehand because DoModal doesn't return until the dialog has ended; the key is
    // played while it runs.
    person().act(std::string("key ") + c.key);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_THAT(dialog.log, ::testing::ElementsAre("init", c.handler));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
  }
}

TEST_F(DialogTest, EnterPressesTheFocusedPushButtonElseTheDefaultOne)
{
  {
    ButtonsDialog dialog;
    person().act("key Enter");
    EXPECT_EQ(dialog.DoModal(), IDC_APPLY);
  }
  {
    ButtonsDialog dialog;
    // A single Tab before the same Enter changes the result from IDC_APPLY to IDOK, so the key
    // follows the focus and not a fixed button.
    person().act("key Tab").act("key Enter");
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
}

TEST_F(DialogTest, TabVisitsTheTabStopsInOrderAndShiftTabGoesBack)
{
  KeysDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_KEYS));
  dialog.ShowWindow(SW_SHOW);
  auto focused = [] { return ::GetDlgCtrlID(::GetFocus()); };
  EXPECT_EQ(focused(), IDC_FIRST);
  std::vector<int> seen;
  // The three stops form a ring: from IDC_FIRST, three Tabs visit IDC_SECOND, IDOK and IDC_FIRST
  // again, and Shift+Tab then wraps back to IDOK and on to IDC_SECOND.
  for (const char* key : {"Tab", "Tab", "Tab", "Shift+Tab", "Shift+Tab"}) {
    act(std::string("key ") + key);
    seen.push_back(focused());
  }
  EXPECT_THAT(seen, ::testing::ElementsAre(IDC_SECOND, IDOK, IDC_FIRST, IDOK, IDC_SECOND));
  dialog.DestroyWindow();
}

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsOfTheDialogFont)
{
  KeysDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_KEYS));
  SIZE base = DialogBaseUnits(static_cast<HFONT>(reinterpret_cast<HGDIOBJ>(dialog.SendMessage(WM_GETFONT))));
  ASSERT_GT(base.cx, 0);
  ASSERT_GT(base.cy, 0);
  CRect r;
  dialog.GetDlgItem(IDC_SECOND)->GetWindowRect(&r);
  // GetWindowRect gives screen coordinates, while the template's positions count from the dialog's
  // client corner.
  dialog.ScreenToClient(&r);
  // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
  // height. With a base of 6 x 13 the expected rectangle is 15, 68, 105, 87, fractions dropped.
  EXPECT_EQ(r, CRect(10 * base.cx / 4, 42 * base.cy / 8, 70 * base.cx / 4, 54 * base.cy / 8));
  CRect client;
  dialog.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 160 * base.cx / 4);
  EXPECT_EQ(client.Height(), 80 * base.cy / 8);
  dialog.DestroyWindow();
}

TEST_F(DialogTest, AMissingTemplateOrControlClassMakesNoDialog)
{
  CDialog missing(9999);
  EXPECT_EQ(missing.DoModal(), -1);
  // The template exists this time, but one control's class doesn't, and that alone must make the
  // whole dialog fail. TearDown then finds the class already gone.
  UnregisterClassW(L"GrivetTestControl", nullptr);
  KeysDialog dialog;
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace
