// The editor's file commands as a person uses them: OPEN, SAVEAS and QSAVE with their
// messages, and INSERT of a block by name or of a drawing file, with attribute values.

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "Drawings.h"
#include "DxfTestSupport.h"
#include "db/AcDbObjectPointer.h"
#include "db/DatabaseTestApi.h"
#include "db/dxf/DxfText.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/entity/AcDbCircle.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "ed/AcApDocManager.h"
#include "support/Files.h"
#include "support/HostFixture.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A test queues the answers to the prompts with person().type(), plays them with run(), then looks
// at the printed output, the failures and the working database.
class HostFiles : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    startBare();
  }
  // Looked up on each call, because CLOSE and OPEN change which database is the working one; a
  // pointer kept across run() could be stale.
  AcDbDatabase* drawing() { return acdbHostApplicationServices()->workingDatabase(); }
  // The live block references of model space.
  std::vector<AcDbBlockReference*> references()
  {
    // The result follows the order of the block's entity ids, which is why a test can take refs[1]
    // as the second insert.
    std::vector<AcDbBlockReference*> found;
    auto* model = dbtest::peekAs<AcDbBlockTableRecord>(drawing()->modelSpaceId());
    for (const AcDbObjectId& id : model->entityIds())
      if (auto* ref = dbtest::peekAs<AcDbBlockReference>(id); ref && !ref->isErased())
        found.push_back(ref);
    return found;
  }
  // Keyed by tag, so of two attributes with the same tag the later one would win. Ids that do not
  // lead to an attribute are passed over.
  std::map<std::wstring, std::wstring> attributesOf(const AcDbBlockReference* ref)
  {
    std::map<std::wstring, std::wstring> values;
    for (const AcDbObjectId& id : ref->attributeIds())
      if (auto* attribute = dbtest::peekAs<AcDbAttribute>(id))
        values[attribute->tagConst()] = attribute->textStringConst();
    return values;
  }

  TempFolder folder{"grivet-hostfiles"};
};

// A drawing whose model space is a title mark: a circle and two attribute definitions (one
// constant), to be inserted as a block.
fs::path writeTitleMark(const fs::path& path)
{
  AcDbDatabase db;
  AcDbObjectPointer<AcDbBlockTableRecord> model(db.modelSpaceId(), AcDb::kForWrite);
  // The model space record stays open for write while the three entities are appended, and each
  // entity is closed once it is set up.
  for (AcDbEntity* e : std::initializer_list<AcDbEntity*>{
           new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2),
           new AcDbAttributeDefinition(AcGePoint3d(-1, 0, 0), L"A-1", L"NUMBER", L"Sheet number"),
           new AcDbAttributeDefinition(AcGePoint3d(-1, -1, 0), L"Grivet", L"MAKER", L"")}) {
    model->appendAcDbEntity(e);
    // The cast gives null for the circle, so the tag is read from attribute definitions alone.
    // Making the literal a std::wstring compares the characters, not two pointers.
    if (auto* definition = AcDbAttributeDefinition::cast(e); definition && definition->tagConst() == std::wstring(L"MAKER"))
      definition->setConstant(true);
    e->close();
  }
  // Closed by hand because the pointer object would otherwise keep the record open for write until
  // after the save.
  model.close();
  saveDrawing(db, path);
  return path;
}

TEST_F(HostFiles, InsertingADrawingFileMakesABlockAndAsksForItsAttributes)
{
  fs::path mark = writeTitleMark(folder / "title mark.dxf");
  // The path is typed without its .dxf ending, and the block takes the name \"title mark\" from
  // it. The answers after it are the insertion point, the scale 2, the angle 90 and the value for
  // NUMBER.
  person().type("INSERT").type((folder / "title mark").string()).type("10,20").type("2").type("90").type("B-7");
  run();
  EXPECT_THAT(output(), HasSubstr("Enter attribute values\nSheet number <A-1>: B-7"));
  EXPECT_THAT(output(), HasSubstr(" of title mark inserted."));
  std::vector<AcDbBlockReference*> refs = references();
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_TRUE(refs[0]->position().isEqualTo(AcGePoint3d(10, 20, 0)));
  EXPECT_EQ(refs[0]->scaleFactors().sx, 2);
  // The angle is typed in degrees and stored in radians, so 90 must come back as half of pi.
  EXPECT_NEAR(refs[0]->rotation(), 3.14159265358979 / 2, 1e-12);
  // MAKER is constant, so it is neither prompted for nor among the attributes of the reference;
  // the whole map is compared to show that.
  std::map<std::wstring, std::wstring> expected{{L"NUMBER", L"B-7"}};
  EXPECT_EQ(attributesOf(refs[0]), expected) << "constant attributes are not asked for";

  // The block is there now: a second insert by its name asks again, Enter takes the default.
  person().type("INSERT").type("title mark").type("0,0").type("").type("").type("");
  run();
  refs = references();
  ASSERT_EQ(refs.size(), 2u);
  // The three empty answers stand for scale, angle and attribute value, so NUMBER falls back to
  // the definition's A-1.
  expected = {{L"NUMBER", L"A-1"}};
  EXPECT_EQ(attributesOf(refs[1]), expected);
  // Both references share one block record, so the second insert used the existing block and made
  // no new one.
  EXPECT_EQ(refs[1]->blockTableRecord(), refs[0]->blockTableRecord());
}

TEST_F(HostFiles, ABlockNameCanBeGivenToTheFileAndUnknownNamesAreSaid)
{
  writeTitleMark(folder / "mark.dxf");
  // The part before the equals sign names the block, so the message says TM although the file is
  // called mark.
  person().type("INSERT").type("TM=" + (folder / "mark.dxf").string()).type("0,0").type("").type("").type("X");
  person().type("INSERT").type("no such thing");
  run();
  EXPECT_THAT(output(), HasSubstr("Block reference "));
  EXPECT_THAT(output(), HasSubstr(" of TM inserted."));
  // Exactly one failure is expected, which also shows that the TM insert caused none. Taking the
  // failures here leaves just the TM2 one for the check at the end.
  EXPECT_THAT(takeFailures(), ElementsAre("test input \"no such thing\": There is no block or drawing file no such thing."));
  person().type("INSERT").type("TM2=" + (folder / "missing.dxf").string());
  run();
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("There is no drawing file " + (folder / "missing.dxf").string() + ".")));
}

TEST_F(HostFiles, SaveAsQuickSaveAndOpenTellWhatTheyDid)
{
  fs::path path = folder / "plan.dxf";
  // The table is what the test looks for after CLOSE and OPEN, to show that the drawing came back
  // from the file with its content.
  person().type("TABLE").type("2").type("2").type("1").type("5").type("0,0");
  person().type("SAVEAS").type(path.string()).type("QSAVE").type("CLOSE").type("OPEN").type(path.string());
  run();
  // QSAVE is given no path, so the second message shows that it reused the one SAVEAS set.
  EXPECT_THAT(output(), HasSubstr("Saved " + path.string() + ".\nCommand: QSAVE\nSaved " + path.string() + "."));
  ASSERT_NE(drawing(), nullptr);
  EXPECT_STREQ(drawing()->fileName(), fromUtf8(path.string()).c_str());
  EXPECT_FALSE(firstTable(*drawing()).isNull());
}

TEST_F(HostFiles, ADamagedDrawingIsNotOpenedAndTheReasonIsGiven)
{
  fs::path path = folder / "broken.dxf";
  // The text stops inside a LINE, with neither ENDSEC nor EOF, so the ENTITIES section has no end.
  std::ofstream(path) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n";
  int documents = acDocManager->OpenDocumentCount();
  person().type("OPEN").type(path.string());
  run();
  EXPECT_THAT(output(), HasSubstr("Cannot open " + path.string() + ": the section ENTITIES"));
  EXPECT_THAT(output(), HasSubstr("cut short."));
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("Cannot open " + path.string())));
  // A failed OPEN must leave no extra document behind.
  EXPECT_EQ(acDocManager->OpenDocumentCount(), documents);
}

// The hidden partial files saves left in the folder.
std::vector<std::string> partialFiles(const fs::path& folder)
{
  // A leading dot marks the names to collect; the directory iterator itself leaves out the entries
  // for the folder and its parent.
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (std::string name = entry.path().filename().string(); name.front() == '.')
      found.push_back(name);
  return found;
}

TEST_F(HostFiles, ASaveThroughALinkWritesWhereItLeadsAndKeepsTheLink)
{
  fs::create_directories(folder / "real");
  fs::path real = folder / "real" / "plan.dxf";
  // This first save has no table in it, so a table found in the file later can only come from the
  // save through the link.
  person().type("SAVEAS").type(real.string());
  run();
  fs::path link = folder / "plan-link.dxf";
  // The target is relative, so it counts from the folder of the link and not from the working
  // directory of the process.
  fs::create_symlink("real/plan.dxf", link);
  person().type("TABLE").type("2").type("2").type("1").type("5").type("0,0").type("SAVEAS").type(link.string());
  run();
  EXPECT_THAT(output(), HasSubstr("Saved " + link.string() + "."));
  // Moving a finished file onto the link's path would replace the link by a plain file; this shows
  // that it is still a link.
  EXPECT_TRUE(fs::is_symlink(link));
  auto db = readDrawing(real);
  EXPECT_FALSE(firstTable(*db).isNull()) << "the file the link leads to holds the table";
  // The target's folder is searched, not the link's, since the bytes end up there.
  EXPECT_THAT(partialFiles(folder / "real"), ElementsAre());
  EXPECT_THAT(takeFailures(), ElementsAre());
}

TEST_F(HostFiles, ReadOnlyFilesDevicesPipesAndFoldersAreNotSavedOver)
{
  fs::path readOnly = folder / "read-only.dxf";
  std::ofstream(readOnly) << "as it was";
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::path pipe = folder / "pipe.dxf";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  fs::create_directories(folder / "folder.dxf");
  fs::create_symlink("read-only.dxf", folder / "to-read-only.dxf");
  // Pairs a path with the reason its refusal must give. For the link the reason names both ends:
  // the read-only file and the link that leads to it.
  const struct {
    fs::path path;
    std::string why;
  } cases[] = {
      {readOnly, readOnly.string() + " is read-only"},
      {folder / "to-read-only.dxf", readOnly.string() + " (where " + (folder / "to-read-only.dxf").string() + " leads) is read-only"},
      {pipe, pipe.string() + " is not a regular file"},
      {folder / "folder.dxf", "is a folder, not a file"},
  };
  for (const auto& c : cases) {
    person().type("SAVEAS").type(c.path.string());
    run();
    // The failures are taken after each path, so a case is judged by its own single failure.
    EXPECT_THAT(takeFailures(), ElementsAre(AllOf(HasSubstr("Cannot save " + c.path.string() + ": "), HasSubstr(c.why))));
  }
  // A refusal must also leave the targets as they were: the same text, still a pipe, still a
  // folder, and no partial file beside them.
  EXPECT_EQ(readFile(readOnly), "as it was");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_directory(folder / "folder.dxf"));
  EXPECT_THAT(partialFiles(folder.path()), ElementsAre());
}

TEST_F(HostFiles, OnlyFilesAreOpenedNotPipesOrDevices)
{
  fs::path pipe = folder / "pipe.dxf";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // Reading either would hang the host: opening a pipe waits for a writer, and /dev/zero has no
  // end. The refusal therefore has to come before any reading.
  for (const std::string& path : {pipe.string(), std::string("/dev/zero")}) {
    person().type("OPEN").type(path);
    run();
    EXPECT_THAT(takeFailures(), ElementsAre("test input \"" + path + "\": Cannot open " + path +
                                            ": it is not a regular file (a device, a pipe or a socket)."));
  }
}

TEST_F(HostFiles, OpeningSaysWhatItRepairedOneLineAKind)
{
  fs::path path = folder / "damaged.dxf";
  // Refers to a block the file never defines. Writing it twice makes the same repair happen twice,
  // which must give one line with a count.
  std::string insert = "  0\nINSERT\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\nNOWHERE\n 10\n0\n 20\n0\n";
  std::ofstream(path) << "  0\nSECTION\n  2\nENTITIES\n" << insert << insert
                      << "  0\nLINE\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\nx\n  0\nENDSEC\n  0\nEOF\n";
  person().type("OPEN").type(path.string());
  run();
  // The two inserts share one line ending in \"2 times in all\", while the single bad number of
  // the LINE has a line of its own.
  EXPECT_THAT(output(), HasSubstr("\n" + path.string() + " was damaged; opening it repaired this:\n"
                                  "  a block reference shows the undefined block \"NOWHERE\"; it is left out (2 times in all)\n"
                                  "  group 10 is no number: \"x\""));
  // Repairs are told in the output but do not count as a failed command.
  EXPECT_THAT(takeFailures(), ElementsAre());

  // A sound drawing opens without a word of repairs.
  person().type("SAVEAS").type((folder / "sound.dxf").string()).type("OPEN").type((folder / "sound.dxf").string());
  run();
  // The output still holds the repair message of the first run, so only the part from SAVEAS on is
  // searched.
  std::string after = output().substr(output().find("Command: SAVEAS"));
  EXPECT_THAT(after, Not(HasSubstr("repaired")));
}

}  // namespace
