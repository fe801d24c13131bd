// The table entity's own data in a file: cell records of the 2004 and 2007 forms with their
// override flags and values, the fill flag as files use it, grid-line flags without values,
// table-wide overrides, typed cell values, the graphics block rebuilt on every save, and the
// data kept for later generations dropped once the table has changed.

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Drawings.h"
#include "DxfTestSupport.h"
#include "db/AcDbObjectPointer.h"
#include "db/DatabaseTestApi.h"
#include "db/dxf/DxfFile.h"
#include "db/dxf/DxfText.h"
#include "db/table/AcDbTable.h"
#include "support/Files.h"
#include "support/Invariants.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {


// A file with one 2 x 2 table in model space, given its version and its cell records.
std::string tableFile(const std::string& version, const std::string& tableLevel, const std::string& cells)
{
  // The order of the tags matters: row and column counts first, then the caller's table-wide tags,
  // then heights 2.0 and 3.0 and widths 10.0 and 20.0, then four cell records row by row. The
  // records must come last because the first 171 ends the table-wide part.
  return dxfTags({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, version}, {0, "ENDSEC"}, {0, "SECTION"},
               {2, "ENTITIES"}, {0, "ACAD_TABLE"}, {5, "1F0"}, {100, "AcDbEntity"}, {8, "0"},
               {100, "AcDbBlockReference"}, {2, "*T1"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {100, "AcDbTable"},
               {343, "0"}, {11, "1.0"}, {21, "0.0"}, {31, "0.0"}, {90, "22"}, {91, "2"}, {92, "2"}}) +
         tableLevel + dxfTags({{141, "2.0"}, {141, "3.0"}, {142, "10.0"}, {142, "20.0"}}) + cells +
         dxfTags({{0, "ENDSEC"}, {0, "EOF"}});
}

std::string cell(std::initializer_list<std::pair<int, std::string>> fixed,
                 std::initializer_list<std::pair<int, std::string>> rest)
{
  // The split into two lists is for the reader alone; both are written one after the other.
  return dxfTags(fixed) + dxfTags(rest);
}

class TableRecords : public ::testing::Test {
 protected:
  void TearDown() override { expectInvariants(m_baseline); }
  std::unique_ptr<AcDbDatabase> read(const std::string& text)
  {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read.
    std::ofstream(folder / "table.dxf") << text;
    return readDrawing(folder / "table.dxf");
  }
  // The table belongs to the database, so the pointer is good just as long as db lives.
  AcDbTable* tableOf(AcDbDatabase& db) { return dbtest::peekAs<AcDbTable>(firstTable(db)); }

  InvariantBaseline m_baseline = InvariantBaseline::now();
  TempFolder folder{"grivet-records"};
};

// Four records: a title two columns wide, the cell it covers (173 is 1), a cell with overrides,
// and a plain one. The flags count the values that follow: 3 has two bits set for 170 and 283, and
// 34956 (0x888C) has five for 63, 64, 65, 275 and 285.
const std::string k2004Cells =
    cell({{171, "1"}, {172, "0"}, {173, "0"}, {174, "0"}, {175, "2"}, {176, "1"}, {177, "3"}, {178, "0"}, {145, "0.0"}},
         {{1, "Title"}, {170, "5"}, {283, "0"}}) +
    cell({{171, "1"}, {172, "0"}, {173, "1"}, {174, "0"}, {175, "1"}, {176, "1"}, {177, "0"}, {178, "0"}, {145, "0.0"}},
         {{1, ""}}) +
    cell({{171, "1"}, {172, "2"}, {173, "0"}, {174, "0"}, {175, "1"}, {176, "1"}, {177, "34956"}, {178, "0"},
          {145, "0.0"}},
         {{1, "x"}, {63, "165"}, {64, "3"}, {65, "1"}, {275, "50"}, {285, "0"}}) +
    cell({{171, "1"}, {172, "0"}, {173, "0"}, {174, "0"}, {175, "1"}, {176, "1"}, {177, "0"}, {178, "0"}, {145, "0.0"}},
         {{1, "last"}});

TEST_F(TableRecords, RecordsOfThe2004FormGiveValuesOverridesAndMerges)
{
  auto db = read(tableFile("AC1018", dxfTags({{93, "1048600"}, {94, "0"}, {95, "0"}, {96, "0"}, {40, "0.5"},
                                           {41, "0.25"}, {140, "0.3"}}),
                           k2004Cells));
  AcDbTable* table = tableOf(*db);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetHorizontalMargin(), 0.5);
  EXPECT_EQ(table->GetVerticalMargin(), 0.25);
  EXPECT_EQ(table->GetTableOverrides(), 1048600u);
  // The title and the cell it covers make one range together, not one each.
  EXPECT_EQ(table->mergedRanges().size(), 1u);
  EXPECT_EQ(table->GetCellText(0, 0), L"Title");
  EXPECT_EQ(table->GetCellAlignment(0, 0), 5);
  EXPECT_FALSE(table->GetFillCleared(0, 0)) << "283 0 in a cell: the fill shows";
  EXPECT_TRUE(table->isCellPropertyOverridden(0, 0, CellProperty::BackgroundFillNone));
  EXPECT_EQ(table->GetCellFillColor(1, 0).colorIndex(), 165);
  EXPECT_EQ(table->GetCellTextColor(1, 0).colorIndex(), 3);
  // Edges are named by bits: 2 is the right side of (1,0), and 8 is the left side of (1,1), which
  // is the same line.
  EXPECT_EQ(table->GetEdgeColor(1, 0, 2).colorIndex(), 1);
  EXPECT_EQ(table->GetEdgeLineWeight(1, 0, 2), AcDb::kLnWt050);
  // The sense is the reverse of the tag's: the tag has 0 for a hidden line, this call gives 1.
  EXPECT_EQ(table->GetEdgeVisibility(1, 0, 2), 1) << "285 0 hides the line";
  EXPECT_EQ(table->GetEdgeVisibility(1, 1, 8), 1) << "the neighbour shares the line";
  EXPECT_EQ(table->GetCellOverrides(1, 0), 34956u);

  // The expected text runs on into the first row height, so it also pins the place of these tags
  // before the 141 group.
  std::string text = saveDrawing(*db, folder / "saved.dxf");
  EXPECT_THAT(text, HasSubstr(" 93\n1048600\n 94\n0\n 95\n0\n 96\n0\n 40\n0.5\n 41\n0.25\n140\n0.3\n141\n2.0\n"))
      << "the table-wide overrides nothing models come back where they were";
  // The flags came in as 177 and go out as 91, the later form, with the same number; the values
  // follow in the order they were read.
  EXPECT_THAT(text, HasSubstr("172\n2\n173\n0\n174\n0\n175\n1\n176\n1\n 91\n34956\n178\n0\n145\n0.0\n 63\n165\n 64\n3\n"
                              " 65\n1\n275\n50\n285\n0\n"));
  EXPECT_THAT(text, HasSubstr("170\n5\n283\n0\n"));
  EXPECT_THAT(text, HasSubstr("  0\nSOLID\n")) << "the cell with fill shows in the graphics block";
}

TEST_F(TableRecords, AGridLineFlaggedWithoutAValueIsShownAndFlagged)
{
  // An empty typed value, closed by its end mark. The 2007 form has one in each cell, and its
  // inner codes repeat some of the cell's own.
  std::string value = dxfTags({{92, "0"}, {301, "CELL_VALUE"}, {93, "7"}, {90, "0"}, {94, "0"}, {300, ""}, {302, ""},
                            {304, "ACVALUE_END"}});
  // Stops before the flags, so that each of the four cells can be given its own 91.
  std::string fixed = dxfTags({{171, "1"}, {172, "1"}, {173, "0"}, {174, "0"}, {175, "1"}, {176, "1"}});
  // 16384 is bit 14, a grid-line flag, here with no visibility tag after it. 262144 is bit 18, one
  // above the eighteen bits that name cell properties.
  std::string cells = fixed + dxfTags({{91, "16384"}, {178, "0"}, {145, "0.0"}}) + value + fixed +
                      dxfTags({{91, "262144"}, {178, "0"}, {145, "0.0"}}) + value + fixed +
                      dxfTags({{91, "0"}, {178, "0"}, {145, "0.0"}}) + value + fixed +
                      dxfTags({{91, "0"}, {178, "0"}, {145, "0.0"}}) + value;
  auto db = read(tableFile("AC1021", dxfTags({{93, "0"}, {94, "0"}, {95, "0"}, {96, "0"}}), cells));
  AcDbTable* table = tableOf(*db);
  ASSERT_NE(table, nullptr);
  // A flag without a value means a visible line (0), yet the override itself must be kept, as the
  // next check asks.
  EXPECT_EQ(table->GetEdgeVisibility(0, 0, 1), 0);
  EXPECT_TRUE(table->isCellPropertyOverridden(0, 0, CellProperty::TopVisibility));
  EXPECT_EQ(table->GetCellOverrides(0, 1), 0u) << "flags of later generations that name no property are dropped";
}

TEST_F(TableRecords, ATypedValueStaysWhileItsTextDoesAndGivesWayToNewText)
{
  // Ends inside an open value: the typed and plain variants each add their content and the end
  // mark.
  std::string fixed = dxfTags({{171, "1"}, {172, "0"}, {173, "0"}, {174, "0"}, {175, "1"}, {176, "1"}, {91, "0"},
                            {178, "0"}, {145, "0.0"}, {92, "0"}, {301, "CELL_VALUE"}});
  // The number 0.5 and its shown form 0.50 differ on purpose, so the checks can tell which of the
  // two the cell text comes from.
  std::string typed = fixed + dxfTags({{93, "4"}, {90, "2"}, {140, "0.5"}, {94, "0"}, {300, "%lu2%pr2"}, {302, "0.50"},
                                    {304, "ACVALUE_END"}});
  std::string plain = fixed + dxfTags({{93, "6"}, {90, "4"}, {1, "plain"}, {94, "0"}, {300, ""}, {302, "plain"},
                                    {304, "ACVALUE_END"}});
  auto db = read(tableFile("AC1021", dxfTags({{93, "0"}}), typed + plain + plain + plain));
  AcDbTable* table = tableOf(*db);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetCellText(0, 0), L"0.50");
  // An untouched value goes back out tag for tag, with its number and its format string.
  EXPECT_THAT(saveDrawing(*db, folder / "kept.dxf"), HasSubstr(" 93\n4\n 90\n2\n140\n0.5\n 94\n0\n300\n%lu2%pr2\n302\n0.50\n"));
  {
    // The inner scope closes the table before the save; otherwise it would still be open for
    // write.
    AcDbObjectPointer<AcDbTable> open(table->objectId(), AcDb::kForWrite);
    open->PutCellText(0, 0, L"half");
  }
  std::string changed = saveDrawing(*db, folder / "changed.dxf");
  // New text turns the value into a string: type 2 with a 140 becomes type 4 with a 1, and the old
  // format goes with the number it described.
  EXPECT_THAT(changed, Not(HasSubstr("%lu2%pr2")));
  EXPECT_THAT(changed, HasSubstr(" 93\n6\n 90\n4\n  1\nhalf\n"));
}

TEST_F(TableRecords, ALongCellTextIsWrittenOnceForTheCellAndOnceForWhatShowsIt)
{
  // BEGIN| stands once at the very start, where no split into groups can cut it, so counting it
  // counts copies of the text. The accent and the carets make sure that pieces are also joined
  // correctly around encoded characters.
  std::wstring text = L"BEGIN|";
  while (text.size() < 3000)
    text += L"a cell text in many groups, \u00e9 and ^ carets; ";
  auto db = read(tableFile("AC1021", "", k2004Cells));
  ASSERT_NE(tableOf(*db), nullptr);
  {
    AcDbObjectPointer<AcDbTable> open(tableOf(*db)->objectId(), AcDb::kForWrite);
    open->PutCellText(1, 0, text.c_str());
    open->PutCellText(1, 1, L"short");
  }
  std::string first = saveDrawing(*db, folder / "long.dxf");

  std::size_t copies = 0;
  for (std::size_t at = first.find("BEGIN|"); at != std::string::npos; at = first.find("BEGIN|", at + 1))
    ++copies;
  // A short text appears under both 1 and 302 of its value, as checked further down. For a long
  // one that repetition would be the third copy.
  EXPECT_EQ(copies, 2u) << "the cell's value and the graphics block's text, no third copy";
  // Measures whole lines in bytes, so each piece of the long text has to fit by itself.
  std::istringstream lines(first);
  std::size_t longest = 0;
  for (std::string line; std::getline(lines, line);)
    longest = std::max(longest, line.size());
  EXPECT_LE(longest, 255u) << "no string group holds more than 255 characters";
  EXPECT_THAT(first, HasSubstr("  1\nshort\n 94\n0\n300\n\n302\nshort\n")) << "a short text is shown as it is held";

  auto again = readDrawing(folder / "long.dxf");
  ASSERT_NE(tableOf(*again), nullptr);
  EXPECT_EQ(tableOf(*again)->GetCellText(1, 0), text);
  // A second pass must give the same bytes; text split or escaped anew on each save would show up
  // here.
  EXPECT_EQ(saveDrawing(*again, folder / "again.dxf"), first);
  // A condition and not a skip, so the checks above count even where the outside tools are not
  // installed.
  if (outsideToolsMissing().empty()) {
    ToolRun validate = runDxfTool("validate_tables.py", {(folder / "long.dxf").string()});
    EXPECT_EQ(validate.status, 0) << validate.output;
  }
}

TEST_F(TableRecords, TheGraphicsBlockShowsWhatTheTableHoldsAfterEverySave)
{
  auto db = readDrawing(testData("table-with-block.dxf"));
  AcDbTable* table = tableOf(*db);
  ASSERT_NE(table, nullptr);
  {
    AcDbObjectPointer<AcDbTable> open(table->objectId(), AcDb::kForWrite);
    open->PutCellText(1, 2, L"Amount");
  }
  // The block is inspected after a new read, which shows what went into the file and not what the
  // open database holds.
  saveDrawing(*db, folder / "saved.dxf");
  auto saved = readDrawing(folder / "saved.dxf");
  AcDbTable* again = tableOf(*saved);
  ASSERT_NE(again, nullptr);
  std::string graphics = describeBlock(*saved, again->blockTableRecord());
  EXPECT_THAT(graphics, HasSubstr("\"Amount\""));
  // The old text has to be gone: a block that was added to and not rebuilt would hold both.
  EXPECT_THAT(graphics, Not(HasSubstr("\"Qty\"")));
  EXPECT_THAT(graphics, HasSubstr("TAG=\"A1\"")) << "the block cell's attribute is the reference's own";
}

TEST_F(TableRecords, DataKeptForLaterGenerationsGoesOnceTheTableChanges)
{
  SKIP_WITHOUT_SAMPLES();
  auto db = readDrawing(sharedPath("samples/dxf/large/acadsharp__sample_AC1021_ascii.dxf"));
  // Shows that the entry is there at first and outlives a save without changes. Without this, the
  // checks for its absence below would prove nothing.
  EXPECT_THAT(saveDrawing(*db, folder / "unchanged.dxf"), HasSubstr("  3\nACAD_XREC_ROUNDTRIP\n360\n1375\n"));
  AcDbObjectId table;
  ASSERT_EQ(db->getAcDbObjectId(table, false, AcDbHandle(0x528)), Acad::eOk);
  {
    AcDbObjectPointer<AcDbTable> open(table, AcDb::kForWrite);
    // The handle was found, but the object must also have opened as a table before it is written
    // to.
    ASSERT_TRUE(open);
    open->PutCellText(0, 0, L"Changed in Grivet");
  }
  std::string changed = saveDrawing(*db, folder / "changed.dxf");
  // Both ends have to go, the dictionary's reference and the record it points to; either one alone
  // would leave a dangling handle or an orphan.
  EXPECT_THAT(changed, Not(HasSubstr("360\n1375\n")));
  EXPECT_THAT(changed, Not(HasSubstr("  0\nXRECORD\n  5\n1375\n")));
  EXPECT_THAT(changed, HasSubstr("  5\n1374\n")) << "the table's extension dictionary itself stays";
  if (outsideToolsMissing().empty()) {
    ToolRun validate = runDxfTool("validate_tables.py", {(folder / "changed.dxf").string()});
    EXPECT_EQ(validate.status, 0) << validate.output;
  }
}

}  // namespace
