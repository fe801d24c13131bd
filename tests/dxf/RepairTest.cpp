// Files broken in ways other programs (and the fuzzer) produce still open, are repaired, and
// once saved read back to the very same file: whatever repair the reader makes, the first
// save already holds.

#include <gmock/gmock.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Drawings.h"
#include "DxfTestSupport.h"
#include "db/DatabaseTestApi.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/dxf/DxfFile.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "support/Invariants.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// kBroken below is built from these strings at program start. Within one source file such objects
// are set up in the order of their definitions, so kHeader and kEnd have to stay above it.
const std::string kHeader = dxfSection("HEADER", dxfTags({{9, "$ACADVER"}, {1, "AC1021"}}));
const std::string kEnd = dxfTags({{0, "EOF"}});

// A 1 x 1 table in model space whose style and graphics block the case chooses.
std::string table(const char* style, const char* graphics)
{
  // The second 91 is no row count: it comes after 171 has begun the cell and so belongs to the
  // cell. The handle 90 is fixed, so a text that used this table twice would give one handle to
  // two objects. The block *T1 is named here but has to be defined by the case, if at all.
  return dxfTags({{0, "ACAD_TABLE"}, {5, "90"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockReference"}, {2, "*T1"},
               {10, "0"}, {20, "0"}, {30, "0"}, {100, "AcDbTable"}, {342, style}, {343, graphics}, {91, "1"},
               {92, "1"}, {141, "1.0"}, {142, "5.0"}, {171, "1"}, {175, "1"}, {176, "1"}, {91, "0"}, {1, "cell"}});
}

// One case of the suite. The text is a whole file, not a fragment, and the notes are compared in
// full and in order, so a new or reworded repair note in the reader has to be followed here.
struct Broken {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits and
  // underscores, as GoogleTest demands. caseNamed() finds the case by it too.
  const char* name;
  std::string text;
  std::vector<std::string> notes;  // the repairs the reader notes, in order; none when it is silent
};

// The cases differ in where the damage lies: links between objects, names, numbers or line ends.
// In the merge case a span of 2147483647 is the largest 32-bit int, so adding it to any cell index
// above 0 would overflow. In the case with carriage return line ends, the value of group 20 holds
// line feeds; written back raw, its piece "100, AcDbText" would read as a group of its own, which
// is why the note speaks of ^J.
const Broken kBroken[] = {
    {"LayoutDictionaryIsNoDictionary",
     kHeader + dxfSection("OBJECTS", dxfTags({{0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"},
                                        {3, "ACAD_LAYOUT"}, {350, "D"}, {3, "ACAD_TABLESTYLE"}, {350, "77"},
                                        {0, "XRECORD"}, {5, "D"}, {330, "C"}, {100, "AcDbXrecord"}, {1, "x"}})) +
         kEnd,
     {}},
    {"TableStyleEntryHoldsNothing",
     kHeader + dxfSection("ENTITIES", table("46", "0")) +
         dxfSection("OBJECTS", dxfTags({{0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"},
                                  {3, "ACAD_TABLESTYLE"}, {350, "D"}, {0, "DICTIONARY"}, {5, "D"}, {330, "C"},
                                  {100, "AcDbDictionary"}, {3, "Standard"}, {350, "46"}})) +
         kEnd,
     {"a table names a table style that is not one; it takes the drawing's"}},
    {"TableStyleOwnedByALostDictionary",
     kHeader + dxfSection("ENTITIES", table("46", "0")) +
         dxfSection("OBJECTS", dxfTags({{0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"},
                                  {0, "DICTIONARY"}, {5, "D"}, {330, "999"}, {100, "AcDbDictionary"}, {3, "Mine"},
                                  {350, "46"}, {0, "TABLESTYLE"}, {5, "46"}, {330, "D"}, {100, "AcDbTableStyle"},
                                  {3, "Mine"}, {7, "Standard"}, {140, "3.0"}})) +
         kEnd,
     {}},
    {"TableStylesNameOnlyALayoutThatIsNotSaved",
     kHeader + dxfSection("OBJECTS", dxfTags({{0, "DICTIONARY"}, {3, "ACAD_TABLESTYLE"}, {350, "17"}, {0, "DICTIONARY"},
                                        {5, "17"}, {3, "Narrow"}, {350, "26"}, {0, "DICTIONARY"}, {5, "24"},
                                        {0, "LAYOUT"}, {5, "26"}, {330, "24"}})) +
         kEnd,
     {"an object in the dictionary entry \"ACAD_TABLESTYLE\" had no owner"}},
    {"TableIsItsOwnGraphicsBlock",
     kHeader + dxfSection("TABLES", dxfTags({{0, "TABLE"}, {2, "BLOCK_RECORD"}, {5, "1"}, {330, "0"},
                                      {100, "AcDbSymbolTable"}, {0, "BLOCK_RECORD"}, {5, "1F"}, {330, "1"},
                                      {100, "AcDbSymbolTableRecord"}, {100, "AcDbBlockTableRecord"}, {2, "*T1"},
                                      {0, "ENDTAB"}})) +
         dxfSection("BLOCKS", dxfTags({{0, "BLOCK"}, {5, "20"}, {330, "1F"}, {100, "AcDbBlockBegin"}, {2, "*T1"},
                                 {70, "1"}}) +
                               table("0", "1F") + dxfTags({{0, "ENDBLK"}, {5, "21"}})) +
         kEnd,
     {}},
    {"TableInsideTheGraphicsOfAnother",
     kHeader + dxfSection("BLOCKS", dxfTags({{0, "BLOCK"}, {2, "*T1"}, {0, "ACAD_TABLE"}, {100, "AcDbTable"}, {91, "1"},
                                       {92, "1"}, {171, "1"}})) +
         dxfSection("ENTITIES", dxfTags({{0, "ACAD_TABLE"}, {2, "*T1"}, {100, "AcDbTable"}, {91, "1"}, {92, "2"},
                                         {171, "1"}, {171, "1"}})) +
         kEnd,
     {}},
    {"AVerticalMarginTwice",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "ACAD_TABLE"}, {100, "AcDbEntity"}, {8, "0"},
                                         {100, "AcDbBlockReference"}, {10, "0"}, {20, "0"}, {100, "AcDbTable"},
                                         {91, "1"}, {92, "1"}, {41, "0.5"}, {41, "0.7"}, {141, "1.0"},
                                         {142, "5.0"}, {171, "1"}, {175, "1"}, {176, "1"}, {91, "0"}})) +
         kEnd,
     {"group 41 repeats; the first is used"}},
    {"AMergeSpanAsLargeAsAnIntHolds",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "ACAD_TABLE"}, {100, "AcDbEntity"}, {8, "0"},
                                         {100, "AcDbBlockReference"}, {10, "0"}, {20, "0"}, {100, "AcDbTable"},
                                         {91, "2"}, {92, "2"}, {141, "1.0"}, {141, "1.0"}, {142, "5.0"},
                                         {142, "5.0"}, {171, "1"}, {175, "2147483647"}, {176, "2147483647"},
                                         {91, "0"}, {171, "1"}, {175, "-2147483648"}, {91, "0"}, {171, "1"},
                                         {91, "0"}, {171, "1"}, {91, "0"}})) +
         kEnd,
     {}},
    {"BlockShowsItself",
     kHeader + dxfSection("BLOCKS", dxfTags({{0, "BLOCK"}, {5, "20"}, {2, "LOOP"}, {70, "0"}, {0, "INSERT"}, {5, "22"},
                                       {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockReference"}, {2, "LOOP"},
                                       {10, "0"}, {20, "0"}, {0, "ENDBLK"}, {5, "21"}})) +
         dxfSection("ENTITIES", dxfTags({{0, "INSERT"}, {5, "23"}, {100, "AcDbEntity"}, {8, "0"},
                                   {100, "AcDbBlockReference"}, {2, "LOOP"}, {10, "0"}, {20, "0"}})) +
         kEnd,
     {"a block shows itself (\"LOOP\"); what closes the circle is kept but shows nothing"}},
    {"StructureWordsAsEntities",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "BLOCK"}, {5, "30"}, {2, "X"}, {0, "ENDBLK"}, {0, "LINE"}, {5, "31"},
                                         {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbLine"}, {11, "1"}})) +
         kEnd,
     {"a \"BLOCK\" among the entities is left out", "a \"ENDBLK\" among the entities is left out"}},
    {"EscapesInASubclassName",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "ARC"}, {5, "30"}, {100, "AcDbEntity"}, {8, "0"},
                                         {100, "AcDb^@Odd^ name"}, {40, "1"}})) +
         kEnd,
     {}},
    {"AnApplicationGroupThatNeverCloses",
     kHeader + dxfSection("OBJECTS", dxfTags({{0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"},
                                            {3, "X"}, {350, "40"}, {0, "XRECORD"}, {5, "40"}, {102, "{MINE"},
                                            {1, "data"}, {330, "C"}, {100, "AcDbXrecord"}, {1, "more"}})) +
         kEnd,
     {}},
    {"UnmarkedReferenceDataBeforeTheTable",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "ACAD_TABLE"}, {30, ""}, {2, ""}, {100, "AcDbTable"}, {91, "1"},
                                         {92, "1"}, {171, ""}})) +
         kEnd,
     {"group 30 is no number: \"\"", "group 171 is no number: \"\""}},
    {"TableGraphicsNamedTwice",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "ACAD_TABLE"}, {100, "AcDbTable"}, {91, "1"}, {92, "1"},
                                         {171, ""}, {343, ""}})) +
         kEnd,
     {"group 171 is no number: \"\""}},
    {"TableStyleGridColourBeforeAnyRow",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "ACAD_TABLE"}, {100, "AcDbTable"}, {342, "46"}, {91, "1"},
                                         {92, "1"}, {171, ""}})) +
         dxfSection("OBJECTS", dxfTags({{0, "TABLESTYLE"}, {5, "46"}, {69, ""}})) + kEnd,
     {"group 171 is no number: \"\""}},
    {"SecondTableNamesTheFirstTablesNewBlock",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "ACAD_TABLE"}, {100, "AcDbTable"}, {91, "1"}, {92, "1"},
                                         {171, ""}, {0, "ACAD_TABLE"}, {2, "*T1"}, {100, "AcDbTable"},
                                         {91, "1"}, {92, "1"}, {171, ""}})) +
         kEnd,
     {"group 171 is no number: \"\"", "group 171 is no number: \"\""}},
    {"RepeatedCoordinateOfAPointTheSaveLeavesOut",
     kHeader + dxfSection("BLOCKS", dxfTags({{0, "BLOCK"}, {2, "B"}, {0, "TEXT"}, {31, ""}, {31, ""}})) + kEnd,
     {"group 31 is no number: \"\"", "group 31 repeats; the first is used"}},
    {"ForeignSubclassDataWithTheEntitysCodes",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"},
                                         {10, "1"}, {11, "1"}, {21, "0"}, {1, "x"}, {100, "AcDbTable"},
                                         {11, "0"}, {21, "0"},
                                         {31, "0"}})) +
         kEnd,
     {}},
    {"OneForeignSubclassInTwoParts",
     kHeader + dxfSection("BLOCKS", dxfTags({{0, "BLOCK"}, {2, "B"}, {0, "SOLID"}, {100, "AcDbMText"}, {1, "C"},
                                       {100, "AcDbEntity"}, {44, "777"}, {100, "AcDbMText"}, {10, ""}})) +
         kEnd,
     {}},
    {"NameThatEndsAtOnce",
     kHeader + dxfSection("TABLES", dxfTags({{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "^@"}})) + kEnd,
     {"a LAYER record without a name is left out"}},
    {"LayoutDictionaryOwnedByAStranger",
     kHeader + dxfSection("OBJECTS", dxfTags({{0, "D"}, {5, "C"}, {0, "DICTIONARY"}, {3, "ACAD_LAYOUT"},
                                        {350, "1A"}, {0, "DICTIONARY"}, {5, "1A"}, {330, "C"}})) +
         kEnd,
     {}},
    {"TableStyleOwnedBesideItsEntry",
     kHeader + dxfSection("ENTITIES", table("87", "0")) +
         dxfSection("OBJECTS", dxfTags({{0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"},
                                  {3, "ACAD_TABLESTYLE"}, {350, "86"}, {0, "DICTIONARY"}, {5, "86"}, {330, "C"},
                                  {100, "AcDbDictionary"}, {3, "Standard"}, {350, "87"}, {0, "TABLESTYLE"},
                                  {5, "87"}, {330, "C"}, {100, "AcDbTableStyle"}, {3, "Standard"}})) +
         kEnd,
     {}},
    {"HandleFarPastAnyOther",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "LINE"}, {5, "B644AE4260826085"}, {100, "AcDbEntity"}, {8, "0"},
                                         {100, "AcDbLine"}, {11, "1"}})) +
         kEnd,
     {}},
    {"TableDirectionAfterItsCells",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "ACAD_TABLE"}, {100, "AcDbTable"}, {91, "1"}, {92, "1"},
                                         {171, "1"}, {11, "2"}})) +
         kEnd,
     {}},
    {"TableStyleAmongTheEntities",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "TABLESTYLE"}, {5, "87"}, {330, "86"}, {100, "AcDbTableStyle"},
                                         {3, "Standard"}}) + table("87", "0")) +
         dxfSection("OBJECTS", dxfTags({{0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"},
                                  {3, "ACAD_TABLESTYLE"}, {350, "86"}, {0, "DICTIONARY"}, {5, "86"}, {330, "C"},
                                  {100, "AcDbDictionary"}, {3, "Standard"}, {350, "87"}})) +
         kEnd,
     {"a TABLESTYLE among the entities is left out",
      "a table names a table style that is not one; it takes the drawing's"}},
    {"BlockMarkerAndRecordShareAHandle",
     kHeader + dxfSection("BLOCKS", dxfTags({{0, "BLOCK"}, {5, "E1"}, {100, "AcDbEntity"}, {8, "0"},
                                       {100, "AcDbBlockBegin"}, {2, "Part"}, {70, "0"}, {0, "ENDBLK"}})) +
         dxfSection("TABLES", dxfTags({{0, "TABLE"}, {2, "DIMSTYLE"}, {0, "DIMSTYLE"}, {5, "E1"}, {2, "Mine"},
                                       {0, "ENDTAB"}})) +
         kEnd,
     {"handle E1 is used twice; the second object gets a new one"}},
    {"LineFeedInsideANumberOfAFileWithCarriageReturnLineEnds",
     "  0\rSECTION\r  2\rHEADER\r  9\r$MINE\r 20\r\n100\nAcDbText\n0\r  0\rENDSEC\r  0\rEOF\r",
     {"group 20 holds a line break; it is kept as ^J"}},
    {"TrailingCarriageReturns",
     kHeader + dxfSection("ENTITIES", dxfTags({{0, "ARC"}, {5, "30"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbArc"},
                                         {40, "1.5\r\r"}, {1, "text\r\r"}})) +
         kEnd,
     {}},
};

// Test listings name a case, not its bytes.
void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

// Lets the single tests below use a text of the table without a copy. The reference stays good for
// the whole run because kBroken is a constant of the file.
const Broken& caseNamed(std::string_view name)
{
  // The comparison goes by characters, since one side is a string_view, and not by the address of
  // the literal.
  for (const Broken& c : kBroken)
    if (name == c.name)
      return c;
  // A renamed or mistyped case ends here, and GoogleTest reports the exception as a failure of the
  // test that asked, instead of letting it run on another text.
  throw std::invalid_argument("no repair case " + std::string(name));
}

// Gives each case its own baseline, taken when the fixture is made and so before any database of
// the test exists. The plain tests of the suite Repairs don't use this fixture and aren't measured
// against a baseline.
class Repair : public ::testing::TestWithParam<Broken> {
 protected:
  // Both databases of the test are locals of its body and are destroyed before this runs, so what
  // they leave behind shows up against the baseline.
  void TearDown() override { expectInvariants(m_baseline); }
  InvariantBaseline m_baseline = InvariantBaseline::now();
};

// The path is broken text, first database, first save, second database, second save. The two saves
// must be equal byte for byte. If the reader made a repair that the first save didn't hold, the
// second read would make it again or make another one, and the second save would differ. A change
// to the reader's repairs therefore often needs a matching look at the writer.
TEST_P(Repair, OpensAndItsFirstSaveReadsBackToTheSameFile)
{
  AcDbDatabase db(false, true);
  std::string error;
  std::vector<std::string> repairs;
  // Has to stop the test on failure, because a drawing that was only partly read would be written
  // and compared below, and the failures that followed would hide the reader's own message.
  ASSERT_EQ(dxf::loadDrawing(db, GetParam().text, &error, &repairs), Acad::eOk) << error;
  // Compares whole lists, so order and number count. The case with two tables expects the same
  // note about group 171 twice, once for each table.
  EXPECT_EQ(repairs, GetParam().notes);
  std::string first = dxf::writeDrawing(db);
  // A fresh database, so that nothing left from the first reading, such as handles or default
  // objects, can make the second save look right.
  AcDbDatabase again(false, true);
  // Reads what was just written, not the case's text. No list of repairs is passed: this pass is
  // judged by its bytes alone.
  ASSERT_EQ(dxf::loadDrawing(again, first, &error), Acad::eOk) << error;
  EXPECT_EQ(dxf::writeDrawing(again), first);
}

INSTANTIATE_TEST_SUITE_P(Cases, Repair, ::testing::ValuesIn(kBroken),
                         [](const auto& param) { return std::string(param.param.name); });

// The text puts a BLOCK with handle 30 and an ENDBLK before a real LINE in the entities section.
// Written back there, they would look like the start and end of a block definition.
TEST(Repairs, StructureWordsAmongTheEntitiesAreNotWrittenBack)
{
  AcDbDatabase db(false, true);
  std::string error;
  ASSERT_EQ(dxf::loadDrawing(db, caseNamed("StructureWordsAsEntities").text, &error), Acad::eOk) << error;
  // The search includes handle 30 because the word BLOCK alone also begins the ordinary block
  // definitions. Group codes are padded to three columns, and since this test passes when nothing
  // matches, a change to the writer's layout has to be carried over to this string.
  EXPECT_THAT(dxf::writeDrawing(db), Not(HasSubstr("  0\nBLOCK\n  5\n30\n")));
}

// LOOP holds one reference, handle 22, which shows LOOP again, and model space shows LOOP through
// handle 23. The repair must break the circle without deleting anything: the reference stays in
// its block and in the file but has no extents.
TEST(Repairs, TheReferenceThatClosesACircleOfBlocksIsWrittenBackAndShowsNothing)
{
  AcDbDatabase db(false, true);
  std::string error;
  ASSERT_EQ(dxf::loadDrawing(db, caseNamed("BlockShowsItself").text, &error), Acad::eOk) << error;
  auto* loop = dbtest::peekAs<AcDbBlockTableRecord>(blockNamed(db, L"LOOP"));
  ASSERT_NE(loop, nullptr);
  // Makes the index 0 below valid, and shows that the reader neither dropped the reference nor
  // added another entity to the block.
  ASSERT_EQ(loop->entityIds().size(), 1u);
  auto* closing = dbtest::peekAs<AcDbEntity>(loop->entityIds()[0]);
  ASSERT_NE(closing, nullptr);
  EXPECT_FALSE(closing->isErased());
  AcDbExtents extents;
  // Failure is the wanted result here. Extents of a reference come from the block it shows, so an
  // answer would mean that the circle was still being followed.
  EXPECT_NE(closing->getGeomExtents(extents), Acad::eOk) << "it shows nothing";
  // Handle 22 belongs to the reference inside LOOP. The one in model space has 23, so it can't
  // satisfy this check by mistake.
  EXPECT_THAT(dxf::writeDrawing(db), HasSubstr("  0\nINSERT\n  5\n22\n"));
}

// The table points at style 46, whose owner is the dictionary D, and D names an owner 999 that the
// file doesn't hold. Nothing leads from the root dictionary C to the style, so only the table's
// own link still finds it.
TEST(Repairs, ATableKeepsTheStyleItShowsEvenWhenItsDictionaryIsLost)
{
  AcDbDatabase db(false, true);
  std::string error;
  ASSERT_EQ(dxf::loadDrawing(db, caseNamed("TableStyleOwnedByALostDictionary").text, &error), Acad::eOk) << error;
  auto* t = dbtest::peekAs<AcDbTable>(firstTable(db));
  ASSERT_NE(t, nullptr);
  auto* style = dbtest::peekAs<AcDbTableStyle>(t->GetTableStyle());
  ASSERT_NE(style, nullptr);
  // 3.0 comes from group 140 of style 46. It shows, together with the name, that the table wasn't
  // given a default style in place of its own. The exact comparison works because a double holds
  // 3.0 without rounding.
  EXPECT_EQ(style->textHeight(AcDb::kDataRow), 3.0) << "the table keeps its own style";
  EXPECT_EQ(style->name(), L"Mine") << "which moved into the drawing's styles";
  // A dictionary entry is written as a name in group 3 followed by a handle in group 350, so this
  // finds Mine listed under its old handle 46. Without such an entry the style would be lost from
  // the dictionaries again in the saved file.
  EXPECT_THAT(dxf::writeDrawing(db), HasSubstr("  3\nMine\n350\n46\n"));
}

// The real seed is hexadecimal 400, that is 1024. The ARC repeats the same pair of groups with 31,
// that is 49. A reader that looked for the words anywhere in the file could take the second pair,
// and new objects would then get handles starting from a far lower number.
TEST(Repairs, HeaderWordsInsideAnEntityDoNotMoveTheHandleSeed)
{
  // An entity the editor keeps unread may hold anything, even words that look like the header's.
  const std::string text =
      dxfSection("HEADER", dxfTags({{9, "$ACADVER"}, {1, "AC1021"}, {9, "$HANDSEED"}, {5, "400"}})) +
      dxfSection("ENTITIES", dxfTags({{0, "ARC"}, {5, "30"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbArc"},
                                      {9, "$HANDSEED"}, {5, "31"}})) +
      kEnd;
  AcDbDatabase db(false, true);
  std::string error;
  ASSERT_EQ(dxf::loadDrawing(db, text, &error), Acad::eOk) << error;
  // At least, not exactly, since objects made while loading may take handles and push the seed up.
  EXPECT_GE(db.handseed().value(), 0x400u);
  const std::string first = dxf::writeDrawing(db);
  AcDbDatabase again(false, true);
  ASSERT_EQ(dxf::loadDrawing(again, first, &error), Acad::eOk) << error;
  // The false seed inside the ARC goes through the save as well, so the second reading meets it
  // again and must still end in the same file.
  EXPECT_EQ(dxf::writeDrawing(again), first);
}

}  // namespace
