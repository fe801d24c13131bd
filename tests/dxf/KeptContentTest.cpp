// Reading is tolerant: what the database does not model is kept and written back as it came,
// and what a file gets wrong is repaired where it can be, with a note of each repair.

#include <gmock/gmock.h>

#include <fstream>

#include "DxfTestSupport.h"
#include "db/AcDbObjectPointer.h"
#include "db/dxf/DxfFile.h"
#include "db/dxf/DxfText.h"
#include "db/entity/AcDbLine.h"
#include "db/foreign/AcDbForeignEntity.h"
#include "support/Files.h"
#include "support/Invariants.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {



// A drawing from another program: kinds nobody here models, extended data, an extension
// dictionary, a group, an extended record, a class, a header variable and a thumbnail.
std::string foreignDrawing()
{
  return dxfSection("HEADER", dxfTags({{9, "$ACADVER"}, {1, "AC1021"}, {9, "$LTSCALE"}, {40, "2.5"}, {9, "$HANDSEED"},
                                 {5, "400"}})) +
         dxfSection("CLASSES", dxfTags({{0, "CLASS"}, {1, "WIPEOUTVARIABLES"}, {2, "AcDbWipeoutVariables"},
                                  {3, "WipeOut"}, {90, "0"}, {91, "0"}, {280, "0"}, {281, "0"}})) +
         dxfSection("TABLES", dxfTags({{0, "TABLE"}, {2, "APPID"}, {5, "9"}, {330, "0"}, {100, "AcDbSymbolTable"},
                                 {70, "2"}, {0, "APPID"}, {5, "12"}, {330, "9"}, {100, "AcDbSymbolTableRecord"},
                                 {100, "AcDbRegAppTableRecord"}, {2, "ACAD"}, {70, "0"}, {0, "APPID"}, {5, "13"},
                                 {330, "9"}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbRegAppTableRecord"},
                                 {2, "OTHERAPP"}, {70, "0"}, {0, "ENDTAB"}})) +
         dxfSection("ENTITIES",
                 dxfTags({{0, "ARC"}, {5, "100"}, {100, "AcDbEntity"}, {8, "Pipes"}, {62, "5"}, {100, "AcDbCircle"},
                       {10, "1.0"}, {20, "2.0"}, {30, "0.0"}, {40, "3.0"}, {100, "AcDbArc"}, {50, "10.0"},
                       {51, "80.0"}, {1001, "OTHERAPP"}, {1000, "a note^Jon two lines"}, {1070, "7"},
                       {0, "LINE"}, {5, "101"}, {102, "{ACAD_XDICTIONARY"}, {360, "200"}, {102, "}"},
                       {100, "AcDbEntity"}, {8, "0"}, {48, "0.5"}, {100, "AcDbLine"}, {39, "2.0"}, {10, "0"},
                       {20, "0"}, {30, "0"}, {11, "5"}, {21, "5"}, {31, "0"}, {0, "LWPOLYLINE"}, {5, "102"},
                       {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbPolyline"}, {90, "2"}, {70, "0"}, {10, "0"},
                       {20, "0"}, {10, "3"}, {20, "4"}})) +
         dxfSection("OBJECTS",
                 dxfTags({{0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"}, {281, "1"},
                       {3, "ACAD_GROUP"}, {350, "D"}, {3, "MYDATA"}, {350, "300"}, {0, "DICTIONARY"}, {5, "D"},
                       {330, "C"}, {100, "AcDbDictionary"}, {281, "1"}, {3, "G1"}, {350, "301"}, {0, "GROUP"},
                       {5, "301"}, {330, "D"}, {100, "AcDbGroup"}, {300, "pipes and lines"}, {70, "0"},
                       {71, "1"}, {340, "100"}, {340, "101"}, {0, "XRECORD"}, {5, "300"}, {330, "C"},
                       {100, "AcDbXrecord"}, {280, "1"}, {1, "kept text"}, {40, "3.25"}, {0, "DICTIONARY"},
                       {5, "200"}, {330, "101"}, {100, "AcDbDictionary"}, {280, "1"}, {281, "1"},
                       {3, "LINE_DATA"}, {360, "201"}, {0, "XRECORD"}, {5, "201"}, {330, "200"},
                       {100, "AcDbXrecord"}, {280, "1"}, {90, "42"}})) +
         dxfSection("THUMBNAILIMAGE", dxfTags({{90, "4"}, {310, "DEADBEEF"}})) + dxfTags({{0, "EOF"}});
}

// Gives a test its own folder, and compares the invariants with the state from before the test
// once its databases are gone.
class KeptContent : public ::testing::Test {
 protected:
  void TearDown() override { expectInvariants(m_baseline); }
  InvariantBaseline m_baseline = InvariantBaseline::now();
  TempFolder folder{"grivet-kept"};
};

TEST_F(KeptContent, WhatTheDatabaseDoesNotModelIsWrittenBackAsItCame)
{
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is read.
  std::ofstream(folder / "foreign.dxf") << foreignDrawing();
  auto db = readDrawing(folder / "foreign.dxf");
  std::string first = saveDrawing(*db, folder / "first.dxf");
  // The pieces are runs of neighbouring tags, so they check order as well as presence. The ARC
  // must keep handle 100 and gain an owner (330) that the source did not give. The LINE's 39 stood
  // between AcDbLine and 10 in the source; here 10 follows AcDbLine directly, and the 39 is looked
  // for by itself.
  for (const char* kept :
       {"  0\nARC\n  5\n100\n330\n", "100\nAcDbArc\n 50\n10.0\n 51\n80.0\n1001\nOTHERAPP\n1000\na note^Jon two lines\n1070\n7\n",
        "102\n{ACAD_XDICTIONARY\n360\n200\n102\n}\n", " 48\n0.5\n100\nAcDbLine\n 10\n", " 39\n2.0\n",
        "  0\nLWPOLYLINE\n", " 90\n2\n", "  3\nMYDATA\n350\n300\n", "  1\nkept text\n 40\n3.25\n",
        "340\n100\n340\n101\n", "  3\nLINE_DATA\n360\n201\n", "  9\n$LTSCALE\n 40\n2.5\n",
        "  1\nWIPEOUTVARIABLES\n", "  2\nOTHERAPP\n", "  2\nTHUMBNAILIMAGE\n 90\n4\n310\nDEADBEEF\n"})
    EXPECT_THAT(first, HasSubstr(kept));
  // Saving what was just saved must give the same text to the byte. Kept data that was doubled,
  // dropped or moved on a second pass would show up here.
  auto again = readDrawing(folder / "first.dxf");
  EXPECT_EQ(saveDrawing(*again, folder / "second.dxf"), first);
}

TEST_F(KeptContent, KeptDataFollowsTheDrawingAndGroupsLoseErasedMembers)
{
  SKIP_WITHOUT_OUTSIDE_TOOLS();
  std::ofstream(folder / "foreign.dxf") << foreignDrawing();
  auto db = readDrawing(folder / "foreign.dxf");
  AcDbObjectId line;
  // The 101 of the file is hexadecimal, hence 0x101. The false asks for an existing object only,
  // not for a new one under that handle.
  ASSERT_EQ(db->getAcDbObjectId(line, false, AcDbHandle(0x101)), Acad::eOk);
  {
    // The inner scope closes the line again before the drawing is saved.
    AcDbObjectPointer<AcDbLine> open(line, AcDb::kForWrite);
    ASSERT_TRUE(open);
    open->erase();
  }
  std::string text = saveDrawing(*db, folder / "erased.dxf");
  // Group 301 listed 100 and 101; only the erased member goes, and the ARC stays in it.
  EXPECT_THAT(text, HasSubstr("340\n100\n"));
  EXPECT_THAT(text, Not(HasSubstr("340\n101\n"))) << "the group no longer lists the erased line";
  EXPECT_THAT(text, Not(HasSubstr("LINE_DATA"))) << "the line's extension dictionary went with it";
  // The text checks cover only a few tags; the outside program judges the file as a whole.
  ToolRun validate = runDxfTool("validate_tables.py", {(folder / "erased.dxf").string()});
  EXPECT_EQ(validate.status, 0) << validate.output;
}

TEST_F(KeptContent, WhatAFileGetsWrongIsRepairedAndNoted)
{
  // The first LINE names a layer and a line type that are not defined and has x for a coordinate.
  // The second LINE takes handle 50 again. The INSERT shows a block that does not exist and brings
  // an ATTRIB along, and the TEXT has the height -1 and an unknown style.
  std::string text =
      dxfSection("HEADER", dxfTags({{9, "$ACADVER"}, {1, "AC1021"}})) +
      dxfSection("ENTITIES",
              dxfTags({{0, "LINE"}, {5, "50"}, {100, "AcDbEntity"}, {8, "Undefined layer"}, {6, "NOSUCHTYPE"},
                    {62, "999"}, {370, "17"}, {100, "AcDbLine"}, {10, "x"}, {20, "1"}, {11, "2"}, {21, "2"},
                    {0, "LINE"}, {5, "50"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbLine"}, {11, "1"},
                    {0, "INSERT"}, {5, "51"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockReference"},
                    {2, "NOBLOCK"}, {10, "0"}, {20, "0"}, {0, "ATTRIB"}, {5, "52"}, {8, "0"},
                    {0, "TEXT"}, {5, "53"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbText"}, {40, "-1"},
                    {1, "hi"}, {7, "NOSTYLE"}})) +
      dxfTags({{0, "EOF"}});
  AcDbDatabase db(false, true);
  std::string error;
  std::vector<std::string> repairs;
  // Loaded straight from text, because this call hands back the list of repairs. It must return
  // eOk in spite of them: a repaired file counts as read.
  ASSERT_EQ(dxf::loadDrawing(db, text, &error, &repairs), Acad::eOk) << error;
  std::string all;
  // Joined into one text, so a note is found whatever its place in the list and whatever wording
  // surrounds it.
  for (const std::string& note : repairs)
    all += note + "\n";
  for (const char* note : {"layer \"Undefined layer\" is used but not defined", "undefined line type \"NOSUCHTYPE\"",
                           "is no number: \"x\"", "handle 50 is used twice", "undefined block \"NOBLOCK\"",
                           "undefined text style \"NOSTYLE\"", "has the height -1"})
    EXPECT_THAT(all, HasSubstr(note));
  std::string saved = dxf::writeDrawing(db);
  // The two repairs differ: the missing layer's name is kept and written out, while the reference
  // to the missing block is dropped and its name is gone from the file.
  EXPECT_THAT(saved, HasSubstr("Undefined layer"));
  EXPECT_THAT(saved, Not(HasSubstr("NOBLOCK")));
  // A plain condition and not a skip, so the notes and the saved text are still tested where the
  // outside tools are absent.
  if (outsideToolsMissing().empty()) {
    std::ofstream(folder / "repaired.dxf") << saved;
    ToolRun validate = runDxfTool("validate_tables.py", {(folder / "repaired.dxf").string()});
    EXPECT_EQ(validate.status, 0) << validate.output;
  }
}

}  // namespace
