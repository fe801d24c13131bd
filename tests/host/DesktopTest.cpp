// grivet-host as a workplace for a person who is there: unsaved changes are asked about before
// they go, the frame's close box and Ctrl+S / Ctrl+O work, and file dialogs are windows for a
// person who sees them. Scripts go on as they were written.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/Editor.h"
#include "ed/EditorFrame.h"
#include "gs/AcGs.h"
#include "host/DrawingView.h"
#include "os/CFileDialog.h"
#include "rx/textconv.h"
#include "support/Files.h"
#include "support/HostFixture.h"
#include "win/ModalLoop.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace {

// Plays a person's typed lines and window actions into an editor running inside the test, then
// checks what became of the drawings, the view and the dialogs. Calls on person() only queue
// input; run() plays it, and so does a dialog's own DoModal(), so the input that closes a dialog
// has to be queued before it opens. Most state lives in the editor's singletons and carries over
// from one run() to the next within a test. Whether a question is asked, and in which form,
// depends on what present() was told.
class DesktopTest : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    startBare();
    // The file dialog test lists this folder as [sub] and moves into it.
    fs::create_directories(m_dir / "sub");
  }
  int documents() const { return static_cast<int>(AcApDocManager::instance().documents().size()); }
  // Asks the current document, so call it only while a drawing is open, not after the last one is
  // closed.
  bool unsaved() const { return AcApDocManager::instance().CurrentDocument()->database()->hasUnsavedChanges(); }
  std::string path(const std::string& name) const { return (m_dir / name).string(); }

  TempFolder m_dir{"desktop"};
};

}  // namespace

TEST_F(DesktopTest, ADrawingKnowsWhetherItHasUnsavedChanges)
{
  EXPECT_FALSE(unsaved()) << "a new drawing";
  person().type("TABLE 2 2 1 5 0,0");
  run();
  EXPECT_TRUE(unsaved());
  person().type("SAVEAS").type(path("a.dxf"));
  run();
  EXPECT_FALSE(unsaved());
  // The undo takes the drawing away from what a.dxf now holds, so it counts as a change although
  // nothing is added.
  person().type("U");
  run();
  EXPECT_TRUE(unsaved()) << "an undo after the save changes the drawing again";
  person().type("OPEN").type(path("a.dxf"));
  run();
  EXPECT_FALSE(unsaved()) << "as read";
}

TEST_F(DesktopTest, AtTheTerminalClosingAndQuittingAskAboutUnsavedChanges)
{
  // False means a person at the terminal, who is asked in text. That differs from never calling
  // present(), which leaves a script that is not asked.
  person().present(false);
  person().type("TABLE 2 2 1 5 0,0").type("CLOSE").type("C");
  run();
  EXPECT_THAT(takeOutput(), HasSubstr(".dxf? [Yes/No/Cancel] <Yes>: C*Cancel*"));
  EXPECT_EQ(documents(), 1) << "Cancel keeps the drawing";

  person().type("CLOSE").type("No");
  run();
  EXPECT_EQ(documents(), 0) << "No lets it go unsaved";

  // NEW comes first because the CLOSE above left no drawing. The empty line takes the default
  // <Yes>, and the path answers the request for a name that follows.
  person().type("NEW").type("TABLE 2 2 1 5 0,0").type("QUIT").type("").type(path("kept.dxf"));
  run();
  EXPECT_TRUE(fs::exists(m_dir / "kept.dxf")) << "Yes (Enter) saves, asking for a name first: " << output();
  EXPECT_TRUE(Editor::instance().quitRequested());
}

TEST_F(DesktopTest, NothingIsAskedWithoutChangesOrInAScript)
{
  person().present(false).type("NEW").type("CLOSE");
  run();
  EXPECT_THAT(takeOutput(), Not(HasSubstr("Save changes")));
  setCurrentPerson(nullptr);
  // This person never gets a present() call, so QUIT drops the table without asking. The raw
  // pointer is taken before the move hands over ownership, since person() still needs it.
  auto script = std::make_unique<ScriptedPerson>();
  m_person = script.get();
  setCurrentPerson(std::move(script));
  person().type("TABLE 2 2 1 5 0,0").type("QUIT");
  run();
  EXPECT_THAT(takeOutput(), Not(HasSubstr("Save changes")));
  EXPECT_TRUE(Editor::instance().quitRequested());
}

TEST_F(DesktopTest, AtTheWindowTheQuestionIsAMessageBoxWithThreeAnswers)
{
  person().present(true);
  std::string saved = path("box.dxf");
  // The second table comes after the save, so the drawing has both a name for the question to show
  // and a change to ask about.
  person().type("TABLE 2 2 1 5 0,0").type("SAVEAS").act("file " + saved).type("TABLE 2 2 1 5 0,20");
  person().act("click close \"grivet-host\"").act("answer Cancel");
  run();
  EXPECT_THAT(takeOutput(), HasSubstr("[grivet-host] Save changes to box.dxf? (Yes/No/Cancel)"));
  EXPECT_FALSE(Editor::instance().quitRequested()) << "Cancel keeps the editor open";
  EXPECT_NE(acedGetAcadFrame(), nullptr);

  // Cancel left the second table unsaved, so QUIT asks again. Yes needs no file answer because the
  // drawing is already called box.dxf.
  person().type("QUIT").act("answer Yes");
  run();
  EXPECT_TRUE(Editor::instance().quitRequested());
  EXPECT_FALSE(unsaved()) << "Yes saved it under its name";
}

TEST_F(DesktopTest, CtrlSSavesAndTheSaveDialogNamesANewDrawing)
{
  person().present(true);
  person().type("TABLE 2 2 1 5 0,0").act("key Ctrl+S");
  // Runs between the key and the typed name, while the dialog's modal loop is still waiting.
  person().then([] { ASSERT_NE(ModalLoop::innermost(), nullptr) << "the save dialog is open"; }, "look");
  person().act("type 1152 " + path("named")).act("click 1");
  run();
  EXPECT_TRUE(fs::exists(m_dir / "named.dxf")) << output();
  EXPECT_FALSE(unsaved());

  person().type("TABLE 2 2 1 5 0,20").act("key Ctrl+S");
  run();
  EXPECT_FALSE(unsaved()) << "a named drawing saves without a question";
  EXPECT_THAT(output(), HasSubstr("Command: _QSAVE"));
}

TEST_F(DesktopTest, TheFileDialogWindowListsTheFolderAndTakesTypedNamesAndClicks)
{
  std::ofstream(m_dir / "one.db") << "x";
  std::ofstream(m_dir / "two.txt") << "x";
  person().present(true);
  CFileDialog dialog(TRUE, L"db", L"TemplateDb", OFN_HIDEREADONLY,
                     L"Template Database Files(*.db)|*.db|All Files(*.*)|*.*||");
  // lpstrInitialDir holds only a pointer, so this string must outlive every DoModal() below.
  std::wstring folder = fromUtf8(m_dir.path().string());
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  std::string listed;
  // Has to run while the dialog is open and active, as the list box is gone once DoModal()
  // returns. Clearing first keeps a second look from adding to the first.
  auto lookAtTheList = [&] {
    HWND list = GetDlgItem(GetActiveWindow(), 1120);
    listed.clear();
    for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
      WCHAR text[256] = {};
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      listed += toUtf8(text) + ";";
    }
  };
  person().then(lookAtTheList, "look at the list");
  person().act("select 1120 one.db").act("click 1");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(listed, "[..];[sub];one.db;") << "folders first, then the files the filter lets through";
  EXPECT_EQ(dialog.GetPathName(), fromUtf8(path("one.db")));

  // A folder typed moves the dialog; the filter chosen lists the rest; Enter takes the name.
  person().act("type 1152 sub").act("key Enter").act("type 1152 inner").act("key Enter");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Only "inner" was typed: the folder comes from the move into sub and .db from the default
  // extension. No such file exists, and the dialog accepts the name all the same.
  EXPECT_EQ(dialog.GetPathName(), fromUtf8(path("sub/inner.db")));

  // The list shows the starting folder again, not sub, so each DoModal() begins at
  // lpstrInitialDir.
  person().act("select 1136 All Files(*.*)").then(lookAtTheList, "look again").act("click 2");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(listed, "[..];[sub];one.db;two.txt;");
  // Cancelling also drops the path the previous DoModal() returned.
  EXPECT_EQ(dialog.GetPathName(), L"");

  person().act("file " + path("answered.db"));
  EXPECT_EQ(dialog.DoModal(), IDOK) << "the script form answers the window too";
  EXPECT_EQ(dialog.GetPathName(), fromUtf8(path("answered.db")));
}

TEST_F(DesktopTest, ZoomTakesAWindowAFactorAndGoesBack)
{
  CDrawingView* view = CDrawingView::current();
  ASSERT_NE(view, nullptr);
  person().type("TABLE 2 2 1 10 0,0").type("ZOOM E");
  run();
  double framed = view->view()->fieldWidth();
  person().type("ZOOM 2x");
  run();
  EXPECT_NEAR(view->view()->fieldWidth(), framed / 2, 1e-9);
  // Corners 100,100 and 140,120 give the centre 120,110. The window is 40 by 20, wide enough for
  // its width rather than its height to set the field.
  person().type("ZOOM W 100,100 140,120");
  run();
  EXPECT_NEAR(view->view()->target().x, 120, 1e-9);
  EXPECT_NEAR(view->view()->target().y, 110, 1e-9);
  EXPECT_NEAR(view->view()->fieldWidth(), 40, 1e-9);
  person().type("ZOOM 0,0 10,-5");
  run();
  EXPECT_NEAR(view->view()->target().x, 5, 1e-9) << "a point answers with the window's first corner";
  // Four views are saved by now: the first, ZOOM E, 2x and W. Two steps back pass W and land on
  // 2x; going back saves no view itself, or the next step would not reach ZOOM E.
  person().type("ZOOM P").type("ZOOM P");
  run();
  EXPECT_NEAR(view->view()->fieldWidth(), framed / 2, 1e-9) << "two back: the view of ZOOM 2x";
  person().type("ZOOM P");
  run();
  EXPECT_NEAR(view->view()->fieldWidth(), framed, 1e-9);
  person().type("ZOOM P").type("ZOOM P");  // the first view, then nothing more
  run();
  // One failure from two commands shows that the first still found a view. Taking the failures
  // also empties the list, so the next check counts only its own.
  std::vector<std::string> failures = takeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THAT(failures[0], HasSubstr("No previous view saved."));
  person().type("ZOOM sideways");
  run();
  failures = takeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THAT(failures[0], HasSubstr("Requires a point, a scale factor (nX), Extents, Window or Previous."));
}

namespace {

class DialogPlaceTest : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    start();
  }
};

}  // namespace

TEST_F(DialogPlaceTest, ADialogItsTemplateDoesNotPlaceOpensCentredOnTheFrame)
{
  RECT box{};
  person().type("NORVO_GRIVET_ABOUT");
  // The box is measured before Escape closes it; after run() there would be no window to ask.
  person().then([&] { GetWindowRect(GetActiveWindow(), &box); }, "look at the About box").act("key Escape");
  run();
  RECT frame{};
  GetWindowRect(acedGetAcadFrame()->GetSafeHwnd(), &frame);
  // The rectangle starts as zeros, so a positive width proves the look took place.
  ASSERT_GT(box.right - box.left, 0);
  // Halving whole pixels rounds, as edges 0 and 101 give 50 for 50.5, hence the tolerance of one.
  EXPECT_NEAR((box.left + box.right) / 2, (frame.left + frame.right) / 2, 1);
  EXPECT_NEAR((box.top + box.bottom) / 2, (frame.top + frame.bottom) / 2, 1);
}
