// Numbers a file gives for a choice among a few (text alignment, attachment) are checked before
// they become one, and blocks that show one another are repaired once and cost one look each.

#include <gmock/gmock.h>

#include <string>

#include "DxfTestSupport.h"
#include "db/DatabaseTestApi.h"
#include "db/dxf/DxfFile.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbText.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "support/Invariants.h"

using ::testing::HasSubstr;

namespace {

// Each text the tests load is put together as kHeader, then sections, then kEnd. AC1021 stands for
// a file whose strings are UTF-8.
const std::string kHeader = dxfSection("HEADER", dxfTags({{9, "$ACADVER"}, {1, "AC1021"}}));
const std::string kEnd = dxfTags({{0, "EOF"}});

// What load() hands back. The unique_ptr makes it move-only and the owner of the database, so
// entity pointers taken from db are good only while this object lives.
struct Loaded {
  std::unique_ptr<AcDbDatabase> db = std::make_unique<AcDbDatabase>(false, true);
  std::string notes;
};

// Reads a complete DXF text into a new database. The check has to be an EXPECT, since ASSERT
// macros return without a value and can't be used here, so after a failed load the caller still
// goes on with whatever was read.
Loaded load(const std::string& text)
{
  Loaded loaded;
  std::string error;
  std::vector<std::string> repairs;
  EXPECT_EQ(dxf::loadDrawing(*loaded.db, text, &error, &repairs), Acad::eOk) << error;
  // The notes are joined so that one HasSubstr can find a note wherever it stands, and the line
  // break keeps two neighbours from forming a match together.
  for (const std::string& note : repairs)
    loaded.notes += note + "\n";
  return loaded;
}

// Walks model space in its stored order and takes the first entity that peekAs accepts as the
// wanted type, passing over others. Null when there is none, so callers assert before they use it.
template <typename Entity>
const Entity* firstInModelSpace(AcDbDatabase& db)
{
  auto* model = dbtest::peekAs<AcDbBlockTableRecord>(db.modelSpaceId());
  for (const AcDbObjectId& id : model->entityIds())
    if (auto* entity = dbtest::peekAs<Entity>(id))
      return entity;
  return nullptr;
}

class NumbersAndNesting : public ::testing::Test {
 protected:
  // Runs after the test body, so the databases held by its local Loaded objects are already gone
  // when the state is compared with the baseline, which was taken before the body began.
  void TearDown() override { expectInvariants(m_baseline); }
  InvariantBaseline m_baseline = InvariantBaseline::now();
};

// Each alignment is judged by itself: with 6 and 1 the horizontal falls back to left while the
// vertical stays bottom, and with 2 and 4 the right alignment stays while the vertical falls back
// to the base line. 99999999999 doesn't fit in 32 bits, yet the note must quote it in full.
TEST_F(NumbersAndNesting, AlignmentsOutsideTheirChoicesAreRepairedNotMadeInto)
{
  struct Case {
    const char* horizontal;
    const char* vertical;
    AcDb::TextHorzMode wantHorizontal;
    AcDb::TextVertMode wantVertical;
    const char* note;
  } const cases[] = {
      {"5", "3", AcDb::kTextFit, AcDb::kTextTop, ""},
      {"6", "1", AcDb::kTextLeft, AcDb::kTextBottom, "a text has the horizontal alignment 6; it is left aligned"},
      {"-1", "2", AcDb::kTextLeft, AcDb::kTextVertMid, "a text has the horizontal alignment -1"},
      {"2", "4", AcDb::kTextRight, AcDb::kTextBase, "a text has the vertical alignment 4; it sits on its base line"},
      {"1", "99999999999", AcDb::kTextCenter, AcDb::kTextBase, "the vertical alignment 99999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.horizontal) + ", " + c.vertical);
    Loaded loaded = load(kHeader +
                         dxfSection("ENTITIES", dxfTags({{0, "TEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbText"},
                                                         {10, "0"}, {20, "0"}, {40, "1"}, {1, "x"}, {72, c.horizontal},
                                                         {11, "1"}, {21, "1"}, {100, "AcDbText"}, {73, c.vertical}})) +
                         kEnd);
    const AcDbText* text = firstInModelSpace<AcDbText>(*loaded.db);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->horizontalMode(), c.wantHorizontal);
    EXPECT_EQ(text->verticalMode(), c.wantVertical);
    EXPECT_THAT(loaded.notes, HasSubstr(c.note));
  }
}

// 0 and 10 lie just outside the range 1 to 9. 4294967301 is 2^32 + 5: cut to 32 bits it would
// become 5, a valid attachment, so the range has to be checked on the full number.
TEST_F(NumbersAndNesting, AnAttachmentOutsideItsChoicesKeepsTheDefault)
{
  for (const char* attachment : {"0", "10", "16", "-7", "4294967301"}) {
    SCOPED_TRACE(attachment);
    Loaded loaded = load(kHeader +
                         dxfSection("ENTITIES", dxfTags({{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"},
                                                         {10, "0"}, {20, "0"}, {40, "1"}, {71, attachment}, {1, "x"}})) +
                         kEnd);
    const AcDbMText* mtext = firstInModelSpace<AcDbMText>(*loaded.db);
    ASSERT_NE(mtext, nullptr);
    EXPECT_EQ(mtext->attachment(), AcDb::kTopLeft);
    EXPECT_THAT(loaded.notes, HasSubstr(std::string("a multiline text has the attachment ") + attachment));
  }
}

TEST_F(NumbersAndNesting, ABlockThatShowsItselfIsReportedOnceByName)
{
  // A and B show each other twice each: four references close circles, two blocks are named.
  std::string blocks;
  // The std::pair spelled out in the first element gives the list its type; the second pair of
  // braces is only converted to it.
  for (auto [name, other] : {std::pair{"A", "B"}, {"B", "A"}}) {
    blocks += dxfTags({{0, "BLOCK"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}});
    for (const char* x : {"0", "1"})
      blocks += dxfTags({{0, "INSERT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockReference"}, {2, other},
                         {10, x}, {20, "0"}});
    blocks += dxfTags({{0, "LINE"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbLine"}, {10, "0"}, {20, "0"},
                       {11, "1"}, {21, "1"}, {0, "ENDBLK"}});
  }
  Loaded loaded = load(kHeader + dxfSection("BLOCKS", blocks) + kEnd);
  std::size_t reports = 0;
  // Counts the phrase, not the names: each search starts one character past the last match, so no
  // match is counted twice.
  for (std::size_t at = loaded.notes.find("shows itself"); at != std::string::npos;
       at = loaded.notes.find("shows itself", at + 1))
    ++reports;
  EXPECT_EQ(reports, 1u) << loaded.notes;
  EXPECT_THAT(loaded.notes, HasSubstr("a block shows itself (\"A\")"));
}

TEST_F(NumbersAndNesting, BlocksShowingEachOtherTwiceOverOpenAndSaveAtOnce)
{
  // B1 ... B40 each show the one before twice: 2^40 lines along all the paths.
  std::string blocks = dxfTags({{0, "BLOCK"}, {2, "B0"}, {70, "0"}, {10, "0"}, {20, "0"}, {0, "LINE"},
                                {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbLine"}, {10, "0"}, {20, "0"}, {11, "1"},
                                {21, "1"}, {0, "ENDBLK"}});
  for (int level = 1; level <= 40; ++level) {
    std::string name = "B" + std::to_string(level), inner = "B" + std::to_string(level - 1);
    blocks += dxfTags({{0, "BLOCK"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}});
    // The second reference sits one unit higher, so each level adds 1 to the top: B0 ends at y =
    // 1, B1 at 2 and B40 at 41, while x stays at 1.
    for (const char* y : {"0", "1"})
      blocks += dxfTags({{0, "INSERT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockReference"}, {2, inner},
                         {10, "0"}, {20, y}});
    blocks += dxfTags({{0, "ENDBLK"}});
  }
  std::string entities = dxfTags({{0, "INSERT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockReference"},
                                  {2, "B40"}, {10, "0"}, {20, "0"}});
  Loaded loaded = load(kHeader + dxfSection("BLOCKS", blocks) + dxfSection("ENTITIES", entities) + kEnd);
  // Writing needs the extents of B40. Following every path would visit about 1.1 million million
  // lines and not end in useful time, so each block's extents must be worked out once and used
  // again.
  std::string written = dxf::writeDrawing(*loaded.db);
  // The drawing's extents in the header: the line, and 40 steps of one unit up.
  EXPECT_THAT(written, HasSubstr("$EXTMAX\n 10\n1.0\n 20\n41.0\n"));
}

}  // namespace
