// A drawing written, read and written again: the database holds the same, the second file is
// the first byte for byte, and names and texts keep whatever characters they hold.

#include <gmock/gmock.h>

#include "Drawings.h"
#include "DxfTestSupport.h"
#include "db/DatabaseTestApi.h"
#include "db/dbopen.h"
#include "db/dxf/DxfFile.h"
#include "db/dxf/DxfTags.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbTextStyleTable.h"
#include "support/Files.h"
#include "support/Invariants.h"

using ::testing::HasSubstr;

namespace {

// Each test gets its own folder and baseline. TearDown runs after the locals of the test are gone
// but before these members are destroyed.
class RoundTrip : public ::testing::Test {
 protected:
  void TearDown() override { expectInvariants(m_baseline); }
  TempFolder folder{"grivet-dxf"};
  InvariantBaseline m_baseline = InvariantBaseline::now();
};

// Checks the round trip in two ways: the descriptions compare what the database holds, and the two
// files compare how it is written. The first description is taken before the save, so the save
// can't influence what is expected.
TEST_F(RoundTrip, ARichDrawingReadsBackAsItWasAndWritesTheSameFileAgain)
{
  RichDrawing drawing;
  std::string before = describeBlock(*drawing.db, drawing.db->modelSpaceId());
  std::string first = saveDrawing(*drawing.db, folder / "first.dxf");

  auto read = readDrawing(folder / "first.dxf");
  EXPECT_EQ(describeBlock(*read, read->modelSpaceId()), before);
  AcDbObjectId block = blockNamed(*read, drawing.blockName);
  ASSERT_FALSE(block.isNull()) << "the block name with a line break and a control character came back";
  EXPECT_EQ(describeBlock(*read, block), describeBlock(*drawing.db, blockNamed(*drawing.db, drawing.blockName)));

  std::string second = saveDrawing(*read, folder / "second.dxf");
  // Equal bytes also cover what describeBlock might leave out, provided the writer puts it in the
  // file.
  EXPECT_EQ(second, first);
}

TEST_F(RoundTrip, NoValueSpansLinesWhateverCharactersTheDrawingHolds)
{
  RichDrawing drawing;
  std::string text = saveDrawing(*drawing.db, folder / "drawing.dxf");
  // Every group code line is a number, so line breaks in names and texts were escaped.
  std::vector<dxf::Tag> tags;
  dxf::ReadError error;
  ASSERT_TRUE(dxf::tokenize(text, tags, error)) << error.message << " at line " << error.line;
  // A control character is written as a caret and the letter 64 places above it: line feed, 10,
  // becomes ^J and character 1 becomes ^A. The last two bytes are the letter é in UTF-8 and stay
  // as they are.
  EXPECT_THAT(text, HasSubstr("Part^JNo^A \xC3\xA9"));
  // A caret in the text is written as caret and space, so that it can't be taken for an escape.
  // The first space after it belongs to the escape, the second to the text.
  EXPECT_THAT(text, HasSubstr("tab^Iand ^  caret"));
}

// The coordinates of each point differ from one another, so a swapped x and y would be noticed.
// The layer and the table style are never set here and have to come through from the new
// database's defaults.
TEST_F(RoundTrip, TheSettingsOfTheDrawingComeBack)
{
  AcDbDatabase db;
  db.setInsbase(AcGePoint3d(1, 2, 3));
  db.setInsunits(4);
  db.setLimmax(AcGePoint2d(420, 297));
  db.setPlimmin(AcGePoint2d(-1, -2));
  db.setPlimmax(AcGePoint2d(297, 210));
  saveDrawing(db, folder / "settings.dxf");
  auto read = readDrawing(folder / "settings.dxf");
  EXPECT_TRUE(read->insbase().isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_EQ(read->insunits(), 4);
  EXPECT_TRUE(read->limmax().isEqualTo(AcGePoint2d(420, 297)));
  EXPECT_TRUE(read->plimmin().isEqualTo(AcGePoint2d(-1, -2)));
  EXPECT_TRUE(read->plimmax().isEqualTo(AcGePoint2d(297, 210)));
  auto* layer = dbtest::peekAs<AcDbLayerTableRecord>(read->clayer());
  ASSERT_NE(layer, nullptr);
  EXPECT_STREQ(layer->name(), L"0");
  EXPECT_FALSE(read->tablestyle().isNull());
}

TEST_F(RoundTrip, ATemplateDatabaseSavedEmptyAndFilledKeepsItsTemplates)
{
  // What the template commands do: an empty database saved at once, then read, given a
  // template (a block and one reference at the origin), saved and read again.
  {
    AcDbDatabase empty;
    saveDrawing(empty, folder / "templates.db");
  }
  RichDrawing source;
  auto side = readDrawing(folder / "templates.db", 0x20);
  AcDbDatabase* part = nullptr;
  AcDbObjectIdArray ids;
  ids.append(source.table);
  ASSERT_EQ(source.db->wblock(part, ids, AcGePoint3d(100, 50, 0)), Acad::eOk);
  // wblock hands over the new database through a plain pointer, and from here on owned deletes it.
  std::unique_ptr<AcDbDatabase> owned(part);
  AcDbObjectId blockId;
  ASSERT_EQ(side->insert(blockId, L"My table", part), Acad::eOk);
  auto* ref = new AcDbBlockReference(AcGePoint3d::kOrigin, blockId);
  {
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, side->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    model->appendAcDbEntity(ref);
    // appendAcDbEntity leaves the entity open, so both it and the block record have to be closed
    // before the drawing is saved.
    ref->close();
    model->close();
  }
  saveDrawing(*side, folder / "templates.db");
  // Drops the database in memory first, so the checks below rest on the saved file alone.
  side.reset();
  auto again = readDrawing(folder / "templates.db");
  AcDbObjectId stored = blockNamed(*again, L"My table");
  ASSERT_FALSE(stored.isNull());
  EXPECT_THAT(describeBlock(*again, stored), HasSubstr("tab\tand ^ caret"));
  EXPECT_THAT(describeBlock(*again, again->modelSpaceId()), HasSubstr("of My table (0,0,0)"));
}

}  // namespace
