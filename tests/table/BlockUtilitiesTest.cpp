// The utility class's operations on the current space and on block definitions.

#include <gmock/gmock.h>

#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/entity/AcDbLine.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "ed/aced.h"
#include "support/Drawing.h"
#include "rx/textconv.h"
#include "support/HostFixture.h"
#include "table/CUtiCommonFunc.h"

using ::testing::ElementsAre;

namespace {

class BlockUtilitiesTest : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    startBare();
  }
  AcDbDatabase& drawing() { return *acdbHostApplicationServices()->workingDatabase(); }

  // Adds a block holding one line. `change`, when given, edits the record while it is open for
  // write; the pointer closes it at the end of the inner scope, so the test gets back the id of a
  // closed record.
  AcDbObjectId block(const wchar_t* name, const std::function<void(AcDbBlockTableRecord&)>& change = {})
  {
    AcDbObjectId id = addBlock(drawing(), name, {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
    if (change) {
      AcDbObjectPointer<AcDbBlockTableRecord> record(id, AcDb::kForWrite);
      change(*record.object());
    }
    return id;
  }
  AcDbObjectId reference(AcDbObjectId block)
  {
    return appendEntity(drawing(), new AcDbBlockReference(AcGePoint3d(0, 0, 0), block));
  }
  // True only for an object that opens and is marked erased.
  static bool isErased(AcDbObjectId id)
  {
    // The last argument lets erased objects open too; without it an erased object could not be
    // told from one that fails to open.
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead, true);
    return object && object->isErased();
  }
};

TEST_F(BlockUtilitiesTest, AppendToCurrentSpaceFollowsCtabInAnyCase)
{
  struct Case {
    const wchar_t* ctab;
    bool model;
  };
  // Modelx differs from Model only by a trailing letter and must still go to paper space, so the
  // whole name has to match, not just its beginning.
  for (Case c : {Case{L"Model", true}, Case{L"model", true}, Case{L"MODEL", true}, Case{L"Layout1", false},
                 Case{L"Modelx", false}}) {
    resbuf value;
    value.restype = RTSTR;
    // The resbuf field is not const, hence the cast on the literal.
    value.resval.rstring = const_cast<ACHAR*>(c.ctab);
    ASSERT_EQ(acedSetVar(L"CTAB", &value), RTNORM);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId id = CUtiCommonFunc::AppendToCurrentSpace(line);
    ASSERT_FALSE(id.isNull());
    line->close();  // the appended entity stays open for the caller
    AcDbObjectPointer<AcDbLine> appended(id, AcDb::kForRead);
    EXPECT_EQ(appended->ownerId(), c.model ? drawing().modelSpaceId() : drawing().paperSpaceId())
        << "CTAB " << toUtf8(c.ctab);
  }
}

// Each block but Zeta and alpha has one reason to be left out. The exact match also shows that the
// drawing's own model and paper space blocks are not listed.
TEST_F(BlockUtilitiesTest, TheBlockListLeavesOutAnonymousExternalOverlayUnloadedAndLayoutBlocks)
{
  block(L"Zeta");
  block(L"*U");  // anonymous: the database numbers it
  block(L"Xref", [](AcDbBlockTableRecord& b) { b.setPathName(L"/tmp/other.dxf"); });
  block(L"Overlay", [](AcDbBlockTableRecord& b) {
    b.setPathName(L"/tmp/other.dxf");
    b.setIsFromOverlayReference(true);
  });
  block(L"Unloaded", [](AcDbBlockTableRecord& b) { b.setIsUnloaded(true); });
  // An erased block must not be listed either.
  AcDbObjectId gone = block(L"Gone");
  CUtiCommonFunc::EraseObject(gone);
  block(L"alpha");

  // Starts with an entry to show that names are appended and the list is not cleared. Zeta before
  // alpha shows that the names are not sorted.
  std::vector<std::wstring> names = {L"kept"};
  EXPECT_TRUE(CUtiCommonFunc::NamesOfBlocks(names));
  EXPECT_THAT(names, ElementsAre(L"kept", L"Zeta", L"alpha")) << "block-table order, after what was there";
}

// Names match in any case: VALVE finds Valve. An unknown name gives a null id from the find and a
// null pointer from the open.
TEST_F(BlockUtilitiesTest, FindAndOpenByName)
{
  AcDbObjectId id = block(L"Valve");
  EXPECT_EQ(CUtiCommonFunc::FindBlockId(L"VALVE"), id);
  EXPECT_TRUE(CUtiCommonFunc::FindBlockId(L"Pump").isNull());
  AcDbBlockTableRecord* record = CUtiCommonFunc::OpenBlockByName(L"Valve", AcDb::kForWrite);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->isWriteEnabled());
  // The record comes back open, so the caller has to close it.
  record->close();
  EXPECT_EQ(CUtiCommonFunc::OpenBlockByName(L"Pump", AcDb::kForRead), nullptr);

  // Both databases now hold a block named Valve, so the id returned tells which one was searched.
  AcDbDatabase side;
  AcDbObjectId inSide = addBlock(side, L"Valve", {});
  EXPECT_EQ(CUtiCommonFunc::FindBlockId(L"Valve", &side), inSide) << "another database when given";
}

TEST_F(BlockUtilitiesTest, DeletingABlockErasesItsDirectReferencesFirst)
{
  AcDbObjectId valve = block(L"Valve");
  AcDbObjectId first = reference(valve);
  AcDbObjectId second = reference(valve);
  // A reference to a different block, which has to survive the deletion.
  AcDbObjectId other = reference(block(L"Pump"));

  EXPECT_TRUE(CUtiCommonFunc::DeleteBlockAndReferences(L"Valve"));
  EXPECT_TRUE(isErased(first));
  EXPECT_TRUE(isErased(second));
  EXPECT_TRUE(isErased(valve));
  EXPECT_FALSE(isErased(other));
  EXPECT_FALSE(CUtiCommonFunc::DeleteBlockAndReferences(L"Valve")) << "no such block any more";
}

TEST_F(BlockUtilitiesTest, EraseObjectNeedsTheObjectToOpenForWrite)
{
  AcDbObjectId line = appendEntity(drawing(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  {
    // Holds the line open for write, so the erase cannot open it and returns false. The end of the
    // scope closes it, and the same call then succeeds.
    AcDbObjectPointer<AcDbLine> busy(line, AcDb::kForWrite);
    EXPECT_FALSE(CUtiCommonFunc::EraseObject(line));
  }
  EXPECT_TRUE(CUtiCommonFunc::EraseObject(line));
  EXPECT_FALSE(CUtiCommonFunc::EraseObject(line)) << "an erased object does not open";
  EXPECT_FALSE(CUtiCommonFunc::EraseObject(AcDbObjectId::kNull));
}

}  // namespace
