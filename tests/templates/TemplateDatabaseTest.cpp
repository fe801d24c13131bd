// The template database file: made empty, listed, extended, replaced into and cleared of a
// template; held against other writers while read; a damaged file refused and a file that cannot
// be written reported, with nothing in it lost; readable by programs other than ours.

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "db/AcDbObjectPointer.h"
#include "db/DatabaseTestApi.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/FileLock.h"
#include "os/winreg.h"
#include "rx/textconv.h"
#include "support/Drawing.h"
#include "support/Files.h"
#include "support/HostFixture.h"
#include "support/OutsideTools.h"
#include "templates/CTemplateDatabase.h"

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The tests call CTemplateDatabase in this process and then judge the file by reading it again, so
// what they assert has been through the disk. A side database from OpenTemplateDb keeps a lock on
// the file while it lives, so a test has to let it go before it writes through another one and
// before TearDown counts the locks.
class TemplateDatabaseTest : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    startBare();
  }
  void TearDown() override
  {
    EXPECT_EQ(acdbHeldFileLockCount(), m_baseline.heldFileLocks) << "the template database was left locked";
    HostFixture::TearDown();
  }

  // A table of rows x cols taken out of a drawing the way the save command takes it: its
  // insertion point becomes the base point.
  static std::unique_ptr<AcDbDatabase> tableSource(int rows, int cols, const AcGePoint3d& at = {3, 7, 0})
  {
    // The drawing lives only as long as this function. wblock hands back a separate database
    // through `copied`, which the unique_ptr takes over, so the caller owns it. If wblock fails
    // without setting the pointer, the result is null and the expectation has already failed.
    AcDbDatabase drawing;
    AcDbObjectIdArray ids;
    ids.append(addTable(drawing, rows, cols, 1, 10, at));
    AcDbDatabase* copied = nullptr;
    EXPECT_EQ(drawing.wblock(copied, ids, at), Acad::eOk);
    return std::unique_ptr<AcDbDatabase>(copied);
  }
  // The returned database holds the file against writers. Callers that go on to AddTemplate keep
  // it in an inner scope, as the add would otherwise be refused.
  std::unique_ptr<AcDbDatabase> reread() const
  {
    auto side = CTemplateDatabase::OpenTemplateDb(m_path);
    EXPECT_TRUE(side) << "the template database can be read again";
    return side;
  }
  // The ids of the references to the template and where each lies.
  struct Placement {
    AcDbObjectId block;
    std::vector<AcDbObjectId> references;
  };
  static Placement placementOf(AcDbDatabase& side, const wchar_t* name)
  {
    // A name whose block cannot be opened gives an empty list of references. Calling front() on
    // the result is therefore right only where the template is known to be there.
    Placement p;
    p.block = CUtiCommonFunc::FindBlockId(name, &side);
    AcDbObjectPointer<AcDbBlockTableRecord> block(p.block, AcDb::kForRead);
    if (!block)
      return p;
    AcDbObjectIdArray ids;
    block->getBlockReferenceIds(ids);
    for (int i = 0; i < ids.length(); ++i)
      p.references.push_back(ids[i]);
    return p;
  }
  // The one table the template's block holds: its size, and that it lies on the block's base point.
  static void expectTemplateTable(AcDbDatabase& side, const wchar_t* name, int rows, int cols)
  {
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    // The name in the message tells which template it was.
    AcDbObjectPointer<AcDbBlockTableRecord> block(CUtiCommonFunc::FindBlockId(name, &side), AcDb::kForRead);
    ASSERT_TRUE(block) << toUtf8(name);
    ASSERT_EQ(block->entityIds().size(), 1u);
    AcDbObjectPointer<AcDbTable> table(block->entityIds().front(), AcDb::kForRead);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRowCount(), rows);
    EXPECT_EQ(table->GetColumnCount(), cols);
    // The source table lies at 3,7,0 and is written out with that same base point, so the two must
    // agree in the file too. A reference at the origin then shows the table's corner exactly at
    // 0,0,0.
    EXPECT_EQ(table->position(), block->origin()) << "the table's insertion point is the block's base point";
  }
  static void expectOneReferenceAtTheOriginOfModelSpace(AcDbDatabase& side, const wchar_t* name)
  {
    // All references to the block are counted, wherever they lie. A second one left behind by a
    // replacement would fail here even if the first were right.
    Placement p = placementOf(side, name);
    ASSERT_EQ(p.references.size(), 1u) << toUtf8(name);
    AcDbObjectPointer<AcDbBlockReference> reference(p.references.front(), AcDb::kForRead);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->ownerId(), side.modelSpaceId());
    EXPECT_EQ(reference->position(), AcGePoint3d::kOrigin);
    EXPECT_EQ(reference->scaleFactors().sx, 1.0);
    EXPECT_EQ(reference->rotation(), 0.0);
  }
  // The two templates differ in size, 2 x 2 and 4 x 1, so that a mix-up of their blocks shows. The
  // names differ in case as well, which the listing has to give back as stored.
  void createWithAandB()
  {
    ASSERT_TRUE(CTemplateDatabase::CreateEmptyTemplateDb(m_path));
    ASSERT_TRUE(CTemplateDatabase::AddTemplate(m_path, L"A", tableSource(2, 2)));
    ASSERT_TRUE(CTemplateDatabase::AddTemplate(m_path, L"b", tableSource(4, 1)));
  }

  // Members are initialized in the order of their declaration, and m_path is built from m_folder,
  // so the folder has to stay first.
  TempFolder m_folder{"grivet-templates"};
  std::wstring m_path = fromUtf8((m_folder / "TemplateDb.db").string());
};

TEST_F(TemplateDatabaseTest, ANewDatabaseIsADefaultDrawingWithoutTemplates)
{
  ASSERT_TRUE(CTemplateDatabase::CreateEmptyTemplateDb(m_path));
  EXPECT_TRUE(CTemplateDatabase::TemplateDbExists(m_path));
  auto side = reread();
  ASSERT_TRUE(side);
  EXPECT_THAT(CTemplateDatabase::ListTemplates(*side), IsEmpty());
  EXPECT_FALSE(side->modelSpaceId().isNull());
  EXPECT_FALSE(side->tableStyleDictionaryId().isNull()) << "the default drawing's table style comes along";
}

TEST_F(TemplateDatabaseTest, EachSavedTemplateIsANamedBlockWithOneReferenceAtTheOrigin)
{
  createWithAandB();
  auto side = reread();
  ASSERT_TRUE(side);
  EXPECT_THAT(CTemplateDatabase::ListTemplates(*side), ElementsAre(L"A", L"b"));
  expectTemplateTable(*side, L"A", 2, 2);
  expectTemplateTable(*side, L"b", 4, 1);
  expectOneReferenceAtTheOriginOfModelSpace(*side, L"A");
  expectOneReferenceAtTheOriginOfModelSpace(*side, L"b");
  // Both ids come from the same open side database. Ids must not be compared across two openings
  // of the file, where handles serve instead.
  EXPECT_EQ(CTemplateDatabase::PreviewReference(*side, L"A"), placementOf(*side, L"A").references.front());
}

TEST_F(TemplateDatabaseTest, ReplacingInAnyCaseRedefinesTheTemplateAndKeepsOneReference)
{
  createWithAandB();
  // A handle is stored with its object in the file, while an object id belongs to one opened
  // database. The handle is thus what can show that the block read later is the same one. The
  // inner scope closes the side database, without which the adds below could not write.
  AcDbHandle before;
  {
    auto side = reread();
    before = placementOf(*side, L"A").block.handle();
  }
  // The first replacement uses the name in lower case, the second as it was stored. If case
  // counted, "a" would become a third template; if the second were ignored, the table would keep 5
  // columns instead of 6.
  ASSERT_TRUE(CTemplateDatabase::AddTemplate(m_path, L"a", tableSource(3, 5)));
  ASSERT_TRUE(CTemplateDatabase::AddTemplate(m_path, L"A", tableSource(3, 6)));
  auto side = reread();
  ASSERT_TRUE(side);
  EXPECT_THAT(CTemplateDatabase::ListTemplates(*side), ElementsAre(L"A", L"b")) << "the stored name stays";
  EXPECT_EQ(placementOf(*side, L"A").block.handle(), before) << "redefined in place, not erased first";
  expectTemplateTable(*side, L"A", 3, 6);
  expectOneReferenceAtTheOriginOfModelSpace(*side, L"A");
  EXPECT_FALSE(CTemplateDatabase::PreviewReference(*side, L"A").isNull()) << "the open dialog can still show it";
}

TEST_F(TemplateDatabaseTest, DeletingATemplateTakesItsBlockAndReferenceAndNothingElse)
{
  createWithAandB();
  {
    // Everything in this scope happens in one side database and reaches the file only with
    // SaveTemplateDb. The read after the scope then sees what was saved, not what was changed in
    // memory.
    auto side = reread();
    AcDbObjectId reference = placementOf(*side, L"A").references.front();
    ASSERT_TRUE(CUtiCommonFunc::DeleteBlockAndReferences(L"A", side.get()));
    EXPECT_FALSE(CUtiCommonFunc::DeleteBlockAndReferences(L"A", side.get())) << "already gone";
    // The last argument allows an erased object to be opened. Without it the open would fail, and
    // the test could not tell an erased reference from an id that was never valid.
    AcDbObjectPointer<AcDbEntity> gone(reference, AcDb::kForRead, true);
    EXPECT_TRUE(gone && gone->isErased());
    ASSERT_TRUE(CTemplateDatabase::SaveTemplateDb(*side, m_path)) << "saved over the file it holds";
  }
  auto side = reread();
  EXPECT_THAT(CTemplateDatabase::ListTemplates(*side), ElementsAre(L"b"));
  expectOneReferenceAtTheOriginOfModelSpace(*side, L"b");
}

TEST_F(TemplateDatabaseTest, WhileReadTheFileKeepsOtherWritersOutAndIsLetGoWithTheSideDatabase)
{
  ASSERT_TRUE(CTemplateDatabase::CreateEmptyTemplateDb(m_path));
  std::string original = readFile(toUtf8(m_path));
  // The locks are counted before the file is opened, since the test compares differences and not
  // absolute numbers.
  int held = acdbHeldFileLockCount();
  auto side = CTemplateDatabase::OpenTemplateDb(m_path);
  ASSERT_TRUE(side);
  EXPECT_EQ(acdbHeldFileLockCount(), held + 1);
  // Two kinds of writers are tried: another database in this process and, further down, a second
  // host process. A lock that worked only between processes, or only within one, would let one of
  // them through.
  AcDbDatabase other;
  EXPECT_EQ(other.saveAs(m_path.c_str()), Acad::eFileSharingViolation);
  HostRun process = runHostProcess({"--no-modules"}, "SAVEAS\n" + toUtf8(m_path) + "\n");
  EXPECT_THAT(process.out, HasSubstr("another program has the file open"));
  EXPECT_EQ(readFile(toUtf8(m_path)), original);
  auto reader = CTemplateDatabase::OpenTemplateDb(m_path);
  EXPECT_TRUE(reader) << "other readers are welcome";
  // Both readers are let go before the count is compared and the save is tried again. The same
  // saveAs that failed above then succeeds, which shows that the lock alone stood in its way.
  reader.reset();
  side.reset();
  EXPECT_EQ(acdbHeldFileLockCount(), held);
  EXPECT_EQ(other.saveAs(m_path.c_str()), Acad::eOk);
}

TEST_F(TemplateDatabaseTest, ADamagedFileIsRefusedWithTheProductsMessageAndLeftAsItWas)
{
  ASSERT_TRUE(CTemplateDatabase::CreateEmptyTemplateDb(m_path));
  std::string whole = readFile(toUtf8(m_path));
  // The three contents fail at different points: nothing to read, text that is not the format, and
  // a file that starts well but lacks its second half. Each has to give its own reason.
  const struct {
    std::string content;
    std::string why;
  } cases[] = {
      {std::string(), "the file is empty"},
      {std::string("not a drawing\n"), "it is no DXF file"},
      {whole.substr(0, whole.size() / 2), "cut short"},
  };
  for (const auto& c : cases) {
    // The stream is a temporary, destroyed at the end of this statement. The content is therefore
    // flushed and the file closed before OpenTemplateDb looks at it.
    std::ofstream(toUtf8(m_path), std::ios::binary | std::ios::trunc) << c.content;
    std::wstring why;
    EXPECT_FALSE(CTemplateDatabase::OpenTemplateDb(m_path, &why));
    EXPECT_THAT(toUtf8(why), HasSubstr(c.why));
    takeOutput();
    // The answer is queued before the call because AddTemplate shows its message while it runs.
    // OpenTemplateDb above needs no answer, as it hands its reason back through `why`.
    person().act("answer OK");
    EXPECT_FALSE(CTemplateDatabase::AddTemplate(m_path, L"A", tableSource(2, 2)));
    EXPECT_THAT(takeOutput(), AllOf(HasSubstr("Can't read the template database!"), HasSubstr(toUtf8(m_path) + ": "),
                                    HasSubstr(c.why)));
    EXPECT_EQ(readFile(toUtf8(m_path)), c.content);
  }
  std::wstring why;
  EXPECT_FALSE(CTemplateDatabase::OpenTemplateDb(fromUtf8((m_folder / "missing.db").string()), &why));
  EXPECT_EQ(why, L"there is no such file");
  std::filesystem::create_directories(m_folder / "folder.db");
  EXPECT_FALSE(CTemplateDatabase::OpenTemplateDb(fromUtf8((m_folder / "folder.db").string()), &why));
  EXPECT_EQ(why, L"it is a folder, not a file");
}

TEST_F(TemplateDatabaseTest, ADatabaseThatCannotBeWrittenIsReportedAndKeepsItsTemplates)
{
  createWithAandB();
  // These bytes serve twice: every failed save must leave exactly them, and their number is the
  // size limit in the disk-full case.
  const std::string before = readFile(toUtf8(m_path));
  struct Case {
    const char* what;
    // Setting up an obstacle returns the function that removes it, so each case keeps what it
    // needs for the way back in its own captures.
    std::function<std::function<void()>()> obstruct;  // returns what takes the obstacle away
    std::string why;                                  // what the message says of it
  };
  const std::vector<Case> cases = {
      {"the file is read-only",
       [&] {
         std::filesystem::permissions(toUtf8(m_path), std::filesystem::perms::owner_read);
         return [&] { std::filesystem::permissions(toUtf8(m_path), std::filesystem::perms::owner_all); };
       },
       toUtf8(m_path) + " is read-only."},
      {"another program keeps writers out",
       [&] {
         // std::function needs a callable that can be copied, and a unique_ptr cannot be. The
         // shared_ptr around it makes the returned lambda copyable while one side database, and so
         // one lock, is held.
         auto holder = std::make_shared<std::unique_ptr<AcDbDatabase>>(CTemplateDatabase::OpenTemplateDb(m_path));
         return [holder] { holder->reset(); };
       },
       "another program has the file open."},
      {"the disk is full",
       [&] {
         // Files stop growing at the size of the old one, as on a full disk.
         ::signal(SIGXFSZ, SIG_IGN);
         rlimit old{};
         ::getrlimit(RLIMIT_FSIZE, &old);
         // Only the soft limit is lowered. The hard one stays, so the process may raise the soft
         // limit again without privileges. With SIGXFSZ ignored, a write beyond the limit fails
         // with an error instead of ending the process.
         rlimit small{static_cast<rlim_t>(before.size()), old.rlim_max};
         ::setrlimit(RLIMIT_FSIZE, &small);
         // The old limit is captured by value, because the local variable is gone by the time the
         // returned function runs.
         return [old] {
           ::setrlimit(RLIMIT_FSIZE, &old);
           ::signal(SIGXFSZ, SIG_DFL);
         };
       },
       "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::function<void()> clear = c.obstruct();
    takeOutput();
    person().act("answer OK");
    // A 9 x 9 table makes the new file larger than the old one. The size limit would not be
    // reached if the added template did not make the file grow.
    bool added = CTemplateDatabase::AddTemplate(m_path, L"C", tableSource(9, 9));
    // The obstacle is taken away before anything is checked. The size limit holds for the whole
    // process and would otherwise also hit files written by later steps.
    clear();
    EXPECT_FALSE(added);
    EXPECT_THAT(takeOutput(), AllOf(HasSubstr("Can't save the template database!\n    " + toUtf8(m_path) + ": "),
                                    HasSubstr(c.why)));
    EXPECT_EQ(readFile(toUtf8(m_path)), before);
  }
  auto side = reread();
  EXPECT_THAT(CTemplateDatabase::ListTemplates(*side), ElementsAre(L"A", L"b"));

  // A new database where no file can be made.
  std::ofstream(m_folder / "plain") << "a file, not a folder";
  // A regular file stands where the path needs a folder, so nothing can be created below it,
  // whatever the permissions.
  std::wstring impossible = fromUtf8((m_folder / "plain" / "new.db").string());
  person().act("answer OK");
  EXPECT_FALSE(CTemplateDatabase::CreateEmptyTemplateDb(impossible));
  EXPECT_THAT(takeOutput(), HasSubstr("Can't save the template database!"));
  EXPECT_FALSE(CTemplateDatabase::TemplateDbExists(impossible));
}

TEST_F(TemplateDatabaseTest, TheLocationIsOneRegistryStringAndAPathWithoutAFileCountsAsNone)
{
  CTemplateDatabase templates;
  EXPECT_EQ(templates.ReadTemplateDbLocation(), L"");
  EXPECT_FALSE(CTemplateDatabase::TemplateDbExists(L""));
  EXPECT_FALSE(CTemplateDatabase::TemplateDbExists(m_path));
  ASSERT_TRUE(CTemplateDatabase::CreateEmptyTemplateDb(m_path));
  EXPECT_TRUE(CTemplateDatabase::TemplateDbExists(m_path));
  ASSERT_TRUE(templates.WriteTemplateDbLocation(m_path));
  // A second object reads the location, which shows that it comes from the registry and not from a
  // member of the first.
  EXPECT_EQ(CTemplateDatabase().ReadTemplateDbLocation(), m_path);

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\Norvo\\Norvo2007\\Grivet", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  // Without a data buffer the query returns the type alone, which is all that is checked here.
  EXPECT_EQ(RegQueryValueExW(key, L"DBLocation", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  RegCloseKey(key);

  fs::remove(toUtf8(m_path));
  // The location is still stored, but its file has been removed. Existence is asked of the disk
  // each time.
  EXPECT_FALSE(CTemplateDatabase::TemplateDbExists(templates.ReadTemplateDbLocation()));
}

TEST_F(TemplateDatabaseTest, TheFileDialogOffersDbFilesAndTakesANewName)
{
  std::string folder = m_folder.path().string();
  // The two queued answers serve the two calls below in order: the first takes a name without an
  // extension, the second cancels and yields no value.
  person().act("file " + folder + "/mine").act("file cancel");
  std::optional<std::wstring> chosen = CTemplateDatabase::ChooseTemplateDbFile();
  EXPECT_EQ(chosen, fromUtf8(folder + "/mine.db")) << "the default extension; the file need not exist";
  EXPECT_FALSE(CTemplateDatabase::ChooseTemplateDbFile());
  EXPECT_THAT(output(), HasSubstr("[Create/Open Table Template Database] File name: " + folder + "/mine"));

  // Enter takes the initial name, in the current folder; an existing file is taken as it is.
  fs::path here = fs::current_path();
  // The current folder belongs to the whole process, so it is put back right after the dialog has
  // returned.
  fs::current_path(m_folder.path());
  std::ofstream("TemplateDb.db") << "x";
  person().type("");
  chosen = CTemplateDatabase::ChooseTemplateDbFile();
  fs::current_path(here);
  EXPECT_EQ(chosen, fromUtf8(folder + "/TemplateDb.db"));
  EXPECT_THAT(output(), ::testing::Not(HasSubstr("already exists")));
}

TEST_F(TemplateDatabaseTest, OtherProgramsReadEveryTemplateAsANamedBlockInsertedAtTheOrigin)
{
  // The outside tools may be absent on a machine, and then the test is skipped instead of failing.
  SKIP_WITHOUT_OUTSIDE_TOOLS();
  createWithAandB();
  ToolRun check = runDxfTool("validate_tables.py", {toUtf8(m_path)});
  EXPECT_EQ(check.status, 0) << check.output;
  ToolRun seen = runPython(R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("INSERT"):
    block = doc.blocks.get(e.dxf.name)
    kinds = sorted(x.dxftype() for x in block)
    print(e.dxf.name, tuple(e.dxf.insert), ",".join(kinds))
)",
                           {toUtf8(m_path)});
  ASSERT_EQ(seen.status, 0) << seen.output;
  // The kinds of entity in the block are joined with commas, so ACAD_TABLE directly between the
  // insertion point and the line end means that the block holds one table and nothing else.
  EXPECT_THAT(seen.output, HasSubstr("A (0.0, 0.0, 0.0) ACAD_TABLE\n"));
  EXPECT_THAT(seen.output, HasSubstr("b (0.0, 0.0, 0.0) ACAD_TABLE\n"));
}

}  // namespace
