// Opening a template as a table: the sorted list with its preview, Delete saved at once, and the
// placing, which leaves an independent table at the picked point in the current space and no
// block of its own, and never touches a block of the drawing that has the template's name.

#include <gmock/gmock.h>

#include <fstream>

#include "TemplatesSession.h"
#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/entity/AcDbLine.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/SystemVariables.h"
#include "gs/AcGs.h"
#include "resources/resource.h"
#include "rx/textconv.h"
#include "support/Drawing.h"
#include "support/WindowFixture.h"
#include "templates/CTemplateDatabase.h"
#include "templates/CTemplateOpenDlg.h"
#include "win/Screen.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Each test starts with a template database on disk and two tables in model space. New tables come
// after these two, so tests find the first placed one at index 2 of tables().
class OpenTemplate : public TemplatesSession {
 protected:
  // A database with the templates b (2 x 2, saved from 50,10) and A (3 x 4, saved from 0,10),
  // saved in that order; the drawing keeps its two tables.
  void SetUp() override
  {
    TemplatesSession::SetUp();
    m_path = freshDatabase();
    table(3, 4, "0,10");
    table(2, 2, "50,10");
    // The second argument is the point that picks the table: 51,9.5 lies in the one that starts at
    // 50,10.
    queueSave("b", "51,9.5");
    queueSave("A", "1,9");
    settle();
    // The file keeps the order of saving, b before A. The dialog shows A before b, so the two
    // orders can be told apart in the tests.
    ASSERT_THAT(templatesIn(m_path), ElementsAre(L"b", L"A"));
    takeOutput();
  }
  // The entries of the open dialog's list, top to bottom.
  static std::vector<std::wstring> listed()
  {
    auto& dialog = activeDialog<CTemplateOpenDlg>();
    std::vector<std::wstring> entries;
    for (int i = 0; i < dialog.m_list.GetCount(); ++i) {
      std::wstring text;
      dialog.m_list.GetText(i, text);
      entries.push_back(text);
    }
    return entries;
  }
  // The names of the drawing's blocks that a person can insert.
  std::vector<std::wstring> namedBlocks() const
  {
    std::vector<std::wstring> names;
    CUtiCommonFunc::NamesOfBlocks(names, &drawing());
    return names;
  }
  std::wstring m_path;
};

TEST_F(OpenTemplate, WithoutADatabaseItSaysSoAndShowsNoDialog)
{
  // The stored location now names a file that doesn't exist, though the fixture's own database is
  // still on disk.
  CTemplateDatabase().WriteTemplateDbLocation(pathOf("gone.db"));
  person().act("click toolbar 32770");
  EXPECT_THAT(settled(), HasSubstr("Command: _OpenTemplateAsTable\nCan't find the Database of the templates.\n"
                                   "Command: *Cancel*"));
}

TEST_F(OpenTemplate, TheSortedListPreviewsTheSelectionAndPlacesItTwiceAsIndependentTables)
{
  // A block of the drawing that happens to have a template's name is the person's own.
  AcDbObjectId own = addBlock(drawing(), L"A", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
  std::vector<std::wstring> entries;
  AcGePoint3d framed;
  double field = 0;
  // The side database is remembered by its number, not its address: the number can still be looked
  // up after the database is gone, and then gives null.
  std::uint64_t side = 0;
  person().type("OpenTemplateAsTable").then([&] {
    entries = listed();
    side = activeDialog<CTemplateOpenDlg>().m_side->serialNumber();
  });
  // The table of template A is 12 wide and 3 high with its top left corner at the origin, so it
  // spans 0,-3 to 12,0. Its centre is 6,-1.5, and the field is a tenth wider than the table: 13.2.
  person().act("select 233 A").then([&] {
    auto& dialog = activeDialog<CTemplateOpenDlg>();
    framed = dialog.m_preview.view()->position();
    field = dialog.m_preview.view()->fieldWidth();
    std::optional<Image> picture = CaptureWindow(dialog.GetSafeHwnd());
    ASSERT_TRUE(picture);
    expectMatchesGolden(*picture, "template-open-dialog");
  });
  person().act("click 1").type("20,20");
  // The second placing shows that the first left nothing behind that hinders the same template
  // from being placed again.
  person().type("OpenTemplateAsTable").act("select 233 A").act("click 1").type("40,-5");
  std::string out = settled();
  EXPECT_THAT(entries, ElementsAre(L"A", L"b"));
  EXPECT_EQ(framed, AcGePoint3d(6, -1.5, 1)) << "the table hangs below the origin, where its reference lies";
  EXPECT_DOUBLE_EQ(field, 12 * 1.1);
  EXPECT_EQ(AcDbDatabase::fromSerialNumber(side), nullptr) << "the side database went with the dialog";
  EXPECT_THAT(out, HasSubstr("Specify insertion point:20,20"));

  std::vector<AcDbObjectId> placed = tables();
  ASSERT_EQ(placed.size(), 4u);
  // The fixture's tables are entries 0 and 1; the placed ones follow in the order of the commands.
  for (auto [id, at] : {std::pair{placed[2], AcGePoint3d(20, 20, 0)}, std::pair{placed[3], AcGePoint3d(40, -5, 0)}}) {
    readTable(id, [&](const AcDbTable& t) {
      EXPECT_EQ(t.position(), at) << "the table's insertion point lies on the picked point";
      EXPECT_EQ(t.GetRowCount(), 3);
      EXPECT_EQ(t.GetColumnCount(), 4);
    });
  }
  EXPECT_THAT(namedBlocks(), ElementsAre(L"A")) << "no block of the placing is left";
  AcDbObjectPointer<AcDbBlockTableRecord> block(own, AcDb::kForRead);
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->isErased());
  ASSERT_EQ(block->entityIds().size(), 1u);
  // The pointer is set just when the object opens as a line, so this checks the kind of the entity
  // as well as its presence.
  AcDbObjectPointer<AcDbLine> line(block->entityIds().front(), AcDb::kForRead);
  EXPECT_TRUE(line) << "the person's block A still holds its line";
}

TEST_F(OpenTemplate, OkWithoutASelectionPlacesNothingAndAsksForNoPoint)
{
  // Two ways to place nothing: OK with no entry selected, then Cancel with one selected.
  person().type("OpenTemplateAsTable").act("click 1");
  person().type("OpenTemplateAsTable").act("select 233 b").act("click 2");
  std::string out = settled();
  EXPECT_THAT(out, Not(HasSubstr("Specify insertion point")));
  EXPECT_EQ(tables().size(), 2u);
}

TEST_F(OpenTemplate, DeleteIsSavedAtOnceAndStaysWhenTheDialogIsCancelled)
{
  std::vector<std::wstring> afterNo, afterYes;
  bool previewEmptied = false;
  // 246 is Delete, which asks first. After No the same dialog stays open with b still selected, so
  // the next step can press Delete again without selecting.
  person().type("OpenTemplateAsTable").act("select 233 b").act("click 246").act("answer No").then([&] {
    afterNo = listed();
  });
  person().act("click 246").act("answer Yes").then([&] {
    afterYes = listed();
    auto& dialog = activeDialog<CTemplateOpenDlg>();
    previewEmptied = dialog.m_preview.view()->drawableCount() == 0 && dialog.m_list.GetCurSel() == LB_ERR;
    // Read inside the callback, while the dialog is still open. After the dialog ends this could
    // not tell a deletion saved at once from one saved on OK.
    EXPECT_THAT(templatesIn(m_path), ElementsAre(L"A")) << "in the file before the dialog ends";
  });
  person().act("click 1");
  std::string out = settled();
  EXPECT_THAT(out, HasSubstr("Are you sure you want to delete this template? (Yes/No)"));
  EXPECT_THAT(afterNo, ElementsAre(L"A", L"b"));
  EXPECT_THAT(afterYes, ElementsAre(L"A"));
  EXPECT_TRUE(previewEmptied);
  EXPECT_THAT(out, Not(HasSubstr("Specify insertion point"))) << "nothing selected after the delete";

  person().type("OpenTemplateAsTable").act("select 233 A").act("click 246").act("answer Yes").act("click 2");
  settle();
  EXPECT_THAT(templatesIn(m_path), IsEmpty()) << "a cancelled dialog keeps its deletions";
  // The filler entry makes the check for an empty list fail if the callback didn't run.
  std::vector<std::wstring> empty{L"?"};
  // Delete is pressed with nothing to select, and no answer is queued, since no question is
  // expected.
  person().type("OpenTemplateAsTable").then([&] { empty = listed(); }).act("click 246").act("click 1");
  settle();
  EXPECT_THAT(empty, IsEmpty());
}

TEST_F(OpenTemplate, ADeleteThatCannotBeSavedKeepsTheTemplateListedAndPlaceable)
{
  // Another program reads the file and keeps writers out until the message has been read.
  std::unique_ptr<AcDbDatabase> holder = CTemplateDatabase::OpenTemplateDb(m_path);
  std::vector<std::wstring> after;
  std::wstring selected;
  person().type("OpenTemplateAsTable").act("select 233 b").act("click 246").act("answer Yes");
  // The order matters: the answer closes the message about the failed save, and the callback then
  // lets go of the file. Released earlier, the file could be written and the delete would succeed.
  person().act("answer OK").then([&] {
    holder.reset();
    after = listed();
    selected = activeDialog<CTemplateOpenDlg>().m_list.GetCurSel() == LB_ERR ? L"" : L"selected";
  });
  person().act("click 1").type("60,0");
  std::string out = settled();
  EXPECT_THAT(out, HasSubstr("Can't save the template database!"));
  EXPECT_THAT(after, ElementsAre(L"A", L"b")) << "the list shows what the file holds";
  EXPECT_EQ(selected, L"selected");
  EXPECT_THAT(templatesIn(m_path), ElementsAre(L"b", L"A"));
  ASSERT_EQ(tables().size(), 3u) << "the template, still selected, places";
  // Two rows identify template b; A has three.
  readTable(tables()[2], [](const AcDbTable& t) { EXPECT_EQ(t.GetRowCount(), 2); });
}

TEST_F(OpenTemplate, ATemplateWithoutExactlyOneReferenceLeavesTheEarlierPreview)
{
  {
    auto side = CTemplateDatabase::OpenTemplateDb(m_path);
    AcDbObjectId b = CUtiCommonFunc::FindBlockId(L"b", side.get());
    // With this second reference to b the preview has no single one to show. The template itself
    // stays in the list.
    appendEntity(*side, new AcDbBlockReference(AcGePoint3d(100, 100, 0), b));
    ASSERT_TRUE(CTemplateDatabase::SaveTemplateDb(*side, m_path));
  }
  AcGePoint3d before, after;
  person().type("OpenTemplateAsTable").act("select 233 A").then([&] {
    before = activeDialog<CTemplateOpenDlg>().m_preview.view()->position();
  });
  person().act("select 233 b").then([&] { after = activeDialog<CTemplateOpenDlg>().m_preview.view()->position(); });
  person().act("click 2");
  settle();
  // An unchanged camera shows that selecting b did not frame anything new after A.
  EXPECT_EQ(after, before);
}

TEST_F(OpenTemplate, PlacedWhileALayoutIsCurrentTheTableGoesToPaperSpace)
{
  // Setting CTAB makes the layout current before the command starts; the table is then looked for
  // in paper space, while model space keeps its two.
  SystemVariables::instance().set(L"CTAB", std::wstring(L"Layout1"));
  person().type("OpenTemplateAsTable").act("select 233 b").act("click 1").type("5,5");
  settle();
  std::vector<AcDbObjectId> onPaper = tables(drawing().paperSpaceId());
  ASSERT_EQ(onPaper.size(), 1u);
  readTable(onPaper.front(), [](const AcDbTable& t) { EXPECT_EQ(t.position(), AcGePoint3d(5, 5, 0)); });
  EXPECT_EQ(tables().size(), 2u);
}

TEST_F(OpenTemplate, EveryNameTheSaveDialogTakesPlaces)
{
  // The placing block's name adds to the template's: the longest names used to pass the
  // editor's limit and place nothing, silently.
  for (std::size_t length : {241u, 255u}) {
    std::string name(length, length == 255 ? 'L' : 'm');
    queueSave(name, "1,9");
    person().type("OpenTemplateAsTable").act("select 233 " + name).act("click 1").type("60,0");
  }
  std::string out = settled();
  EXPECT_THAT(out, Not(HasSubstr("refused")));
  EXPECT_EQ(tables().size(), 4u);
  EXPECT_THAT(namedBlocks(), IsEmpty()) << "no block of the placing is left";
}

TEST_F(OpenTemplate, ADamagedDatabaseIsReportedAndTheEmptyDialogPlacesNothing)
{
  // The file is cut down to a DXF section that opens but has no ENDSEC, the damage the message
  // then names.
  std::ofstream(toUtf8(m_path), std::ios::trunc) << "0\nSECTION\n2\nHEADER\n";
  // The first answer closes the report; the dialog opens all the same, with nothing to select, and
  // OK ends it.
  person().type("OpenTemplateAsTable").act("answer OK").act("click 1");
  std::string out = settled();
  EXPECT_THAT(out, HasSubstr("Failed to read the template database.\n    " + toUtf8(m_path) +
                             ": the section HEADER (line 1) does not end: the file is damaged or cut short. (OK)"));
  EXPECT_THAT(out, Not(HasSubstr("Specify insertion point")));
}

}  // namespace
