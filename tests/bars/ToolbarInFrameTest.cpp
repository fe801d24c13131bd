// A module's toolbar in grivet-host's frame, made as a plug-in makes it and used by a person:
// floating and docking, the close box, dragging, button places and presses, commands and
// drop-downs to the notification window, tooltips and fly-by prompts.

#include <gmock/gmock.h>

#include <cstdio>

#include "afx/WindowFramework.h"
#include "ed/EditorFrame.h"
#include "host/MainFrame.h"
#include "rx/textconv.h"
#include "support/HostFixture.h"
#include "support/WindowFixture.h"
#include "win/Automation.h"
#include "win/Screen.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// These must match the command ids in the loaded module. The scripts below spell them out as plain
// numbers, so they change together.
constexpr UINT kLine = 40001, kColour = 40002, kErase = 40003;

class ToolbarInFrame : public HostFixture {
 protected:
  // The baseline is taken once the module is running, so settle() compares against a host with the
  // toolbar loaded and not against an empty one. If the bar is missing, the host's output is shown
  // as the reason.
  void SetUp() override
  {
    HostFixture::SetUp();
    start({binPath("bars_module.arx")});
    m_running = InvariantBaseline::now();
    ASSERT_NE(bar(), nullptr) << output();
  }

  CMainFrame* frame() const { return dynamic_cast<CMainFrame*>(acedGetAcadFrame()); }
  // Looked up afresh at each call, so it follows the bar through docking and gives null once the
  // module has been unloaded.
  CToolBar* bar() const { return dynamic_cast<CToolBar*>(frame()->GetControlBar(AFX_IDW_TOOLBAR)); }
  // The result depends on the bar's state: the small floating frame while it floats, the editor's
  // main frame once it is docked.
  CRect frameRectOfBar() const
  {
    CRect r;
    bar()->GetParentFrame()->GetWindowRect(&r);
    return r;
  }
  // GetItemRect answers in the bar's client coordinates, so the result is moved to the screen,
  // where captures and other windows can be compared with it.
  CRect screenRectOf(UINT id) const
  {
    CRect r;
    bar()->GetItemRect(bar()->CommandToIndex(id), &r);
    bar()->ClientToScreen(&r);
    return r;
  }
  // What the person did is done, and nothing is left open, locked or captured.
  void settle()
  {
    // Plays the steps queued through person(). Nothing the person does has taken effect before
    // this, so checks belong after settle() or inside a then() step.
    run();
    expectNothingCaptured();
    expectInvariants(m_running);
  }
  void dock()
  {
    person().type("TESTBARDOCK");
    settle();
    ASSERT_FALSE(bar()->IsFloating());
  }

  InvariantBaseline m_running;
};

TEST_F(ToolbarInFrame, StartsFloatingWithItsFrameAtThePointAndDocksAtTheTopAboveTheView)
{
  ASSERT_TRUE(bar()->IsFloating());
  // The mask keeps just the alignment and floating bits. A floating bar still carries
  // CBRS_ALIGN_TOP, and docking at the top only clears CBRS_FLOATING.
  EXPECT_EQ(bar()->GetBarStyle() & (CBRS_ALIGN_ANY | CBRS_FLOATING), CBRS_ALIGN_TOP | CBRS_FLOATING);
  EXPECT_EQ(frameRectOfBar().TopLeft(), CPoint(120, 120));
  EXPECT_EQ(bar()->GetParentFrame()->GetWindowText(), L"Test Bar");
  EXPECT_NE(bar()->GetParentFrame(), frame());

  dock();
  EXPECT_EQ(bar()->GetBarStyle() & (CBRS_ALIGN_ANY | CBRS_FLOATING), CBRS_ALIGN_TOP);
  EXPECT_EQ(bar()->GetParentFrame(), frame());
  EXPECT_EQ(bar()->GetParent()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_TOP));
  CRect client, topDock, view;
  frame()->GetClientRect(&client);
  frame()->GetDockBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&topDock);
  frame()->ScreenToClient(&topDock);
  frame()->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(&view);
  frame()->ScreenToClient(&view);
  EXPECT_EQ(topDock, CRect(0, 0, client.right, topDock.bottom));
  EXPECT_GE(topDock.Height(), 30) << "the bar's height of 30 fits in its dock bar";
  EXPECT_EQ(view.top, topDock.bottom);
  EXPECT_EQ(view.Width(), client.Width());

  // The frame takes the keyboard back after a tool was used.
  frame()->SetFocus();
  EXPECT_EQ(::GetFocus(), frame()->GetSafeHwnd());
}

TEST_F(ToolbarInFrame, FloatingFromTheTopPutsTheFloatingFrameAtThePointAndDocksBackByItsCaption)
{
  dock();
  person().type("TESTBARFLOAT");
  settle();
  ASSERT_TRUE(bar()->IsFloating());
  EXPECT_EQ(frameRectOfBar().TopLeft(), CPoint(300, 200));
  CRect view;
  frame()->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(&view);
  frame()->ScreenToClient(&view);
  EXPECT_EQ(view.top, 0) << "an empty top dock bar takes no room";

  // Dragged by its caption to the left side, which the bar may not use, it stays floating there.
  person().act("drag caption \"Test Bar\" 20,300");
  settle();
  EXPECT_TRUE(bar()->IsFloating());
  // The bar was at 300, so a left edge under 100 shows that the drag moved it although it was not
  // allowed to dock.
  EXPECT_LT(frameRectOfBar().left, 100);
  // Over the top dock bar it docks.
  person().act("drag caption \"Test Bar\" 400,40");
  settle();
  EXPECT_FALSE(bar()->IsFloating());
  EXPECT_EQ(bar()->GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
  CRect placed;
  bar()->GetWindowRect(&placed);
  // The pointer let go at 400, but the bar's left edge lies further left by the distance at which
  // the caption was held, hence the loose bound.
  EXPECT_GT(placed.left, 200) << "docked where it was dropped along the side";
}

TEST_F(ToolbarInFrame, DraggingTheGripperFloatsTheBarAndEscapeLeavesItDocked)
{
  dock();
  CRect before;
  bar()->GetWindowRect(&before);
  // 59392 is AFX_IDW_TOOLBAR in decimal. The drag is split into steps so that Escape falls between
  // the press and the release, and the release that follows must not dock or float anything.
  person().act("press gripper 59392").act("move 300,300").act("key Escape").act("release 300,300");
  settle();
  EXPECT_FALSE(bar()->IsFloating());
  CRect after;
  bar()->GetWindowRect(&after);
  EXPECT_EQ(after, before);

  person().act("drag gripper 59392 400,300");
  settle();
  ASSERT_TRUE(bar()->IsFloating());
  CRect floating = frameRectOfBar();
  // The bar's former left edge cancels out, leaving 400 - 3 = 397: the gripper is held about 3
  // pixels inside the bar. The tolerance accepts 393 to 401.
  EXPECT_NEAR(floating.left, before.left + 400 - (before.left + 3), 4);
  EXPECT_TRUE(bar()->IsWindowVisible());
}

TEST_F(ToolbarInFrame, TheCloseBoxHidesTheBarWithoutDestroyingItAndShowBringsItBack)
{
  // Kept to prove that the close box only hides: the same handle must be valid afterwards and
  // belong to the bar shown again.
  HWND window = bar()->GetSafeHwnd();
  CRect place = frameRectOfBar();
  // Emptied first, so the message found below can come only from this click.
  takeOutput();
  person().act("click close \"Test Bar\"");
  settle();
  EXPECT_THAT(takeOutput(), HasSubstr("bars: toolbar hidden")) << "the bar's own map sees the hide";
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_FALSE(bar()->IsWindowVisible());
  EXPECT_FALSE(bar()->IsVisible());
  // The floating frame has to go out of sight together with the bar, or an empty caption would
  // stay on the screen.
  EXPECT_FALSE(bar()->GetParentFrame()->IsWindowVisible());
  EXPECT_FALSE(automation::perform("click close \"Test Bar\"")) << "a hidden window has no close box on screen";

  person().type("TESTBARSHOW");
  settle();
  EXPECT_EQ(bar()->GetSafeHwnd(), window);
  bar()->SetWindowText(L"Renamed Bar");
  EXPECT_EQ(bar()->GetParentFrame()->GetWindowText(), L"Renamed Bar") << "the floating caption follows";
  EXPECT_TRUE(bar()->IsVisible());
  // Hiding and showing must not lose the floating position, so the frame returns to the rectangle
  // it had before the click.
  EXPECT_EQ(frameRectOfBar(), place);

  // Hidden while docked, the dock bar gives its room back.
  dock();
  person().type("TESTBARHIDE");
  settle();
  CRect view;
  frame()->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(&view);
  frame()->ScreenToClient(&view);
  EXPECT_EQ(view.top, 0);
}

TEST_F(ToolbarInFrame, ASubclassAddsToTheFrameworksNonClientAreaAndPaintsOverTheControls)
{
  CRect window, client;
  bar()->GetWindowRect(&window);
  bar()->GetClientRect(&client);
  bar()->ClientToScreen(&client);
  // Measured while floating, where there is no gripper, so that the docked inset can be checked as
  // a difference from it.
  int floatingInset = client.left - window.left;
  dock();
  bar()->GetWindowRect(&window);
  bar()->GetClientRect(&client);
  bar()->ClientToScreen(&client);
  EXPECT_EQ(client.left - window.left, floatingInset + 6 + 6) << "the framework's gripper room, then the bar's own";

  // Painting is done through waiting messages, so they are handled before the screen is captured.
  PumpWaitingMessages();
  CRect colour = screenRectOf(kColour);
  Image screen = CaptureScreen();
  // The sampled point is 8 pixels in from the button's left edge and 4 above its bottom, in the
  // colour the subclass draws.
  EXPECT_EQ(screen.color(colour.left + 8, colour.bottom - 4), RGB(200, 0, 200))
      << "painted after the control's own painting";
}

TEST_F(ToolbarInFrame, ButtonsReportTheirPlacesAndShowPressedWhileHeld)
{
  dock();
  CRect line = screenRectOf(kLine), colour = screenRectOf(kColour), erase = screenRectOf(kErase);
  EXPECT_EQ(line.Size(), CSize(23, 22));
  // Adding 1 turns the strict comparison into "at most": neighbouring buttons may touch, because a
  // rectangle's right edge lies just outside it.
  EXPECT_LT(line.right, colour.left + 1);
  EXPECT_GT(erase.left, colour.right) << "a separator lies between them";
  CRect byCommand;
  bar()->GetToolBarCtrl().GetRect(kColour, &byCommand);
  bar()->ClientToScreen(&byCommand);
  EXPECT_EQ(byCommand, colour);
  UINT id = 0, style = 0;
  int image = -1;
  bar()->GetButtonInfo(bar()->CommandToIndex(kColour), id, style, image);
  EXPECT_EQ(id, kColour);
  EXPECT_EQ(style & TBBS_DROPDOWN, TBBS_DROPDOWN);
  // Line has image 0 and Colour image 1. The separator follows at index 2 and takes no image of
  // its own.
  EXPECT_EQ(image, 1) << "images count the buttons only";
  bar()->GetButtonInfo(2, id, style, image);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(style & TBBS_SEPARATOR, TBBS_SEPARATOR);

  bool pressedWhileHeld = false;
  // The state is read by a queued step between press and release. Read after settle(), the button
  // would already be up.
  person().act("press toolbar 40001").then([&] { pressedWhileHeld = bar()->GetToolBarCtrl().IsButtonPressed(kLine); });
  person().act("release toolbar 40001");
  settle();
  EXPECT_TRUE(pressedWhileHeld);
  EXPECT_FALSE(bar()->GetToolBarCtrl().IsButtonPressed(kLine));
}

TEST_F(ToolbarInFrame, CommandsAndDropDownsGoToTheNotificationWindowDockedOrFloating)
{
  // Floating comes first because the bar starts that way, and dock() then switches it for the
  // second pass.
  for (bool docked : {false, true}) {
    SCOPED_TRACE(docked ? "docked" : "floating");
    if (docked)
      dock();
    // Drops what docking printed, so both passes look at the output of the three clicks alone.
    takeOutput();
    // The same button is used in two ways: its arrow sends the drop-down notification, its face
    // sends the command.
    person().act("click toolbar 40001").act("click toolbar 40002 arrow").act("click toolbar 40002");
    settle();
    // The command line asks again after each press that printed something.
    EXPECT_THAT(takeOutput(), HasSubstr("bars: command 40001\nCommand: \nbars: drop-down 40002\nCommand: \n"
                                        "bars: command 40002\nCommand: "));
    EXPECT_EQ(::GetActiveWindow(), frame()->GetSafeHwnd()) << "using a bar leaves the editor's window active";
  }
}

TEST_F(ToolbarInFrame, TooltipsComeFromTheBarOrItsModulesStringsAndPromptsFollowThePointer)
{
  dock();
  // Asks the bar directly, as a tooltip control would, without waiting for a tip to appear. The id
  // goes into both the header and wParam.
  auto tip = [&](UINT id) {
    NMTTDISPINFOW info;
    info.hdr = {nullptr, id, TTN_GETDISPINFOW};
    bar()->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
    // Copied to a string before returning, because the text may lie in the buffer inside info,
    // which ends with the lambda.
    return std::wstring(info.lpszText != nullptr ? info.lpszText : L"");
  };
  EXPECT_EQ(tip(kLine), L"Line");
  EXPECT_EQ(tip(kColour), L"Colour");
  EXPECT_EQ(tip(kErase), L"Erase (own tip)") << "the bar's own answer comes first";
  NMTTDISPINFOA narrow;
  narrow.hdr = {nullptr, kColour, TTN_GETDISPINFOA};
  bar()->SendMessage(WM_NOTIFY, kColour, reinterpret_cast<LPARAM>(&narrow));
  EXPECT_STREQ(narrow.lpszText, "Colour") << "a narrow request gets the tip in the ANSI code page";

  CStatusBar& status = frame()->StatusBar();
  EXPECT_EQ(status.GetPaneText(0), L"Ready");
  // Each move replaces the prompt, so it is copied while the pointer is still over the button and
  // compared after the whole run.
  std::wstring overErase, overLine;
  person().act("move toolbar 40003").then([&] { overErase = status.GetPaneText(0); });
  person().act("move toolbar 40001").then([&] { overLine = status.GetPaneText(0); });
  person().act("move 500,400");
  settle();
  EXPECT_EQ(overErase, L"Erase things.");
  EXPECT_EQ(overLine, L"Draw a line.");
  // Over the drawing the prompt gives way to the drawing coordinates under the pointer.
  double x = 0, y = 0, z = 0;
  // The coordinates themselves are not fixed here. swscanf returns the number of values read, so 3
  // proves the shape of the text.
  EXPECT_EQ(std::swscanf(status.GetPaneText(0).c_str(), L"%lf, %lf, %lf", &x, &y, &z), 3)
      << toUtf8(status.GetPaneText(0));

  // Floating, the prompt still goes to the editor's status bar; hiding the bar under the pointer
  // takes the prompt away.
  person().type("TESTBARFLOAT").act("move toolbar 40002");
  settle();
  EXPECT_EQ(status.GetPaneText(0), L"Choose a colour.");
  person().type("TESTBARHIDE");
  settle();
  // The pointer has not moved since the last prompt, so hiding the bar itself must restore the
  // idle text.
  EXPECT_EQ(status.GetPaneText(0), L"Ready");
}

TEST_F(ToolbarInFrame, WhenTheFrameClosesTheBarStillKnowsWhereItWas)
{
  person().type("TESTBARFLOAT");
  settle();
  // The host is closed while the bar still floats. The module prints the bar's state during
  // destruction, and that output is read afterwards.
  m_session->shutDown();
  // 0x2000 is CBRS_ALIGN_TOP, and 300,200 is the point TESTBARFLOAT uses.
  EXPECT_THAT(output(), HasSubstr("bars: destroyed floating at 300,200 aligned 0x2000"));
}

TEST_F(ToolbarInFrame, WhenTheFrameClosesADockedBarKnowsItsSide)
{
  dock();
  m_session->shutDown();
  EXPECT_THAT(output(), HasSubstr("bars: destroyed docked at 0,0 aligned 0x2000"));
}

TEST_F(ToolbarInFrame, AFloatingBarsFrameGoesWithTheModule)
{
  // Taken before the unload, because bar() gives null afterwards and the frame could no longer be
  // reached through it.
  HWND floating = bar()->GetParentFrame()->GetSafeHwnd();
  person().type("ARX Unload bars_module.arx");
  settle();
  EXPECT_THAT(output(), HasSubstr("bars: destroyed floating at 120,120"));
  // Waiting messages are handled before the floating window is expected to be gone.
  PumpWaitingMessages();
  EXPECT_FALSE(::IsWindow(floating));
  EXPECT_FALSE(automation::perform("click close \"Test Bar\""));
  EXPECT_EQ(frame()->GetControlBar(AFX_IDW_TOOLBAR), nullptr);
}

TEST_F(ToolbarInFrame, GoldenFrameWithTheDockedToolbar)
{
  dock();
  // Parks the pointer at a fixed point over the drawing, so no button looks hovered and the
  // coordinates in the status bar are the same in each picture.
  person().act("move 600,400");
  settle();
  PumpWaitingMessages();
  std::optional<Image> picture = CaptureWindow(frame()->GetSafeHwnd());
  ASSERT_TRUE(picture);
  expectMatchesGolden(*picture, "frame-docked-toolbar");
}

}  // namespace

namespace {

TEST(ToolbarCommand, ListsShowsHidesDocksAndFloatsToolbarsByName)
{
  const std::vector<std::string> args = {"--no-modules", "--load", binPath("bars_module.arx")};
  // Each line answers one prompt of a script run in a separate host process. The first name is
  // typed as "test bar" and must still find "Test Bar", so case does not matter.
  HostRun run = runHostProcess(args, "TOOLBAR\n?\nTOOLBAR\ntest bar\nTop\nTOOLBAR\nTest Bar\nFloat\n"
                                     "200,210\nTOOLBAR\nTest Bar\nHide\nTOOLBAR\n?\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("[?]: ?\nTest Bar  floating at 120,120  shown\n"));
  EXPECT_THAT(run.out, HasSubstr("<Show>: Hide\nbars: toolbar hidden"));
  // The listing still gives the last floating point for a hidden bar, so hiding does not forget
  // its place.
  EXPECT_THAT(run.out, HasSubstr("[?]: ?\nTest Bar  floating at 200,210  hidden\n"));

  // A side the bar does not dock on, or a name no toolbar has, stops a script there.
  HostRun side = runHostProcess(args, "TOOLBAR\nTest Bar\nLeft\nTOOLBAR\n?\n");
  EXPECT_NE(side.status, 0);
  EXPECT_THAT(side.out, HasSubstr("<Show>: Left\nTest Bar cannot dock there."));
  // The listing was queued after the refused side, so its absence shows that the script stopped
  // there.
  EXPECT_THAT(side.out, Not(HasSubstr("[?]: ?")));
  EXPECT_THAT(side.err, HasSubstr(".scr:3: Test Bar cannot dock there."));
  HostRun unknown = runHostProcess(args, "TOOLBAR\nNope\n");
  EXPECT_NE(unknown.status, 0);
  EXPECT_THAT(unknown.err, HasSubstr(".scr:2: Toolbar \"Nope\" not found."));
}

}  // namespace

namespace {

class EditorFrame : public HostFixture {};

TEST_F(EditorFrame, TheCommandLineWindowShowsTheLastLinesPrinted)
{
  // Started without the toolbar module, so the frame holds only its own bars.
  startBare();
  auto* frame = dynamic_cast<CMainFrame*>(acedGetAcadFrame());
  ASSERT_NE(frame, nullptr);
  HWND commandLine = frame->CommandLine().GetSafeHwnd();
  PumpWaitingMessages();
  // Taken before the command is typed, so the new text is the difference between the two pictures.
  std::optional<Image> before = CaptureWindow(commandLine);
  person().type("FROBNICATE");
  run();
  // Takes the expected failure out of the session's list and makes sure it is the only one.
  EXPECT_EQ(takeFailures().size(), 1u) << "the unknown command fails its line";
  PumpWaitingMessages();
  std::optional<Image> after = CaptureWindow(commandLine);
  // Both captures are optional and are dereferenced next, so an empty one must stop the test here.
  ASSERT_TRUE(before && after);
  EXPECT_NE(*before, *after) << "the unknown command's message shows";
  EXPECT_EQ(frame->StatusBar().GetPaneText(0), L"Ready");
  CRect line, status;
  frame->CommandLine().GetWindowRect(&line);
  frame->StatusBar().GetWindowRect(&status);
  EXPECT_EQ(line.bottom, status.top) << "the command line sits on the status bar";
  // Requires at least 12 pixels of height for each of the kLines lines, and leaves the exact
  // height open.
  EXPECT_GE(line.Height(), CCommandLineBar::kLines * 12);
}

}  // namespace
