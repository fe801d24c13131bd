// The attribute definitions a block asks values for, and the drawing the block tests and the
// example work on.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "blocks/AttributeDefinitions.h"
#include "db/AcDbObjectPointer.h"
#include "db/dxf/DxfFile.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/symtab/AcDbBlockTable.h"
#include "rx/textconv.h"
#include "support/Files.h"
#include "support/Drawing.h"
#include "support/HostFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The result of one CollectAttributeDefinitions call, kept by value so that a test can make
// several calls and compare them. The four lists run in parallel: index i in ids, tags, prompts
// and defaults speaks of the same definition.
struct Collected {
  bool found = false;
  AcDbObjectIdArray ids;
  std::vector<std::wstring> tags, prompts, defaults;
};

Collected collect(const wchar_t* name)
{
  Collected c;
  c.found = CollectAttributeDefinitions(name, c.ids, c.tags, c.prompts, c.defaults);
  return c;
}

class AttributeDefinitionsTest : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    startBare();
  }
  // Collecting takes a block name and no database, so the tests build their blocks in the working
  // database that startBare leaves behind.
  AcDbDatabase& drawing() { return *acdbHostApplicationServices()->workingDatabase(); }
};

TEST_F(AttributeDefinitionsTest, TheNineThatAskForAValueInBlockOrderWithoutTheConstantOne)
{
  // The helper reports the ids of the definitions it adds, which are compared one by one at the
  // end to show that tags and ids were taken from the same definitions.
  std::vector<AcDbObjectId> nine;
  addNamePlateBlock(drawing(), L"NAMEPLATE", &nine);
  Collected c = collect(L"NAMEPLATE");
  ASSERT_TRUE(c.found);
  EXPECT_THAT(c.tags, ElementsAre(L"NUMBER", L"NAME", L"MATERIAL", L"FINISH", L"MASS", L"MAKER", L"DRAWN",
                                  L"CHECKED", L"DATE"));
  // A definition without a prompt gives an empty string and is not skipped, or the lists would
  // slip against each other. Index 6 is DRAWN in the tags, an empty prompt here and JD in the
  // defaults.
  EXPECT_THAT(c.prompts, ElementsAre(L"Part number", L"Name", L"Material", L"Finish", L"Mass (kg)", L"Maker", L"",
                                     L"Checked by", L""));
  EXPECT_THAT(c.defaults, ElementsAre(L"P-100", L"Bracket", L"Steel", L"Painted", L"1.5", L"Norvo", L"JD", L"",
                                      L"2007-01-01"));
  // The length has to be asserted before the loop, which reads indexes 0 to 8 without looking at
  // the size.
  ASSERT_EQ(c.ids.length(), 9);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(c.ids[i], nine[static_cast<std::size_t>(i)]) << i;
}

TEST_F(AttributeDefinitionsTest, BlocksWithNothingToAskGiveEmptyListsAndAnUnknownNameFalse)
{
  addMarkBlock(drawing());
  auto* constant = new AcDbAttributeDefinition(AcGePoint3d::kOrigin, L"A", L"REV", L"");
  // The constant definition is the only one in STAMP, so the block does hold a definition and
  // still has nothing to ask.
  constant->setConstant(true);
  addBlock(drawing(), L"STAMP", {constant});
  // An erased definition asks for nothing either.
  std::vector<AcDbObjectId> definitions;
  addAttributedBlock(drawing(), L"TWO", &definitions);
  {
    // The inner braces close the definition when the pointer goes out of scope, so it is no longer
    // open for write when collect reads the block.
    AcDbObjectPointer<AcDbAttributeDefinition> first(definitions[0], AcDb::kForWrite);
    first->erase();
  }

  for (const wchar_t* name : {L"MARK", L"STAMP"}) {
    Collected c = collect(name);
    // The return value tells whether the block exists, not whether it asks for anything. Only with
    // it can an existing block with empty lists be told from the unknown name below.
    EXPECT_TRUE(c.found) << toUtf8(name);
    EXPECT_TRUE(c.ids.isEmpty()) << toUtf8(name);
    EXPECT_THAT(c.tags, IsEmpty());
  }
  // Erasing definitions[0] leaves the second one, which moves up to the front of the lists.
  EXPECT_THAT(collect(L"TWO").tags, ElementsAre(L"TAG2"));
  Collected unknown = collect(L"NOSUCH");
  EXPECT_FALSE(unknown.found);
  EXPECT_TRUE(unknown.ids.isEmpty());
}

// tests/data/blocks-in-cells.dxf, the drawing the end-to-end tests and the example open, is what
// the helpers make. Remake it with:
//   GRIVET_UPDATE_GOLDENS=1 build/ci/bin/test_blocks --gtest_filter='*KeptDrawing*'
TEST(KeptDrawing, HoldsTheNamePlateAndTheMarkAsTheHelpersMakeThem)
{
  namespace fs = std::filesystem;
  fs::path kept = sourcePath("tests/data/blocks-in-cells.dxf");
  // This drawing is built with its default contents because the helpers add blocks to it. The one
  // read from the file further down starts empty, as readDwgFile needs.
  AcDbDatabase made(true, true);
  addNamePlateBlock(made);
  addMarkBlock(made);
  const char* update = std::getenv("GRIVET_UPDATE_GOLDENS");
  // Only the exact value 1 rewrites the file; 0 or an empty value goes on to the comparison. A run
  // that rewrites returns before comparing, so it tells only whether saving worked.
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_EQ(made.saveAs(fromUtf8(kept.string()).c_str()), Acad::eOk) << toUtf8(dxf::lastError(made));
    return;
  }

  AcDbDatabase read(false, true);
  ASSERT_EQ(read.readDwgFile(fromUtf8(kept.string()).c_str(), 0x40), Acad::eOk) << toUtf8(dxf::lastError(read));
  // What a block holds, one line an entity, definitions with their tag, prompt, text and flags.
  auto contents = [](AcDbDatabase& db, const wchar_t* name) {
    std::vector<std::string> lines;
    AcDbObjectPointer<AcDbBlockTable> blocks(db.blockTableId(), AcDb::kForRead);
    AcDbObjectId id;
    // A missing block gives an empty list and no failure here. Two missing blocks would then
    // compare equal, which is why the loop below first expects the made drawing's list not to be
    // empty.
    if (!blocks || blocks->getAt(name, id) != Acad::eOk)
      return lines;
    AcDbObjectPointer<AcDbBlockTableRecord> block(id, AcDb::kForRead);
    // The lines follow the order of the entities in the block, so a changed order counts as a
    // difference too.
    for (const AcDbObjectId& entityId : block->entityIds()) {
      AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForRead);
      std::string line = toUtf8(entity->isA()->name());
      // The cast gives null for other entities, which are compared by class name alone. The
      // definition of NUMBER starts its line with "AcDbAttributeDefinition NUMBER|Part
      // number|P-100|" and ends it with the flags.
      if (auto* d = AcDbAttributeDefinition::cast(entity.object()))
        line += " " + toUtf8(d->tagConst()) + "|" + toUtf8(d->promptConst()) + "|" + toUtf8(d->textStringConst()) +
                "|" + std::to_string(d->flags());
      lines.push_back(line);
    }
    return lines;
  };
  for (const wchar_t* name : {L"NAMEPLATE", L"MARK"}) {
    std::vector<std::string> expected = contents(made, name);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(contents(read, name), expected) << toUtf8(name);
  }
}

}  // namespace
