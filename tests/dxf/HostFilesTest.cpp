// The editor's file commands as a person uses them: OPEN, SAVEAS and QSAVE with their
// messages, and INSERT of a block by name or of a drawing file, with attribute values.

#include <gmock/gmock.h>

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
using ::testing::HasSubstr;

namespace {

class HostFiles : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    startBare();
  }
  AcDbDatabase* drawing() { return acdbHostApplicationServices()->workingDatabase(); }
  // The live block references of model space.
  std::vector<AcDbBlockReference*> references()
  {
    std::vector<AcDbBlockReference*> found;
    auto* model = dbtest::peekAs<AcDbBlockTableRecord>(drawing()->modelSpaceId());
    for (const AcDbObjectId& id : model->entityIds())
      if (auto* ref = dbtest::peekAs<AcDbBlockReference>(id); ref && !ref->isErased())
        found.push_back(ref);
    return found;
  }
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
  for (AcDbEntity* e : std::initializer_list<AcDbEntity*>{
           new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2),
           new AcDbAttributeDefinition(AcGePoint3d(-1, 0, 0), L"A-1", L"NUMBER", L"Sheet number"),
           new AcDbAttributeDefinition(AcGePoint3d(-1, -1, 0), L"Grivet", L"MAKER", L"")}) {
    model->appendAcDbEntity(e);
    if (auto* definition = AcDbAttributeDefinition::cast(e); definition && definition->tagConst() == std::wstring(L"MAKER"))
      definition->setConstant(true);
    e->close();
  }
  model.close();
  saveDrawing(db, path);
  return path;
}

TEST_F(HostFiles, InsertingADrawingFileMakesABlockAndAsksForItsAttributes)
{
  fs::path mark = writeTitleMark(folder / "title mark.dxf");
  person().type("INSERT").type((folder / "title mark").string()).type("10,20").type("2").type("90").type("B-7");
  run();
  EXPECT_THAT(output(), HasSubstr("Enter attribute values\nSheet number <A-1>: B-7"));
  EXPECT_THAT(output(), HasSubstr(" of title mark inserted."));
  std::vector<AcDbBlockReference*> refs = references();
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_TRUE(refs[0]->position().isEqualTo(AcGePoint3d(10, 20, 0)));
  EXPECT_EQ(refs[0]->scaleFactors().sx, 2);
  EXPECT_NEAR(refs[0]->rotation(), 3.14159265358979 / 2, 1e-12);
  std::map<std::wstring, std::wstring> expected{{L"NUMBER", L"B-7"}};
  EXPECT_EQ(attributesOf(refs[0]), expected) << "constant attributes are not asked for";

  // The block is there now: a second insert by its name asks again, Enter takes the default.
  person().type("INSERT").type("title mark").type("0,0").type("").type("").type("");
  run();
  refs = references();
  ASSERT_EQ(refs.size(), 2u);
  expected = {{L"NUMBER", L"A-1"}};
  EXPECT_EQ(attributesOf(refs[1]), expected);
  EXPECT_EQ(refs[1]->blockTableRecord(), refs[0]->blockTableRecord());
}

TEST_F(HostFiles, ABlockNameCanBeGivenToTheFileAndUnknownNamesAreSaid)
{
  writeTitleMark(folder / "mark.dxf");
  person().type("INSERT").type("TM=" + (folder / "mark.dxf").string()).type("0,0").type("").type("").type("X");
  person().type("INSERT").type("no such thing");
  run();
  EXPECT_THAT(output(), HasSubstr("Block reference "));
  EXPECT_THAT(output(), HasSubstr(" of TM inserted."));
  EXPECT_THAT(takeFailures(), ElementsAre("test input \"no such thing\": There is no block or drawing file no such thing."));
  person().type("INSERT").type("TM2=" + (folder / "missing.dxf").string());
  run();
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("There is no drawing file " + (folder / "missing.dxf").string() + ".")));
}

TEST_F(HostFiles, SaveAsQuickSaveAndOpenTellWhatTheyDid)
{
  fs::path path = folder / "plan.dxf";
  person().type("TABLE").type("2").type("2").type("1").type("5").type("0,0");
  person().type("SAVEAS").type(path.string()).type("QSAVE").type("CLOSE").type("OPEN").type(path.string());
  run();
  EXPECT_THAT(output(), HasSubstr("Saved " + path.string() + ".\nCommand: QSAVE\nSaved " + path.string() + "."));
  ASSERT_NE(drawing(), nullptr);
  EXPECT_STREQ(drawing()->fileName(), fromUtf8(path.string()).c_str());
  EXPECT_FALSE(firstTable(*drawing()).isNull());
}

TEST_F(HostFiles, ADamagedDrawingIsNotOpenedAndTheReasonIsGiven)
{
  fs::path path = folder / "broken.dxf";
  std::ofstream(path) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n";
  int documents = acDocManager->OpenDocumentCount();
  person().type("OPEN").type(path.string());
  run();
  EXPECT_THAT(output(), HasSubstr("Cannot open " + path.string() + ": the section ENTITIES"));
  EXPECT_THAT(output(), HasSubstr("cut short."));
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("Cannot open " + path.string())));
  EXPECT_EQ(acDocManager->OpenDocumentCount(), documents);
}

}  // namespace
