// The "Norvo Grivet" toolbar in grivet-host's frame, used by a person: where it starts and where
// it comes back, its buttons, menu, tooltips and prompts, and the module taking it away again.

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <fstream>

#include "afx/WindowFramework.h"
#include "ed/EditorFrame.h"
#include "host/MainFrame.h"
#include "os/winreg.h"
#include "resources/resource.h"
#include "rx/textconv.h"
#include "support/Drawing.h"
#include "support/Files.h"
#include "support/HostFixture.h"
#include "support/WindowFixture.h"
#include "table/SelectedTable.h"
#include "toolbar/CGvToolbar.h"
#include "win/Automation.h"
#include "win/Screen.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A test can end the session and start another. The settings go through a registry file in the
// test's folder, so the second session finds what the first one saved. Each start takes a new
// baseline for the invariants.
class GrivetToolbar : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    m_registryFile = (m_folder / "registry.reg").string();
    startGrivet();
  }
  void startGrivet()
  {
    start();
    m_running = InvariantBaseline::now();
    ASSERT_NE(bar(), nullptr) << output();
  }
  // Shutting down writes the settings that the new session reads. Pointers got from frame() or
  // bar() before this call are dead afterwards and have to be fetched again.
  void restart()
  {
    m_session->shutDown();
    m_session.reset();
    startGrivet();
  }

  CMainFrame* frame() const { return dynamic_cast<CMainFrame*>(acedGetAcadFrame()); }
  // The module's toolbar object, seen through this program's copy of its class.
  CGvToolbar* bar() const { return static_cast<CGvToolbar*>(frame()->GetControlBar(AFX_IDW_TOOLBAR)); }
  // A floating bar's parent is its small frame, while a docked one's is the main window. The
  // result is thus the bar's own place only while it floats.
  CRect frameRectOfBar() const
  {
    CRect r;
    bar()->GetParentFrame()->GetWindowRect(&r);
    return r;
  }
  int saved(const wchar_t* name) const
  {
    // -999 stands for a missing key or value. It lies apart from the flags and positions the tests
    // expect, so a value that was never written cannot pass for a saved one.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\Norvo\\Norvo2007\\Grivet\\ToolBar", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
      return -999;
    DWORD value = 0, size = sizeof(value), type = 0;
    LONG status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? static_cast<int>(value) : -999;
  }
  // The settings as the frame saved them when the session ended.
  std::string savedSettings()
  {
    // This ends the session. The bar cannot be used again until startGrivet() or restart() has
    // run.
    m_session->shutDown();
    return readFile(m_registryFile);
  }
  void settle()
  {
    run();
    expectNothingCaptured();
    expectInvariants(m_running);
  }
  std::string said(const std::string& action)
  {
    // Earlier output is thrown away first, so the result holds what this one action printed and
    // nothing before it.
    takeOutput();
    person().act(action);
    settle();
    return takeOutput();
  }

  TempFolder m_folder{"grivet-toolbar"};
  InvariantBaseline m_running;
};

TEST_F(GrivetToolbar, FirstStartFloatsVisibleAt120WithTheComboOnItsSecondEntry)
{
  ASSERT_TRUE(bar()->IsFloating());
  EXPECT_TRUE(bar()->IsVisible());
  EXPECT_EQ(frameRectOfBar().TopLeft(), CPoint(120, 120));
  EXPECT_EQ(bar()->GetParentFrame()->GetWindowText(), L"Norvo Grivet");
  // Even while floating, the bar carries the alignment for the top edge in its style.
  EXPECT_EQ(bar()->GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
  EXPECT_EQ(bar()->lineWeightCombo.GetCurSel(), 1);
  EXPECT_EQ(bar()->lineWeightCombo.GetDlgCtrlID(), ID_LINE_WEIGHT);
  int combo = bar()->CommandToIndex(ID_LINE_WEIGHT);
  UINT id = 0, style = 0;
  int width = 0;
  // For a separator GetButtonInfo returns the width in its last argument, where an ordinary button
  // has its image index. The combo box sits on such a separator, and 100 is the room kept for it.
  bar()->GetButtonInfo(combo, id, style, width);
  EXPECT_EQ(style & TBBS_SEPARATOR, TBBS_SEPARATOR);
  EXPECT_EQ(width, 100);
  for (UINT dropDown : {ID_INSERT_TABLE, ID_ALIGNMENT, ID_SHADING_COLOR, ID_FONT_COLOR, ID_CELLS_BORDER})
    EXPECT_TRUE(bar()->GetButtonStyle(bar()->CommandToIndex(dropDown)) & TBSTYLE_DROPDOWN) << dropDown;
  EXPECT_FALSE(bar()->GetButtonStyle(bar()->CommandToIndex(ID_MERGE_CELLS)) & TBSTYLE_DROPDOWN);
  CWnd* handle = frame()->GetDlgItem(10);
  ASSERT_NE(handle, nullptr) << "the hidden command window";
  EXPECT_FALSE(handle->IsWindowVisible());

  person().type("TOOLBAR").type("?");
  settle();
  EXPECT_THAT(output(), HasSubstr("Norvo Grivet  floating at 120,120  shown"));
}

TEST_F(GrivetToolbar, DockedByDragItIsSavedAtQuitAndComesBackThereAtTheNextStart)
{
  person().act("drag caption \"Norvo Grivet\" 400,40");
  settle();
  ASSERT_FALSE(bar()->IsFloating());
  EXPECT_EQ(bar()->GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
  // Ending the session also closes the last drawing, which hides the bar. The saved flag must
  // nevertheless say visible, or the bar would be gone at the next start.
  std::string settings = savedSettings();
  EXPECT_THAT(settings, HasSubstr("[HKEY_CURRENT_USER\\software\\Norvo\\Norvo2007\\Grivet\\ToolBar]"));
  EXPECT_THAT(settings, HasSubstr("\"Visible\"=dword:00000001")) << "hidden by the last drawing closing";
  EXPECT_THAT(settings, HasSubstr("\"IsFloating\"=dword:00000000"));
  EXPECT_THAT(settings, HasSubstr("\"DockStyle\"=dword:00002000"));

  // savedSettings() has already shut this session down, and restart() does so again, so shutDown()
  // has to bear a second call.
  restart();
  EXPECT_FALSE(bar()->IsFloating());
  EXPECT_TRUE(bar()->IsVisible());
  // A docked bar is a child of the dock bar on its side, so the parent's control id tells the
  // side.
  EXPECT_EQ(bar()->GetParent()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_TOP));

  // Floated somewhere else, it comes back floating there.
  person().type("TOOLBAR").type("Norvo Grivet").type("Float").type("300,200");
  settle();
  restart();
  ASSERT_TRUE(bar()->IsFloating());
  EXPECT_EQ(frameRectOfBar().TopLeft(), CPoint(300, 200));
}

TEST_F(GrivetToolbar, ASavedDockStyleDocksItOnThatSideAndAnyOtherLeavesItFloating)
{
  // A person drags it to the top only, but a saved side is where it comes back.
  struct Case {
    const char* dockStyle;
    UINT dockBar;  // 0: floating at 120,120
  };
  // The first four values each name one side. 00003000 is left and top together, which matches no
  // single side, and like zero it leaves the bar floating.
  const Case cases[] = {{"00001000", AFX_IDW_DOCKBAR_LEFT},  {"00002000", AFX_IDW_DOCKBAR_TOP},
                        {"00004000", AFX_IDW_DOCKBAR_RIGHT}, {"00008000", AFX_IDW_DOCKBAR_BOTTOM},
                        {"00000000", 0},                     {"00003000", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dockStyle);
    std::string settings = savedSettings();
    // The file is edited between two sessions. While one is alive, its own save at the end would
    // overwrite the edit.
    m_session.reset();
    auto replace = [&](const std::string& name, const std::string& value) {
      std::size_t at = settings.find("\"" + name + "\"=dword:");
      ASSERT_NE(at, std::string::npos) << name;
      // The stretch replaced is the name with its two quotes, the seven characters of "=dword:"
      // and eight hex digits. For DockStyle that is 9 + 2 + 7 + 8 = 26 characters.
      settings.replace(at, name.size() + 2 + 7 + 8, "\"" + name + "\"=dword:" + value);
    };
    // The floating flag is cleared in every case, the last two included, so there it is the dock
    // style alone that makes the bar float.
    replace("IsFloating", "00000000");
    replace("DockStyle", c.dockStyle);
    std::ofstream(m_registryFile, std::ios::trunc) << settings;
    startGrivet();
    if (c.dockBar == 0) {
      ASSERT_TRUE(bar()->IsFloating());
      EXPECT_EQ(frameRectOfBar().TopLeft(), CPoint(120, 120));
      continue;
    }
    ASSERT_FALSE(bar()->IsFloating());
    EXPECT_EQ(bar()->GetParent()->GetDlgCtrlID(), static_cast<int>(c.dockBar));
    EXPECT_TRUE(bar()->IsVisible());
  }
  std::string settings = savedSettings();
  EXPECT_THAT(settings, HasSubstr("\"IsFloating\"=dword:00000001")) << "the last case floats";
}

TEST_F(GrivetToolbar, TheCloseBoxHidesItForTheNextStartTooAndTheShowCommandBringsItBack)
{
  person().act("click close \"Norvo Grivet\"");
  settle();
  EXPECT_FALSE(bar()->IsVisible());
  // A hide within the last second before the end counts as one caused by the shutdown and is saved
  // as shown. Moving the time back an hour makes this a hide the person chose.
  bar()->lastHideTime -= 3600;  // closed an hour before the editor exits
  restart();
  EXPECT_FALSE(bar()->IsVisible()) << "saved hidden";
  EXPECT_EQ(frameRectOfBar().TopLeft(), CPoint(120, 120)) << "floating where it was";

  person().type("NORVO_GRIVET_SHOW");
  settle();
  EXPECT_TRUE(bar()->IsVisible());
  // The underscore calls the command by its global name. Showing a bar that is already visible
  // leaves it visible.
  person().type("_NORVO_GRIVET_SHOW");
  settle();
  EXPECT_TRUE(bar()->IsVisible());
}

TEST_F(GrivetToolbar, OnlyAHideInTheLastSecondCountsAsShownWhenTheWindowGoes)
{
  // Shown the whole time, without a hide in the last second: saved hidden, as the design has it.
  bar()->lastHideTime = static_cast<std::int64_t>(std::time(nullptr)) - 3600;
  // The main window is destroyed directly, without closing the drawing first, so no recent hide is
  // recorded. The flag is therefore saved as 0 although the bar was on the screen.
  frame()->DestroyWindow();
  EXPECT_EQ(saved(L"Visible"), 0);
  EXPECT_EQ(saved(L"IsFloating"), 1);
  EXPECT_EQ(saved(L"PosX"), 120);
  EXPECT_EQ(saved(L"PosY"), 120);
}

TEST_F(GrivetToolbar, ClosingTheLastDrawingHidesItAndOneOfTwoLeavesIt)
{
  // NEW makes two drawings of one. The first CLOSE leaves one and the bar stays; the second leaves
  // none and the bar goes.
  person().type("NEW");
  settle();
  person().type("CLOSE");
  settle();
  EXPECT_TRUE(bar()->IsVisible()) << "one drawing is still open";
  person().type("CLOSE");
  settle();
  EXPECT_FALSE(bar()->IsVisible());
  person().type("NEW").type("NORVO_GRIVET_SHOW");
  settle();
  EXPECT_TRUE(bar()->IsVisible());
}

TEST_F(GrivetToolbar, TooltipsAndPromptsOfTheButtons)
{
  EXPECT_THAT(said("text toolbar 52779"), HasSubstr("[text] Font Color"));
  EXPECT_THAT(said("text toolbar 52781"), HasSubstr("[text] Size Columns Euqally"));
  EXPECT_THAT(said("text toolbar 52768"), HasSubstr("[text] All Borders"));
  EXPECT_THAT(said("text toolbar 52786"), HasSubstr("[text] Top Left"));
  // The button's text follows this member, so a style chosen elsewhere shows in the tooltip
  // without the button being pressed.
  bar()->lastBorderStyleName = L"No Border";
  EXPECT_THAT(said("text toolbar 52768"), HasSubstr("[text] No Border"));

  CStatusBar& status = frame()->StatusBar();
  std::wstring overFont;
  // The pane is read while the pointer rests on the button. The next move goes on to the drawing
  // and replaces the prompt, so a read after settle() would come too late.
  person().act("move toolbar 52779").then([&] { overFont = status.GetPaneText(0); });
  person().act("move 600,500");
  settle();
  EXPECT_EQ(overFont, L"Change the font color of the selected cells.");
  // Over the drawing the prompt gives way to the drawing coordinates under the pointer.
  double x = 0, y = 0, z = 0;
  // swscanf returns how many numbers it could read, so 3 means that the pane shows a full
  // coordinate and no longer a prompt.
  EXPECT_EQ(std::swscanf(status.GetPaneText(0).c_str(), L"%lf, %lf, %lf", &x, &y, &z), 3)
      << toUtf8(status.GetPaneText(0));
}

TEST_F(GrivetToolbar, EveryButtonReachesItsOperationAndStaysEnabled)
{
  // With no table selected every cell operation says so; the senders type their command.
  for (UINT id : {ID_CELLS_BORDER, ID_MERGE_CELLS, ID_UNMERGE_CELLS, ID_SIZE_ROWS_EQUALLY,
                  ID_SIZE_COLUMNS_EQUALLY, ID_MATCH_CELL}) {
    // The buttons stay enabled without a table. The refusal comes from the operation after the
    // click.
    EXPECT_TRUE(bar()->GetToolBarCtrl().IsButtonEnabled(static_cast<int>(id)));
    EXPECT_THAT(said("click toolbar " + std::to_string(id)), HasSubstr("The selection isn't a table."))
        << id;
  }
  // The senders type their command as a person would, ended by its blank.
  EXPECT_THAT(said("click toolbar 52787"), HasSubstr("Command: _properties\nNothing is selected."));
  EXPECT_THAT(said("click toolbar 32770"), HasSubstr("Command: _OpenTemplateAsTable\n"));
  // The save command asks for a template database first; the style command for a table.
  takeOutput();
  // The No answers the question for a template database, and the empty line ends the style
  // command's request for a table. Without them the commands would be left waiting.
  person().act("click toolbar 32771").act("answer No").act("click toolbar 32772").type("");
  settle();
  std::string typed = takeOutput();
  EXPECT_THAT(typed, HasSubstr("Command: _SaveTableAsTemplate\n"));
  EXPECT_THAT(typed, HasSubstr("Command: _ApplyTableStyle\n"));
  // Font and shading colour with nothing chosen yet do nothing at all: no lock, no message.
  EXPECT_EQ(said("click toolbar 52779"), "\nCommand: \n");
  EXPECT_EQ(said("click toolbar 52784"), "\nCommand: \n");
}

TEST_F(GrivetToolbar, TheInsertTableArrowOpensItsMenuUnderTheButtonAndItsItemsReachTheirHandlers)
{
  CRect button;
  // GetRect gives the button in the toolbar's own coordinates. They are converted to the screen's,
  // in which the menu's rectangle is measured.
  bar()->GetToolBarCtrl().GetRect(ID_INSERT_TABLE, &button);
  bar()->ClientToScreen(&button);
  std::optional<Image> menu;
  CRect menuRect;
  person().act("click toolbar 52772 arrow").then([&] {
    ::EnumWindows(
        [](HWND hwnd, LPARAM found) {
          // #32768 is the window class of menus. Returning FALSE stops the search at the first
          // visible one, whose rectangle goes out through the LPARAM, as a callback without
          // captures cannot reach the locals.
          WCHAR name[16] = {};
          ::GetClassNameW(hwnd, name, 16);
          if (std::wstring(name) != L"#32768" || !::IsWindowVisible(hwnd))
            return TRUE;
          ::GetWindowRect(hwnd, reinterpret_cast<RECT*>(found));
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&menuRect));
  });
  // The menu is measured in the step before this one, as choosing an item closes it.
  person().act("menu Insert Columns to the Left");
  settle();
  EXPECT_EQ(menuRect.TopLeft(), CPoint(button.left, button.bottom));
  EXPECT_THAT(takeOutput(), HasSubstr("The selection isn't a table."));

  for (const char* item : {"Insert Columns to the right", "Insert Rows Above", "Insert Rows Below",
                           "Delete Columns", "Delete Rows"}) {
    person().act("click toolbar 52772 arrow").act(std::string("menu ") + item);
    settle();
    EXPECT_THAT(takeOutput(), HasSubstr("The selection isn't a table.")) << item;
  }
  // "Insert Table..." and the button's main part both type the editor's TABLE command.
  person().act("click toolbar 52772 arrow").act("menu Insert Table...").type("2").type("3").type("1").type("4");
  person().type("0,0").act("click toolbar 52772").type("2").type("2").type("1").type("4").type("0,10");
  settle();
  std::string typed = takeOutput();
  EXPECT_THAT(typed, HasSubstr("Command: _table\nEnter number of rows: 2"));
  EXPECT_THAT(typed, HasSubstr("created with 2 rows and 3 columns"));
  EXPECT_THAT(typed, HasSubstr("created with 2 rows and 2 columns"));
}

TEST_F(GrivetToolbar, ButtonsChangeTheSelectedCellsWithTheComboLineWeight)
{
  // The title row runs from y = 10 down to 9 and the three columns from x = 0 to 12. The two
  // points at y = 9.5 therefore select all of row 0.
  person().type("TABLE 3 3 1 4 0,10").type("CELLSEL 0.5,9.5 11.5,9.5");
  // The line weight has to be chosen before the border button is clicked, because the borders take
  // the weight the combo shows at that moment.
  person().act("select 52766 0.50 mm").act("click toolbar 52768").act("click toolbar 52774");
  settle();
  AcDbObjectId id;
  ForEachTableId([&](const AcDbObjectId& table) {
    id = table;
    // Returning false ends the walk at the first table, the only one in this drawing.
    return false;
  });
  ASSERT_FALSE(id.isNull()) << output();
  readTable(id, [](const AcDbTable& table) {
    int rowMin = 0, rowMax = 0, colMin = 0, colMax = 0;
    // Column 1 is asked for, in the middle of the merged range. The range must still come back
    // whole, from column 0 to column 2, which gives the difference of 2.
    ASSERT_TRUE(table.GetJoinedRange(0, 1, rowMin, rowMax, colMin, colMax)) << "the title row is merged";
    EXPECT_EQ(colMax - colMin, 2);
    EXPECT_EQ(table.GetEdgeLineWeight(0, 0, 1), AcDb::kLnWt050) << "All Borders with the chosen weight";
    EXPECT_NE(table.GetEdgeLineWeight(2, 0, 4), AcDb::kLnWt050) << "outside the selection";
  });
}

TEST_F(GrivetToolbar, ChoosingALineWeightChangesNothingAndGivesTheKeyboardBack)
{
  person().act("select 52766 0.30 mm");
  settle();
  EXPECT_EQ(bar()->lineWeightCombo.GetCurrentItemLineWeight(), AcDb::kLnWt030);
  // The combo box would otherwise keep the focus, and what the person types next would go to it
  // instead of the command line.
  EXPECT_EQ(::GetFocus(), frame()->GetSafeHwnd());
}

TEST_F(GrivetToolbar, AColourStripShowsTheLastColourUnderItsButtonAndByBlockOrNoneAnEmptyFrame)
{
  // Pending paint messages are handled first, so the screen shows the finished buttons before a
  // pixel is read.
  PumpWaitingMessages();
  CRect font = bar()->ButtonScreenRect(ID_FONT_COLOR);
  CRect fill = bar()->ButtonScreenRect(ID_SHADING_COLOR);
  // The strip runs from 4 to 18 pixels across the button, from 14 down to 3 above its bottom.
  auto inside = [](const CRect& button) { return CaptureScreen().color(button.left + 10, button.bottom - 5); };
  // Four pixels across is where the strip begins, so this point lies on its frame, while the one
  // at ten lies in the filled part.
  auto edge = [](const CRect& button) { return CaptureScreen().color(button.left + 4, button.bottom - 5); };
  // The colour from before the change is kept to show that the red found later comes from the new
  // index and was not there already.
  COLORREF before = inside(font);
  bar()->lastTextColorIndex = 1;
  bar()->lastFillColorIndex = -3;  // "None": the cells keep no shading
  bar()->Invalidate();
  PumpWaitingMessages();
  EXPECT_EQ(inside(font), RGB(255, 0, 0));
  EXPECT_NE(before, RGB(255, 0, 0));
  EXPECT_EQ(inside(fill), GetSysColor(COLOR_BTNFACE)) << "used to be black";
  // With no colour to show, the inside has the button's face colour and only the frame is drawn,
  // so a strip painted over completely would fail at one of the two points.
  EXPECT_EQ(edge(fill), GetSysColor(COLOR_BTNTEXT));
}

TEST_F(GrivetToolbar, HelpWebAndMailOpenTheirTargetsWithTheDesktopsOpener)
{
  std::string log = (m_folder / "opened.log").string();
  // A process started by the host inherits the environment, so the variable has to be set before
  // the commands run. It is removed after settle(), when they have all been carried out.
  setenv("CADHOST_OPENER_LOG", log.c_str(), 1);
  person().type("NORVO_GRIVET_HELP").type("NORVO_GRIVET_WEBSITE").type("NORVO_GRIVET_NEW").type("NORVO_GRIVET_FAQ");
  person().type("NORVO_GRIVET_TRYTALVO").type("NORVO_GRIVET_SUPPORT");
  settle();
  unsetenv("CADHOST_OPENER_LOG");
  // The opener runs detached, as the desktop's does: wait for its six records.
  std::string opened;
  // At most 500 rounds of 10 ms, about five seconds. If the records are still incomplete then, the
  // loop just ends and the expectations below show what is lacking.
  for (int i = 0; i < 500; ++i) {
    opened = readFile(log);
    std::size_t records = 0;
    for (std::size_t at = opened.find("argc="); at != std::string::npos; at = opened.find("argc=", at + 1))
      ++records;
    // The sixth record may be there but half written, hence the check for the line end. The count
    // comes first, so back() is not called on an empty text.
    if (records == 6 && opened.back() == '\n')
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // argc=1 shows that the path, which has a blank in it, arrived as one argument and was not
  // split.
  EXPECT_THAT(opened, HasSubstr("argc=1\narg=" + binPath("Grivet Manual.htm") + "\n"));
  EXPECT_THAT(opened, HasSubstr("arg=https://www.norvo.example/\n"));
  EXPECT_THAT(opened, HasSubstr("arg=https://www.norvo.example/redirect.php?page=whatsnew&product=gv\n"));
  EXPECT_THAT(opened, HasSubstr("arg=https://www.norvo.example/redirect.php?page=faq&product=gv\n"));
  EXPECT_THAT(opened, HasSubstr("arg=mailto:support@norvo.example?body= Please provide the following info"));
  EXPECT_THAT(opened, HasSubstr("give you answers ASAP.\n"));
}

TEST_F(GrivetToolbar, TheAboutBoxAndTheDemoPage)
{
  std::wstring version, page;
  person().type("NORVO_GRIVET_ABOUT").then([&] {
    // The text is taken while the box is open and active. The click queued afterwards closes it.
    HWND box = ::GetActiveWindow();
    WCHAR text[64] = {};
    ::GetWindowTextW(::GetDlgItem(box, IDC_ABOUT_VERSION), text, 64);
    version = text;
  });
  person().act("click 2");
  settle();
  EXPECT_EQ(version, L"Version 2.4.1.0");
  person().type("NORVO_GRIVET_DEMO").act("key Escape");
  settle();
  person().type("AcadGrivetTest");
  settle();
  EXPECT_THAT(takeOutput(), Not(HasSubstr("AcadGrivetTest\n ")));
}

TEST_F(GrivetToolbar, UnloadedItLeavesNothingInTheFrameAndReloadedItIsWhereItWas)
{
  person().type("TOOLBAR").type("Norvo Grivet").type("Float").type("250,180");
  // The version check's dialog registers the window class of its link.
  person().type("NORVO_GRIVET_UPDATE").act("click 1");
  settle();
  WNDCLASSW link;
  EXPECT_TRUE(::GetClassInfoW(nullptr, L"HyperlinkWnd", &link));
  // The handle is kept because bar() no longer leads to the frame once the module is gone.
  // IsWindow can then tell whether the floating frame was really destroyed.
  HWND floating = bar()->GetParentFrame()->GetSafeHwnd();
  person().type("ARX").type("Unload").type("Grivet.arx");
  settle();
  PumpWaitingMessages();
  EXPECT_EQ(frame()->GetControlBar(AFX_IDW_TOOLBAR), nullptr);
  EXPECT_EQ(frame()->GetDlgItem(10), nullptr);
  EXPECT_FALSE(::IsWindow(floating));
  EXPECT_FALSE(::GetClassInfoW(nullptr, L"HyperlinkWnd", &link)) << "the link's class went with the module";
  // Unloading alone has to store the place, as the session and its main window live on. The load
  // below reads it back within the same session.
  EXPECT_EQ(saved(L"PosX"), 250);

  person().type("ARX").type("Load").type(binPath("Grivet.arx"));
  settle();
  ASSERT_NE(bar(), nullptr);
  EXPECT_TRUE(bar()->IsFloating());
  EXPECT_EQ(frameRectOfBar().TopLeft(), CPoint(250, 180));
}

TEST_F(GrivetToolbar, AStoredPlaceOffTheScreenIsBroughtOntoIt)
{
  person().type("TOOLBAR").type("Norvo Grivet").type("Float").type("250,180");
  // The module is unloaded before the registry is changed. Its unloading stores the current place
  // and would overwrite values written earlier.
  person().type("ARX").type("Unload").type("Grivet.arx");
  settle();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\Norvo\\Norvo2007\\Grivet\\ToolBar", 0, KEY_WRITE, &key),
            ERROR_SUCCESS);
  for (const wchar_t* name : {L"PosX", L"PosY"}) {
    // The largest positive 32-bit integer, 2147483647. Adding the bar's size to it would overflow,
    // so it tests more than a place slightly off the screen.
    DWORD far = 0x7fffffff;
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&far), sizeof(far));
  }
  RegCloseKey(key);

  person().type("ARX").type("Load").type(binPath("Grivet.arx"));
  settle();
  ASSERT_NE(bar(), nullptr);
  EXPECT_TRUE(bar()->IsFloating());
  CRect place = frameRectOfBar();
  CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  // PtInRect leaves out the right and bottom edges, so the corner has to lie on a real pixel of
  // the screen.
  EXPECT_TRUE(screen.PtInRect(place.TopLeft())) << place.left << "," << place.top;
  // The caption can be grabbed: a script's drag docks it.
  person().act("drag caption \"Norvo Grivet\" 400,40");
  settle();
  EXPECT_FALSE(bar()->IsFloating());
  EXPECT_THAT(takeFailures(), ::testing::ElementsAre());
}

TEST_F(GrivetToolbar, AClickOnAButtonOffTheScreenIsAnError)
{
  person().type("TOOLBAR").type("Norvo Grivet").type("Float").type("250,180");
  settle();
  ::SetWindowPos(bar()->GetParentFrame()->GetSafeHwnd(), nullptr, 5000, 5000, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  person().act("click toolbar 52774");
  settle();
  // Taking the failures out also empties the list, so the expected one does not remain as an error
  // of the test.
  EXPECT_THAT(takeFailures(), ::testing::ElementsAre(HasSubstr("toolbar button 52774 lies off screen")));
}

TEST_F(GrivetToolbar, GoldenToolbarFloatingAndDocked)
{
  // The pointer is parked away from the bar, as a button under it could be drawn differently and
  // spoil the picture.
  person().act("move 600,500");
  settle();
  PumpWaitingMessages();
  std::optional<Image> floating = CaptureWindow(bar()->GetParentFrame()->GetSafeHwnd());
  ASSERT_TRUE(floating);
  expectMatchesGolden(*floating, "grivet-toolbar-floating");
  person().act("drag caption \"Norvo Grivet\" 400,40").act("move 600,500");
  settle();
  PumpWaitingMessages();
  CRect docked;
  bar()->GetWindowRect(&docked);
  // The docked bar is pictured with the whole main window, so its place in the frame is compared
  // as well. The floating one was taken with its small frame alone.
  std::optional<Image> picture = CaptureWindow(frame()->GetSafeHwnd());
  ASSERT_TRUE(picture);
  expectMatchesGolden(*picture, "grivet-toolbar-docked");
}

}  // namespace

namespace {

// A fixture without the toolbar one's setup, because this test has to choose for itself which copy
// of the module is loaded.
class GrivetElsewhere : public HostFixture {};

// A module in a folder without the manual: help does nothing a person could see.
TEST_F(GrivetElsewhere, HelpWithoutTheManualBesideTheModuleShowsNothing)
{
  TempFolder folder("grivet-elsewhere");
  // The module alone is copied. The manual is looked for beside the loaded module, so from this
  // folder it cannot be found.
  std::filesystem::copy_file(binPath("Grivet.arx"), folder / "Grivet.arx");
  std::string log = (folder / "opened.log").string();
  start({(folder / "Grivet.arx").string()});
  takeOutput();
  setenv("CADHOST_OPENER_LOG", log.c_str(), 1);
  person().type("NORVO_GRIVET_HELP");
  run();
  unsetenv("CADHOST_OPENER_LOG");
  // The exact output shows the command's echo and the next prompt, so a message about the manual
  // would fail here.
  EXPECT_EQ(takeOutput(), "\nCommand: NORVO_GRIVET_HELP\nCommand: \n");
  EXPECT_EQ(readFile(log), "") << "nothing was handed to the opener";
}

}  // namespace
