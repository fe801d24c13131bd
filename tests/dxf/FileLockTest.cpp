// A database that read a file with the deny-write sharing mode keeps other writers out (other
// grivet-host processes, other databases) while it exists, and may save over the file itself.

#include <gmock/gmock.h>

#include "Drawings.h"
#include "DxfTestSupport.h"
#include "db/DatabaseTestApi.h"
#include "db/dxf/DxfFile.h"
#include "db/dxf/DxfText.h"
#include "db/FileLock.h"
#include "support/Files.h"
#include "support/HostFixture.h"
#include "support/Invariants.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

class FileLocking : public ::testing::Test {
 protected:
  void SetUp() override
  {
    RichDrawing drawing;
    // The drawing is destroyed when SetUp returns, so only the file and its text stay. The tests
    // compare with that text to see whether a refused save touched the file.
    original = saveDrawing(*drawing.db, drawing_path);
  }
  // Databases local to the test body are destroyed before this runs, so the check sees what is
  // left after them.
  void TearDown() override { expectInvariants(m_baseline); }

  // grivet-host, in a process of its own, saving a new drawing over the path.
  HostRun saveFromOtherProcess(const fs::path& path)
  {
    return runHostProcess({"--no-modules"}, "SAVEAS\n" + path.string() + "\n");
  }

  // Members are made in this order: the baseline before the temporary folder, and the folder
  // before the path built from it.
  InvariantBaseline m_baseline = InvariantBaseline::now();
  TempFolder folder{"grivet-lock"};
  fs::path drawing_path = folder / "drawing.dxf";
  std::string original;
};

TEST_F(FileLocking, AReaderWithDenyWriteKeepsOtherProcessesFromWritingAndMaySaveItself)
{
  // 0x20 is the deny-write mode. The database must stay alive through the refusals below, since
  // the hold ends with it.
  auto db = readDrawing(drawing_path, 0x20);
  HostRun refused = saveFromOtherProcess(drawing_path);
  EXPECT_THAT(refused.out, HasSubstr("Cannot save " + drawing_path.string() + ": another program has the file open."));
  EXPECT_EQ(readFile(drawing_path), original);

  // Opening for reading is fine while the reader holds the file; saving over it is not.
  HostRun readOnly = runHostProcess({"--no-modules"}, "OPEN\n" + drawing_path.string() + "\nQSAVE\n");
  EXPECT_THAT(readOnly.out, Not(HasSubstr("Cannot open")));
  EXPECT_THAT(readOnly.out, HasSubstr("another program has the file open"));

  // A changed setting makes the new text differ from the original, which is how the test sees that
  // the holder's own save reached the file.
  db->setInsunits(6);
  ASSERT_EQ(db->saveAs(fromUtf8(drawing_path.string()).c_str()), Acad::eOk) << toUtf8(dxf::lastError(*db));
  EXPECT_NE(readFile(drawing_path), original);
  EXPECT_THAT(saveFromOtherProcess(drawing_path).out, HasSubstr("another program has the file open"))
      << "the saved file is held as the read one was";

  // The same save was refused a moment ago; destroying the database is what lets it through.
  db.reset();
  EXPECT_THAT(saveFromOtherProcess(drawing_path).out, HasSubstr("Saved " + drawing_path.string()));
}

TEST_F(FileLocking, OtherDatabasesInTheSameProcessAreKeptOutToo)
{
  auto reader = readDrawing(drawing_path, 0x20);
  AcDbDatabase other;
  EXPECT_EQ(other.saveAs(fromUtf8(drawing_path.string()).c_str()), Acad::eFileSharingViolation);
  EXPECT_EQ(readFile(drawing_path), original);
  auto exclusive = std::make_unique<AcDbDatabase>(false, true);
  // 0x10 asks for the file exclusively, which is refused although the reader only denies writing.
  EXPECT_EQ(exclusive->readDwgFile(fromUtf8(drawing_path.string()).c_str(), 0x10), Acad::eFileSharingViolation)
      << "nobody gets the file to itself while another holds it";
}

TEST_F(FileLocking, ReadingWithoutDenyWriteHoldsNothing)
{
  // The count before reading is the reference, so holds from elsewhere in the process do not
  // matter.
  int held = acdbHeldFileLockCount();
  auto db = readDrawing(drawing_path, 0x40);
  EXPECT_EQ(acdbHeldFileLockCount(), held);
  EXPECT_THAT(saveFromOtherProcess(drawing_path).out, HasSubstr("Saved "));
}

TEST_F(FileLocking, SavingUnderAnotherNameMovesTheHoldToTheNewFile)
{
  auto db = readDrawing(drawing_path, 0x20);
  fs::path copy = folder / "copy.dxf";
  ASSERT_EQ(db->saveAs(fromUtf8(copy.string()).c_str()), Acad::eOk);
  EXPECT_STREQ(db->fileName(), fromUtf8(copy.string()).c_str());
  // Checked while the database is still alive: the old path is free again and the new one is
  // refused.
  EXPECT_THAT(saveFromOtherProcess(drawing_path).out, HasSubstr("Saved "));
  EXPECT_THAT(saveFromOtherProcess(copy).out, HasSubstr("another program has the file open"));
}

}  // namespace
