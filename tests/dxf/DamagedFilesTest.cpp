// Files that cannot be read at all are refused with an error status and a reason, and the
// database that was to read them keeps everything it held.

#include <gmock/gmock.h>

#include <fstream>

#include "Drawings.h"
#include "DxfTestSupport.h"
#include "db/dbopen.h"
#include "db/dxf/DxfFile.h"
#include "db/dxf/DxfText.h"
#include "support/Files.h"
#include "support/Invariants.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// A small drawing as text, written by us.
std::string goodFile()
{
  // The drawing goes away on return; only its text is kept for the damages to work on.
  RichDrawing drawing;
  return dxf::writeDrawing(*drawing.db);
}

// One way to spoil a file, with the refusal that must follow.
struct Damage {
  const char* name;
  // Turns the good text into the damaged one. A plain function pointer, so the lambdas in the list
  // cannot capture anything.
  std::string (*make)(const std::string& good);
  Acad::ErrorStatus status;
  // Only a part of the message, so the wording around it may change.
  const char* reason;
};

// The cases that edit the good text depend on how the writer lays it out: group codes padded to
// three places and bare line feeds. If "  0\nEOF" were not found, the cut would leave the file
// whole; if the TABLES section were not found, insert would throw. The binary case gives its
// length, 22, because the literal holds a zero byte that would otherwise end it.
const Damage kDamages[] = {
    {"Empty", [](const std::string&) { return std::string(); }, Acad::eDxfReadAborted, "the file is empty"},
    {"PlainText", [](const std::string&) { return std::string("Dear reader,\nthis is a letter.\n"); },
     Acad::eDxfReadAborted, "a group code is not a number (line 1)"},
    {"BinaryDxf", [](const std::string&) { return std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "junk"; },
     Acad::eDxfReadAborted, "binary DXF"},
    {"CutInHalf", [](const std::string& g) { return g.substr(0, g.size() / 2); }, Acad::eDxfReadAborted,
     "cut short"},
    {"CutInsideALine", [](const std::string& g) { return g.substr(0, g.size() * 3 / 4 + 1); },
     Acad::eDxfReadAborted, ""},
    {"CutBeforeTheEndMark", [](const std::string& g) { return g.substr(0, g.rfind("  0\nEOF")); },
     Acad::eDxfReadAborted, "ends without its end mark"},
    {"NoSectionFirst", [](const std::string&) { return std::string("  0\nLINE\n  8\n0\n  0\nEOF\n"); },
     Acad::eDxfReadAborted, "does not begin with a section"},
    {"SectionWithoutName", [](const std::string&) { return std::string("  0\nSECTION\n  8\nX\n  0\nEOF\n"); },
     Acad::eDxfReadAborted, "has no name"},
    {"SectionNeverEnds",
     [](const std::string&) { return std::string("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  0\nSECTION\n"); },
     Acad::eDxfReadAborted, "does not end"},
    {"ForeignTextBetweenSections",
     [](const std::string& g) {
       std::string text = g;
       text.insert(text.find("  0\nSECTION\n  2\nTABLES"), "  0\nLINE\n");
       return text;
     },
     Acad::eDxfReadAborted, "a section was expected"},
};

class DamagedFile : public ::testing::TestWithParam<Damage> {
 protected:
  // Runs after the test body, when its drawing is already destroyed, and compares against the
  // baseline taken before the body began.
  void TearDown() override { expectInvariants(m_baseline); }
  InvariantBaseline m_baseline = InvariantBaseline::now();
  TempFolder folder{"grivet-damaged"};
};

TEST_P(DamagedFile, IsRefusedAndTheDatabaseKeepsWhatItHeld)
{
  // Built once and shared by all cases; each one makes its own damaged copy.
  static const std::string good = goodFile();
  fs::path path = folder / "damaged.dxf";
  // Binary mode keeps the bytes as made, without changed line ends. The temporary stream closes
  // here, before the file is read.
  std::ofstream(path, std::ios::binary) << GetParam().make(good);

  RichDrawing drawing;
  // Three things are recorded or known before the read and compared after it: the text of model
  // space, the next handle and the file name. A reader that cleared or filled the database before
  // it found the damage would change at least one.
  std::string before = describeBlock(*drawing.db, drawing.db->modelSpaceId());
  AcDbHandle seed = drawing.db->handseed();
  Acad::ErrorStatus es = drawing.db->readDwgFile(fromUtf8(path.string()).c_str());
  EXPECT_EQ(es, GetParam().status);
  EXPECT_THAT(toUtf8(dxf::lastError(*drawing.db)), HasSubstr(GetParam().reason));
  EXPECT_FALSE(dxf::lastError(*drawing.db).empty());
  EXPECT_EQ(describeBlock(*drawing.db, drawing.db->modelSpaceId()), before);
  EXPECT_EQ(drawing.db->handseed(), seed);
  EXPECT_STREQ(drawing.db->fileName(), L"");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& param) { return std::string(param.param.name); });

// A folder exists but cannot be read as a file, so its status differs from that of a missing path.
TEST(DamagedFiles, MissingFilesAndFoldersAreRefusedWithTheirOwnStatus)
{
  TempFolder folder("grivet-missing");
  AcDbDatabase db(false, true);
  EXPECT_EQ(db.readDwgFile(fromUtf8((folder / "nothing.dxf").string()).c_str()), Acad::eFileNotFound);
  EXPECT_THAT(toUtf8(dxf::lastError(db)), HasSubstr("no such file"));
  EXPECT_EQ(db.readDwgFile(fromUtf8(folder.path().string()).c_str()), Acad::eFileAccessErr);
  EXPECT_EQ(db.readDwgFile(L""), Acad::eInvalidInput);
}

// The file is a good one, saved from the same drawing, so the open table is the only reason left
// to refuse it.
TEST(DamagedFiles, AnOpenObjectKeepsTheDatabaseFromReadingOverIt)
{
  TempFolder folder("grivet-busy");
  RichDrawing drawing;
  saveDrawing(*drawing.db, folder / "drawing.dxf");
  AcDbObject* table = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(table, drawing.table, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(drawing.db->readDwgFile(fromUtf8((folder / "drawing.dxf").string()).c_str()), Acad::eOtherObjectsBusy);
  // Closed by hand before the drawing is destroyed at the end of the scope.
  table->close();
}

}  // namespace
