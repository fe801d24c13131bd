// Selection sets over the working drawing, and picking an entity by point.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbCircle.h"
#include "db/entity/AcDbLine.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/table/AcDbTable.h"
#include "ed/Editor.h"
#include "ed/EditorTestApi.h"
#include "ed/SystemVariables.h"
#include "ed/aced.h"
#include "support/Invariants.h"

namespace {

// Runs selections against a drawing made afresh for each test and compares the results as object
// ids. Entities go in through add and table; selections come back from acedSSGet or acedEntSel as
// ads_names, which acdbGetObjectId turns into ids. The picking tests queue the typed answers
// before the call that reads them. The editor, the system variables and the live selection sets
// are shared by all tests in the process, so a set that a test obtains has to be freed before
// TearDown compares with the baseline.
class SelectionSetTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // Taken before anything else is touched, so the comparison in TearDown covers all that the
    // test does.
    m_baseline = InvariantBaseline::now();
    SystemVariables::instance().reset();
    Editor::instance().setOutput([](const std::string&) {});
    acdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  void TearDown() override
  {
    // The drawing is a member and dies only after this body, so the host must let go of its
    // pointer first.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    Editor::instance().setOutput(nullptr);
    expectInvariants(m_baseline);
  }
  // A null space stands for model space. Once appended, the entity belongs to the drawing; it is
  // closed here, and the block record closes when its smart pointer leaves scope, so callers hold
  // only the id.
  AcDbObjectId add(AcDbEntity* entity, AcDbObjectId space = AcDbObjectId::kNull)
  {
    AcDbObjectPointer<AcDbBlockTableRecord> block(space.isNull() ? db.modelSpaceId() : space, AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    return id;
  }
  AcDbObjectId table(const AcGePoint3d& at, AcDbObjectId space = AcDbObjectId::kNull)
  {
    auto* t = new AcDbTable;
    t->setSize(2, 2, 1, 5);
    t->setPosition(at);
    return add(t, space);
  }
  // The ids of an "X" selection with the type filter.
  std::vector<AcDbObjectId> selectAll(const ACHAR* type)
  {
    resbuf* filter = acutBuildList(RTDXF0, type, 0);
    ads_name ss;
    int rc = acedSSGet(L"X", nullptr, nullptr, filter, ss);
    // Freed before the result is looked at, so the early return below does not leak it.
    acutRelRb(filter);
    std::vector<AcDbObjectId> ids;
    // Without RTNORM there is no set to free; callers see an empty vector.
    if (rc != RTNORM)
      return ids;
    Adesk::Int32 length = 0;
    EXPECT_EQ(acedSSLength(ss, &length), RTNORM);
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name name;
      AcDbObjectId id;
      EXPECT_EQ(acedSSName(ss, i, name), RTNORM);
      EXPECT_EQ(acdbGetObjectId(id, name), Acad::eOk);
      ids.push_back(id);
    }
    EXPECT_EQ(acedSSFree(ss), RTNORM);
    return ids;
  }

  AcDbDatabase db;
  InvariantBaseline m_baseline;
};

TEST_F(SelectionSetTest, XWithATypeFilterFindsTablesInEverySpace)
{
  add(new AcDbLine);
  AcDbObjectId model = table(AcGePoint3d(0, 0, 0));
  AcDbObjectId paper = table(AcGePoint3d(0, 0, 0), db.paperSpaceId());
  add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  // Comparing vectors checks the order too: model space comes before paper space.
  EXPECT_EQ(selectAll(L"ACAD_TABLE"), (std::vector<AcDbObjectId>{model, paper}));
  EXPECT_EQ(selectAll(L"line,circle").size(), 2u);
  EXPECT_EQ(selectAll(L"~ACAD_TABLE").size(), 2u);
  // One line, one circle and two tables make 4.
  EXPECT_EQ(selectAll(L"*").size(), 4u) << "graphics blocks of tables are not in any space";
}

TEST_F(SelectionSetTest, NothingSelectedIsAnErrorAndLeavesNoSet)
{
  add(new AcDbLine);
  resbuf* filter = acutBuildList(RTDXF0, L"ACAD_TABLE", 0);
  ads_name ss;
  EXPECT_EQ(acedSSGet(L"X", nullptr, nullptr, filter, ss), RTERROR);
  resbuf* unknown = acutBuildList(1, L"text", 0);
  EXPECT_EQ(acedSSGet(L"X", nullptr, nullptr, unknown, ss), RTERROR) << "a filter this editor cannot read";
  acutRelRb(filter);
  acutRelRb(unknown);
  EXPECT_EQ(acedSSLiveCount(), m_baseline.liveSelectionSets);
}

TEST_F(SelectionSetTest, AtMost128SetsLive)
{
  // The loop needs something to select, as an empty selection is RTERROR and would end it at once.
  table(AcGePoint3d(0, 0, 0));
  // An ads_name is a plain array, which a vector cannot hold, so both numbers are copied.
  std::vector<std::array<std::int64_t, 2>> sets;
  ads_name ss;
  while (acedSSGet(L"X", nullptr, nullptr, nullptr, ss) == RTNORM)
    sets.push_back({ss[0], ss[1]});
  EXPECT_EQ(acedSSLiveCount(), kMaxSelectionSets);
  EXPECT_EQ(acedSSFree(sets.front().data()), RTNORM);
  EXPECT_EQ(acedSSFree(sets.front().data()), RTERROR) << "freed twice";
  EXPECT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM) << "one freed, one more may live";
  // The first entry still holds the freed name; the new set takes its place so that the loop below
  // frees each live set once.
  sets.front() = {ss[0], ss[1]};
  for (auto& s : sets)
    acedSSFree(s.data());
  EXPECT_EQ(acedSSLiveCount(), 0);
}

TEST_F(SelectionSetTest, NamesOfSetsAndIndexesAreChecked)
{
  table(AcGePoint3d(0, 0, 0));
  ads_name ss, name;
  ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, ss), RTNORM);
  Adesk::Int32 length = 0;
  // The set holds one table, so index 0 is the last valid one.
  EXPECT_EQ(acedSSName(ss, 1, name), RTERROR);
  ads_name bogus = {ss[0] + 1000, ss[1]};
  EXPECT_EQ(acedSSLength(bogus, &length), RTERROR);
  // The result goes to name, leaving ss intact for the free below.
  EXPECT_EQ(acedSSGet(L"W", nullptr, nullptr, nullptr, name), RTERROR);
  acedSSFree(ss);
}

TEST_F(SelectionSetTest, EntSelPicksTheTopmostEntityUnderThePoint)
{
  AcDbObjectId under = table(AcGePoint3d(0, 10, 0));
  AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)));
  ads_name name;
  ads_point point;
  AcDbObjectId id;
  Editor::instance().queueInput(L"4,5\n");
  ASSERT_EQ(acedEntSel(L"\nSelect object: ", name, point), RTNORM);
  ASSERT_EQ(acdbGetObjectId(id, name), Acad::eOk);
  EXPECT_EQ(id, line);
  EXPECT_EQ(point[0], 4);
  // 4.5 units above the line, so only the table can answer.
  Editor::instance().queueInput(L"2,9.5\n");
  ASSERT_EQ(acedEntSel(nullptr, name, point), RTNORM);
  acdbGetObjectId(id, name);
  EXPECT_EQ(id, under);
  Editor::instance().queueInput(L"50,50\n");
  EXPECT_EQ(acedEntSel(nullptr, name, point), RTERROR) << "a miss";
  Editor::instance().queueInput(L"\n");
  EXPECT_EQ(acedEntSel(nullptr, name, point), RTERROR) << "Enter";
}

TEST_F(SelectionSetTest, WithoutAModeThePersonPicksUntilEnter)
{
  AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)));
  table(AcGePoint3d(0, 10, 0));
  // Two picks on the line, a miss that does not end the selection, then an empty line that does.
  Editor::instance().queueInput(L"4,5\n4,5\n50,50\n\n");
  resbuf* filter = acutBuildList(RTDXF0, L"LINE", 0);
  ads_name ss;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, filter, ss), RTNORM);
  acutRelRb(filter);
  Adesk::Int32 length = 0;
  acedSSLength(ss, &length);
  EXPECT_EQ(length, 1) << "the same line picked twice is in the set once";
  ads_name name;
  AcDbObjectId id;
  acedSSName(ss, 0, name);
  acdbGetObjectId(id, name);
  EXPECT_EQ(id, line);
  acedSSFree(ss);
}

TEST_F(SelectionSetTest, EntSelLooksInTheCurrentLayout)
{
  table(AcGePoint3d(0, 10, 0));
  AcDbObjectId paper = table(AcGePoint3d(0, 10, 0), db.paperSpaceId());
  // Both tables lie at the same place in their own spaces, so only the current layout decides
  // between them. SetUp's reset undoes this for the next test.
  SystemVariables::instance().set(L"CTAB", std::wstring(L"Layout1"));
  ads_name name;
  ads_point point;
  AcDbObjectId id;
  Editor::instance().queueInput(L"1,9\n");
  ASSERT_EQ(acedEntSel(nullptr, name, point), RTNORM);
  acdbGetObjectId(id, name);
  EXPECT_EQ(id, paper);
}

}  // namespace
