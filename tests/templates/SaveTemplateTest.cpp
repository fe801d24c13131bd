// Choosing the template database in its setting dialog, and saving tables as templates through
// the save dialog: the question when there is no database, names refused in the order of the
// checks, replacing a template named in another case, and the preview of the picked table.

#include <gmock/gmock.h>

#include "TemplatesSession.h"
#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbLine.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/AcApDocManager.h"
#include "gs/AcGs.h"
#include "resources/resource.h"
#include "rx/textconv.h"
#include "support/Drawing.h"
#include "support/WindowFixture.h"
#include "templates/CTemplateDatabase.h"
#include "templates/CTemplateSaveDlg.h"
#include "win/Screen.h"
#include "win/winstyle.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// The fixture has one table and no template database: tests that need one call freshDatabase or
// make one through the dialogs.
class SaveTemplate : public TemplatesSession {
 protected:
  // The table A was saved from: 3 x 4 cells, 12 wide and 3 high, top left at 0,10.
  void SetUp() override
  {
    TemplatesSession::SetUp();
    table(3, 4, "0,10");
    settle();
    takeOutput();
  }
  // The rows and columns of the table that the template holds.
  std::pair<int, int> templateSize(const std::wstring& path, const wchar_t* name)
  {
    // The side database is declared first so that it outlives the object pointers below. A
    // template that is missing, empty or doesn't start with a table gives 0, 0, a size no real
    // table here has.
    auto side = CTemplateDatabase::OpenTemplateDb(path);
    AcDbObjectPointer<AcDbBlockTableRecord> block(CUtiCommonFunc::FindBlockId(name, side.get()), AcDb::kForRead);
    if (!block || block->entityIds().empty())
      return {0, 0};
    AcDbObjectPointer<AcDbTable> table(block->entityIds().front(), AcDb::kForRead);
    return table ? std::pair{table->GetRowCount(), table->GetColumnCount()} : std::pair{0, 0};
  }
  // Queues the escape character as input to the current document, which ends a pick that is
  // waiting there.
  static void pressEscape() { acDocManager->QueueCommandString(acDocManager->CurrentDocument(), L"\x1b"); }
};

TEST_F(SaveTemplate, TheSettingDialogMakesANewDatabaseAtOnceAndStoresItsPathOnlyOnOk)
{
  const std::wstring path = pathOf("Chosen.db");
  bool readOnly = false;
  person().type("NORVO_GRIVET_DBSETTING").then([&] {
    EXPECT_EQ(controlText(IDC_DB_LOCATION), L"");
    // Kept in a variable because the control exists just while the dialog is open; it is checked
    // after the script has run.
    readOnly = (::GetWindowLongPtrW(::GetDlgItem(::GetActiveWindow(), IDC_DB_LOCATION), GWL_STYLE) & ES_READONLY) != 0;
  });
  person().act("click 1").then([] { EXPECT_NE(::GetActiveWindow(), nullptr) << "OK without a path does nothing"; });
  // 248 opens the file dialog, and the "file" step answers it with the path.
  person().act("click 248").act("file " + toUtf8(path)).then([&] {
    EXPECT_TRUE(CTemplateDatabase::TemplateDbExists(path)) << "made before OK";
    EXPECT_EQ(controlText(IDC_DB_LOCATION), path);
  });
  person().act("click 2");
  std::string out = settled();
  EXPECT_TRUE(readOnly);
  EXPECT_THAT(out, HasSubstr("[Create/Open Table Template Database] File name: "));
  // The database file stays although the dialog was cancelled; it is the stored path that waits
  // for OK.
  EXPECT_EQ(storedLocation(), L"") << "Cancel stores nothing";
  EXPECT_THAT(templatesIn(path), IsEmpty());

  // The file chosen again, as it is now: OK stores it without writing it again.
  const std::string made = readFile(toUtf8(path));
  person().type("NORVO_GRIVET_DBSETTING").act("click 248").act("file " + toUtf8(path)).act("click 1");
  settle();
  EXPECT_EQ(storedLocation(), path);
  EXPECT_EQ(readFile(toUtf8(path)), made);
  std::wstring shown;
  person().type("NORVO_GRIVET_DBSETTING").then([&] { shown = controlText(IDC_DB_LOCATION); }).act("click 2");
  settle();
  EXPECT_EQ(shown, path);

  // A fixed path keeps the text in the compared picture independent of the test's own folder.
  CTemplateDatabase().WriteTemplateDbLocation(L"/srv/cad/TemplateDb.db");
  person().type("NORVO_GRIVET_DBSETTING").then([] {
    std::optional<Image> picture = CaptureWindow(::GetActiveWindow());
    ASSERT_TRUE(picture);
    expectMatchesGolden(*picture, "template-db-setting-dialog");
  });
  person().act("click 2");
  settle();
}

TEST_F(SaveTemplate, WithoutADatabaseItAsksAndNoOrACancelledFileDialogSendEscape)
{
  person().act("click toolbar 32771").act("answer No");
  std::string out = settled();
  EXPECT_THAT(out, HasSubstr("Can't find the Database of the templates. Do you want to create or select a template "
                             "database. (Yes/No)"));
  EXPECT_THAT(out, HasSubstr("Command: *Cancel*"));
  // The other way to decline: Yes to the question, then Cancel in the file dialog. It ends in the
  // same cancelled command and stores nothing.
  person().act("click toolbar 32771").act("answer Yes").act("file cancel");
  EXPECT_THAT(settled(), HasSubstr("Command: *Cancel*"));
  EXPECT_EQ(storedLocation(), L"");

  // Yes and a new name: the database is made, stored and used at once.
  const std::wstring path = pathOf("New.db");
  // The filler makes the check for an empty list fail if the callback didn't run.
  std::vector<std::wstring> existing{L"not read yet"};
  // The name is typed without an extension; the path expected below shows that ".db" is added.
  person().act("click toolbar 32771").act("answer Yes").act("file " + m_folder.path().string() + "/New");
  person().then([&] { existing = activeDialog<CTemplateSaveDlg>().m_existingNames; });
  // 229 is the name box and 230 the button that picks a table in the drawing; OK then saves.
  person().act("type 229 First").act("click 230").type("1,9").act("click 1");
  settle();
  EXPECT_THAT(existing, IsEmpty());
  EXPECT_EQ(storedLocation(), path);
  EXPECT_THAT(templatesIn(path), ElementsAre(L"First"));
}

TEST_F(SaveTemplate, TwoSavesThenAReplaceOfATemplateNamedInAnotherCase)
{
  const std::wstring path = freshDatabase();
  queueSave("A", "1,9");
  table(2, 2, "50,10");
  queueSave("b", "51,9.5");
  settle();
  EXPECT_THAT(templatesIn(path), ElementsAre(L"A", L"b"));
  EXPECT_EQ(templateSize(path, L"A"), std::pair(3, 4));

  table(5, 1, "100,10");
  // The name "a" meets the template "A", as names are compared without regard to case. The new
  // table has 5 rows and 1 column, so its size tells whether the contents were replaced.
  person().act("click toolbar 32771").act("type 229 a").act("click 230").type("101,9").act("click 1");
  person().act("answer Cancel").then([] { EXPECT_NE(::GetActiveWindow(), nullptr) << "Cancel keeps the dialog"; });
  // The name and the picked table survive the cancelled question, so OK alone brings it up again.
  person().act("click 1").act("answer OK");
  std::string out = settled();
  EXPECT_THAT(out, HasSubstr("a already exists.Do you want to replace it? (OK/Cancel)"));
  // The replaced template keeps its spelling "A" and its place before b.
  EXPECT_THAT(templatesIn(path), ElementsAre(L"A", L"b"));
  EXPECT_EQ(templateSize(path, L"A"), std::pair(5, 1)) << "the template holds the new table";
  auto side = CTemplateDatabase::OpenTemplateDb(path);
  // Replacing must not add a second reference to the block: a template is previewed when it has
  // exactly one.
  EXPECT_FALSE(CTemplateDatabase::PreviewReference(*side, L"A").isNull()) << "one reference: still shown";
  EXPECT_EQ(tables().size(), 3u) << "the drawing is not changed";
}

TEST_F(SaveTemplate, ADatabaseThatCannotBeWrittenNowIsReportedAndKeepsItsTemplates)
{
  const std::wstring path = freshDatabase();
  queueSave("A", "1,9");
  settle();
  // The whole file is kept for comparison, as a failed save must leave its bytes alone, not just
  // its list of templates.
  const std::string before = readFile(toUtf8(path));
  // Another program reads the file and keeps writers out until the message has been read.
  std::unique_ptr<AcDbDatabase> holder = CTemplateDatabase::OpenTemplateDb(path);
  queueSave("Second", "1,9");
  // The file is released after the message is answered, so the save meets the file while it is
  // held, and the checks below can read it.
  person().act("answer OK").then([&] { holder.reset(); });
  std::string out = settled();
  EXPECT_THAT(out, HasSubstr("Can't save the template database!\n    " + toUtf8(path) +
                             ": another program has the file open. (OK)"));
  EXPECT_EQ(readFile(toUtf8(path)), before);
  EXPECT_THAT(templatesIn(path), ElementsAre(L"A"));
}

TEST_F(SaveTemplate, NamesAreRefusedInTheOrderOfTheChecksAndTheDialogStays)
{
  const std::wstring path = freshDatabase();
  appendEntity(drawing(), new AcDbLine(AcGePoint3d(30, 0, 0), AcGePoint3d(30, 20, 0)));
  struct Case {
    std::string typed;  // empty: the name is left empty
    std::string message;
  };
  const std::string invalid =
      "Invalid characters in group name.\n    The following characters are not valid in group names:<>/\\:?*|,=;.'\"";
  // No table is picked during these cases. The refusals of the bad names therefore show that the
  // name is checked before the table, and "Good" is the first to reach the check for a table.
  const std::vector<Case> cases = {
      {"", "The template name can't be empty."},
      {"x.y", invalid},
      {"say\"hi\"", invalid},
      {"a<b>c", invalid},
      {"semi;colon", invalid},
      {"Good", "Please select a table."},
  };
  person().act("click toolbar 32771");
  for (const Case& c : cases) {
    // The empty case has to come first: the box is blank just until a name is typed, and this step
    // would leave an earlier name in place.
    if (!c.typed.empty())
      person().act("type 229 " + c.typed);
    person().act("click 1").act("answer OK");
  }
  // A line picked is asked for again without a word; Escape after a pick forgets the table.
  person().act("click 230").type("30,10").type("1,9");
  // The second pick is ended by Escape, so OK with the valid name "Good" still in the box is
  // refused for want of a table, although 1,9 had picked one before.
  person().act("click 230").then(pressEscape).act("click 1").act("answer OK");
  person().act("click 2");
  std::string out = settled();
  // Every message box the dialog showed, in order: one for each refusal.
  std::vector<std::string> boxes;
  // The prefix is 14 characters long, and the message ends before " (OK)". For "[grivet-host] Hi
  // (OK)" at 0 the end is found at 16, and 16 - 0 - 14 = 2 characters, "Hi", are cut out.
  for (std::size_t at = out.find("[grivet-host] "); at != std::string::npos; at = out.find("[grivet-host] ", at + 1))
    boxes.push_back(out.substr(at + 14, out.find(" (OK)", at) - at - 14));
  // Six cases and the refusal after Escape make seven boxes; comparing the whole lists also
  // catches a box too many or out of order.
  std::vector<std::string> expected;
  for (const Case& c : cases)
    expected.push_back(c.message);
  expected.push_back("Please select a table.");  // after Escape no table is picked any more
  EXPECT_EQ(boxes, expected);
  EXPECT_THAT(out, HasSubstr("Please select a table as the template:30,10\nPlease select a table as the template:1,9"));
  EXPECT_THAT(templatesIn(path), IsEmpty());
}

TEST_F(SaveTemplate, ThePreviewFramesThePickedTableAndKeepsEnterAndEscapeFromTheDialog)
{
  freshDatabase();
  // The camera belongs to the dialog's preview, so it is read inside the callbacks, before OK
  // closes the dialog. The plain numbers copied from it are what the checks at the end use.
  const AcGsView* camera = nullptr;
  AcGePoint3d framed;
  double field = 0, zoomed = 0;
  person().act("click toolbar 32771").act("type 229 Framed").act("click 230").type("1,9").then([&] {
    auto& dialog = activeDialog<CTemplateSaveDlg>();
    camera = dialog.m_preview.view();
    ASSERT_NE(camera, nullptr);
    framed = camera->position();
    field = camera->fieldWidth();
    std::optional<Image> picture = CaptureWindow(dialog.GetSafeHwnd());
    ASSERT_TRUE(picture);
    expectMatchesGolden(*picture, "template-save-dialog");
  });
  // The click on the preview, 232, gives it the focus, so the keys go there. Enter frames again,
  // Escape does nothing, and Page Up then changes the field, which can be read just because the
  // dialog is still open.
  person().act("click 232").act("key Enter").act("key Escape").act("key PageUp").then([&] {
    zoomed = camera->fieldWidth();
  });
  person().act("click 1");
  settle();
  // The table is previewed where it lies in the drawing: 12 wide and 3 high from 0,10 it spans 0,7
  // to 12,10, with its centre at 6,8.5. The field is 13.2 wide, and 12 after Page Up.
  EXPECT_EQ(framed, AcGePoint3d(6, 8.5, 1));
  EXPECT_DOUBLE_EQ(field, 12 * 1.1);
  EXPECT_DOUBLE_EQ(zoomed, 12 * 1.1 / 1.1) << "the dialog was still there after Enter and Escape";
  EXPECT_THAT(templatesIn(storedLocation()), ElementsAre(L"Framed"));
}

}  // namespace
