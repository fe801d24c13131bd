// The undo record of a drawing database: each kind of change taken back and done again, the
// drawing compared with what it was; across a save; the bounds; side databases.

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "db/AcDbUndoRecord.h"
#include "db/dxf/DxfFile.h"
#include "db/entity/AcDbLine.h"
#include "db/table/AcDbTable.h"
#include "DbTest.h"

namespace {

// Makes changes to a drawing in named steps, takes them back and redoes them, and compares text
// signatures of the tables from before and after. step() brackets a change with the begin and end
// calls that make it one undo step. The fixture's addTable hides the free function of that name
// and records nothing, so a test that needs a table's creation in the record calls ::addTable.
// Objects must be closed before undo, which is refused while one is open.
class UndoRecord : public DbTest {
 protected:
  void SetUp() override
  {
    DbTest::SetUp();
    // Recording has to be on before the record is fetched: a database that does not record returns
    // null for it.
    db->disableUndoRecording(false);
    record = db->undoRecord();
  }
  // One step of undo, as a command or a locked change makes it.
  void step(const std::wstring& name, const std::function<void()>& change)
  {
    acdbBeginUndoStep(name);
    change();
    // The end call returns the names of steps too large to keep, so an empty list means that
    // nothing was dropped.
    EXPECT_TRUE(acdbEndUndoStep().empty()) << "the step is kept";
  }
  std::string signature() { return tablesSignature(*db); }
  // A table the drawing had before anything was recorded, as if read from its file.
  AcDbObjectId addTable(int rows, int cols, double rowHeight = 1, double colWidth = 10,
                        const AcGePoint3d& position = AcGePoint3d::kOrigin)
  {
    // The pause lasts until this method returns, so the table is complete before recording goes
    // on. The DbTest:: prefix is needed, as the plain name would call this method again.
    AcDbUndoPause pause;
    return DbTest::addTable(rows, cols, rowHeight, colWidth, position);
  }
  // The tables as a save of the drawing gives them to whoever reads the file.
  std::string savedSignature()
  {
    // The detour through DXF text and a second database checks what the writer files, not just the
    // live objects. Something undo left wrong only for a save would show here and not in
    // signature().
    std::string text = dxf::writeDrawing(*db);
    AcDbDatabase read(false, true);
    std::string error;
    EXPECT_EQ(dxf::loadDrawing(read, text, &error), Acad::eOk) << error;
    return tablesSignature(read);
  }

  // Taken from the database in SetUp, not owned here.
  AcDbUndoRecord* record = nullptr;
};

// A change to run as one undo step. It gets the database besides the table because some cases add
// objects to the drawing.
struct ChangeCase {
  const char* name;
  std::function<void(AcDbObjectId table, AcDbDatabase& db)> change;
};

void edit(AcDbObjectId table, const std::function<void(AcDbTable&)>& change) { changeTable(table, change); }

// Each entry runs on a 4 x 3 table, so rows go to 3 and columns to 2. A new entry must alter the
// signature, or the test stops at its check that the change shows.
const ChangeCase kChanges[] = {
    {"NewTable", [](AcDbObjectId, AcDbDatabase& db) { addTable(db, 2, 2, 1, 3, AcGePoint3d(40, 0, 0)); }},
    {"CellText", [](AcDbObjectId t, AcDbDatabase&) { edit(t, [](AcDbTable& x) { x.PutCellText(1, 1, L"changed"); }); }},
    {"Merge", [](AcDbObjectId t, AcDbDatabase&) { edit(t, [](AcDbTable& x) { x.JoinRange(1, 2, 0, 1); }); }},
    {"InsertRows", [](AcDbObjectId t, AcDbDatabase&) { edit(t, [](AcDbTable& x) { x.AddRows(1, 2, 2); }); }},
    {"DeleteRows", [](AcDbObjectId t, AcDbDatabase&) { edit(t, [](AcDbTable& x) { x.RemoveRows(1, 2); }); }},
    {"InsertColumns", [](AcDbObjectId t, AcDbDatabase&) { edit(t, [](AcDbTable& x) { x.AddColumns(0, 5, 1); }); }},
    {"DeleteColumns", [](AcDbObjectId t, AcDbDatabase&) { edit(t, [](AcDbTable& x) { x.RemoveColumns(2, 1); }); }},
    {"Borders",
     [](AcDbObjectId t, AcDbDatabase&) {
       edit(t, [](AcDbTable& x) {
         for (int r = 0; r < 4; ++r)
           for (int c = 0; c < 3; ++c) {
             // 15 is 1 | 2 | 4 | 8, the full edge mask. With the loops it covers the 12 cells, so
             // one step holds many edits to lines that neighbouring cells share.
             x.PutEdgeLineWeight(r, c, 15, AcDb::kLnWt050);
             x.PutEdgeColor(r, c, 1 | 4, colorOfIndex(3));
           }
         x.PutEdgeVisibility(2, 1, 2, 1);
       });
     }},
    {"Colours",
     [](AcDbObjectId t, AcDbDatabase&) {
       edit(t, [](AcDbTable& x) {
         x.PutCellFillColor(1, 0, colorOfIndex(5));
         x.PutFillCleared(1, 0, false);
         x.PutCellTextColor(2, 2, colorOfIndex(1));
       });
     }},
    {"BlockInCells",
     [](AcDbObjectId t, AcDbDatabase& db) {
       // The block is made inside the same step as the cell that uses it, so a single undo has to
       // take back both.
       AcDbObjectId mark = addMarkBlock(db);
       edit(t, [&](AcDbTable& x) { x.PutCellBlock(2, 1, mark, true); });
     }},
    {"Erase",
     [](AcDbObjectId t, AcDbDatabase&) {
       // The pointer closes the table when the lambda ends. Left open, it would make the undo that
       // follows fail.
       AcDbObjectPointer<AcDbTable> table(t, AcDb::kForWrite);
       ASSERT_TRUE(table);
       EXPECT_EQ(table->erase(), Acad::eOk);
     }},
};

class EachChange : public UndoRecord, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EachChange, UndoGivesBackTheDrawingBeforeAndRedoTheOneAfter)
{
  AcDbObjectId table = addTable(4, 3, 1, 4);
  {
    // The texts are written unrecorded as well, which leaves the tested change as the only step:
    // the count of 1 below depends on it.
    AcDbUndoPause pause;
    changeTable(table, [](AcDbTable& t) {
      t.PutCellText(0, 0, L"Title");
      t.PutCellText(1, 1, L"b2");
      t.PutCellText(3, 2, L"c4");
    });
  }
  std::string before = signature();
  std::string savedBefore = savedSignature();

  step(L"CHANGE", [&] { GetParam().change(table, *db); });
  std::string after = signature();
  // Without this, a change that did nothing would pass the comparisons that follow.
  ASSERT_NE(after, before) << "the change shows";
  ASSERT_EQ(record->undoSteps(), 1u);

  std::wstring name;
  ASSERT_EQ(record->undo(*db, &name), Acad::eOk);
  EXPECT_EQ(name, L"CHANGE");
  EXPECT_EQ(signature(), before) << "cells, merges, sizes, graphics and handles as before";
  EXPECT_EQ(savedSignature(), savedBefore) << "a save after undo files the drawing from before";
  expectInvariants(m_baseline);

  // Redo must put back the state after the change and also leave a step that can be undone once
  // more, with the same result as the first time.
  ASSERT_EQ(record->redo(*db, &name), Acad::eOk);
  EXPECT_EQ(signature(), after);
  ASSERT_EQ(record->undo(*db), Acad::eOk);
  EXPECT_EQ(signature(), before) << "a second undo after redo";
  EXPECT_EQ(record->undo(*db), Acad::eNotApplicable) << "the table was made while nothing was recorded";
  expectInvariants(m_baseline);
}

INSTANTIATE_TEST_SUITE_P(Changes, EachChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

TEST_F(UndoRecord, StepsUndoOneAtATimeNewestFirstAndANewChangeEndsRedo)
{
  AcDbObjectId table;
  // The free function is used on purpose: the table's creation is recorded as the first step and
  // can be undone like the others.
  step(L"TABLE", [&] { table = ::addTable(*db, 3, 3); });
  std::string made = signature();
  step(L"Merge Cells", [&] { changeTable(table, [](AcDbTable& t) { t.JoinRange(0, 0, 0, 2); }); });
  std::string merged = signature();
  step(L"TEXT", [&] { changeTable(table, [](AcDbTable& t) { t.PutCellText(1, 1, L"x"); }); });
  EXPECT_EQ(record->undoName(), L"TEXT");

  ASSERT_EQ(record->undo(*db), Acad::eOk);
  EXPECT_EQ(signature(), merged);
  ASSERT_EQ(record->undo(*db), Acad::eOk);
  EXPECT_EQ(signature(), made);
  // Two steps are undone by now, TEXT and then the merge. Redo runs in reverse, so the one undone
  // last comes first.
  EXPECT_EQ(record->redoName(), L"Merge Cells");
  ASSERT_EQ(record->undo(*db), Acad::eOk);
  EXPECT_EQ(signature(), "") << "the new table is gone";
  EXPECT_TRUE(table.isErased()) << "its id stays, erased";
  EXPECT_EQ(record->undo(*db), Acad::eNotApplicable);

  ASSERT_EQ(record->redo(*db), Acad::eOk);
  EXPECT_EQ(signature(), made);
  // At this point the table's creation is redone, while the merge and TEXT still wait for redo.
  // They were made on a state that this step leaves behind, so both are dropped.
  step(L"OTHER", [&] { changeTable(table, [](AcDbTable& t) { t.PutCellText(2, 2, L"y"); }); });
  EXPECT_EQ(record->redoSteps(), 0u) << "a new change after undo clears redo";
  EXPECT_EQ(record->redo(*db), Acad::eNotApplicable);
  expectInvariants(m_baseline);
}

TEST_F(UndoRecord, UndoIsRefusedWhileAnObjectIsOpenAndChangesNothing)
{
  AcDbObjectId table = addTable(3, 3);
  step(L"TEXT", [&] { changeTable(table, [](AcDbTable& t) { t.PutCellText(1, 1, L"x"); }); });
  std::string after = signature();
  {
    // Open for reading is enough to refuse the undo, whatever the status is called. The inner
    // scope closes the table again before the signature is taken.
    AcDbObjectPointer<AcDbTable> open(table, AcDb::kForRead);
    EXPECT_EQ(record->undo(*db), Acad::eWasOpenForWrite);
  }
  EXPECT_EQ(signature(), after);
  // The refused undo has not used up the step; it can be taken back later.
  EXPECT_EQ(record->undoSteps(), 1u);
}

TEST_F(UndoRecord, AStepThatChangesNothingIsNoStep)
{
  AcDbObjectId table = addTable(2, 2);
  // Opens and closes the table without a change, so the step ends with nothing to keep.
  step(L"LOOK", [&] { readTable(table, [](const AcDbTable&) {}); });
  EXPECT_EQ(record->undoSteps(), 0u);
}

TEST_F(UndoRecord, UndoWorksAcrossASaveToAFile)
{
  AcDbObjectId table = addTable(3, 3);
  std::string before = signature();
  step(L"ROWS", [&] { changeTable(table, [](AcDbTable& t) { t.AddRows(1, 1, 3); }); });
  // The process id keeps test processes running at the same time from writing to one file.
  auto path = std::filesystem::temp_directory_path() / ("undo-save-" + std::to_string(getpid()) + ".dxf");
  // Saving must neither clear the record nor alter what the step needs: the undo right after it
  // has to restore the state from before the rows.
  ASSERT_EQ(db->saveAs(path.wstring().c_str()), Acad::eOk);
  ASSERT_EQ(record->undo(*db), Acad::eOk);
  EXPECT_EQ(signature(), before);
  std::filesystem::remove(path);
}

TEST_F(UndoRecord, TheOldestStepsGoPastTheStepCount)
{
  // Three steps are kept at most, and the byte bound is left at its usual value so that it does
  // not decide here.
  record->setLimits(3, AcDbUndoRecord::kMaxBytes);
  AcDbObjectId table = addTable(3, 3);
  std::vector<std::string> states{signature()};
  for (int i = 0; i < 5; ++i) {
    step(L"TEXT", [&] { changeTable(table, [&](AcDbTable& t) { t.PutCellText(1, 1, std::to_wstring(i).c_str()); }); });
    states.push_back(signature());
  }
  EXPECT_EQ(record->undoSteps(), 3u);
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(record->undo(*db), Acad::eOk);
  // states[0] is the untouched table and states[i + 1] follows text i. Five steps end at
  // states[5]; the oldest two are gone, so three undos reach states[2], where the cell reads "1".
  EXPECT_EQ(signature(), states[2]);
  EXPECT_EQ(record->undo(*db), Acad::eNotApplicable);
}

TEST_F(UndoRecord, TheOldestStepsGoPastTheByteBound)
{
  AcDbObjectId table = addTable(20, 20);
  step(L"ONE", [&] { changeTable(table, [](AcDbTable& t) { t.PutCellText(1, 1, L"1"); }); });
  // The size of a step is measured, not assumed, so the bound below follows if the copies change
  // in size.
  std::size_t oneStep = record->bytes();
  ASSERT_GT(oneStep, 20u * 20u * 10u) << "a table's copy counts its cells";
  // Room for two and a half steps: two fit even if one is slightly larger than the first, three do
  // not. The product comes first because 5 / 2 alone is 2 in integers.
  record->setLimits(AcDbUndoRecord::kMaxSteps, oneStep * 5 / 2);
  step(L"TWO", [&] { changeTable(table, [](AcDbTable& t) { t.PutCellText(1, 1, L"2"); }); });
  step(L"THREE", [&] { changeTable(table, [](AcDbTable& t) { t.PutCellText(1, 1, L"3"); }); });
  EXPECT_EQ(record->undoSteps(), 2u);
  EXPECT_LE(record->bytes(), oneStep * 5 / 2);
  EXPECT_EQ(record->undoName(), L"THREE");
}

TEST_F(UndoRecord, AStepLargerThanTheBoundSaysSoIsNotKeptAndStaysMade)
{
  AcDbObjectId table = addTable(3, 3);
  step(L"SMALL", [&] { changeTable(table, [](AcDbTable& t) { t.PutCellText(0, 0, L"a"); }); });
  // Set after SMALL was recorded, so an older step exists that the large one must clear away.
  record->setLimits(AcDbUndoRecord::kMaxSteps, 2000);
  AcDbObjectId big = addTable(30, 30);
  // Begun and ended by hand, because step() expects that nothing is reported as dropped.
  acdbBeginUndoStep(L"BIG");
  changeTable(big, [](AcDbTable& t) { t.PutCellText(5, 5, L"kept"); });
  EXPECT_EQ(acdbEndUndoStep(), std::vector<std::wstring>{L"BIG"});
  // Losing the step only means that it cannot be undone; the change itself stays in the drawing.
  readTable(big, [](const AcDbTable& t) { EXPECT_EQ(t.GetCellText(5, 5), L"kept"); });
  EXPECT_EQ(record->undoSteps(), 0u) << "older steps no longer lead back to the drawing";
  EXPECT_EQ(record->bytes(), 0u);
}

TEST_F(UndoRecord, SideDatabasesKeepNoUndo)
{
  AcDbDatabase side;
  EXPECT_FALSE(side.undoRecording());
  // The step is active, but it records only for databases that have recording on, so the side
  // database still has no record.
  step(L"SIDE", [&] { ::addTable(side, 2, 2); });
  EXPECT_EQ(side.undoRecord(), nullptr);
  // Turning recording off on the main database takes its record away too. The pointer fetched in
  // SetUp is not used after this.
  db->disableUndoRecording(true);
  EXPECT_EQ(db->undoRecord(), nullptr);
}

TEST_F(UndoRecord, AChangeOutsideAnyStepIsAStepOfItsOwnThatUndoTakesBackFirst)
{
  // Undo used to put the step's older copy of the table back over the change it had not kept.
  AcDbObjectId table = addTable(3, 3);
  step(L"TEXT", [&] { changeTable(table, [](AcDbTable& t) { t.PutCellText(1, 1, L"in a step"); }); });
  changeTable(table, [](AcDbTable& t) { t.PutCellText(1, 1, L"outside"); });
  // Made with the free function, so it is recorded, and with no step begun it joins the text
  // change above in one loose step.
  AcDbObjectId added = ::addTable(*db, 2, 2, 1, 3, AcGePoint3d(40, 0, 0));
  auto text = [&] {
    std::wstring value;
    readTable(table, [&](const AcDbTable& t) { value = t.GetCellText(1, 1); });
    return value;
  };

  std::wstring name;
  // The loose step is the newest, so it goes first: the cell returns from "outside" to "in a step"
  // and the added table is erased. The second undo takes back TEXT and leaves the cell empty.
  ASSERT_EQ(record->undo(*db, &name), Acad::eOk);
  EXPECT_EQ(name, L"GROUP") << "both changes outside a step are one";
  EXPECT_EQ(text(), L"in a step");
  EXPECT_TRUE(added.isErased());
  ASSERT_EQ(record->undo(*db, &name), Acad::eOk);
  EXPECT_EQ(name, L"TEXT");
  EXPECT_EQ(text(), L"");
  ASSERT_EQ(record->redo(*db), Acad::eOk);
  ASSERT_EQ(record->redo(*db), Acad::eOk);
  EXPECT_EQ(text(), L"outside");

  // The next step ends the loose one: each is taken back by itself.
  changeTable(table, [](AcDbTable& t) { t.PutCellText(0, 0, L"loose"); });
  // Beginning a named step closes the loose one. Otherwise the text in (0, 0) would become part of
  // AFTER and could not be undone separately.
  step(L"AFTER", [&] { changeTable(table, [](AcDbTable& t) { t.PutCellText(2, 2, L"after"); }); });
  EXPECT_EQ(record->undoName(), L"AFTER");
  ASSERT_EQ(record->undo(*db), Acad::eOk);
  ASSERT_EQ(record->undo(*db, &name), Acad::eOk);
  EXPECT_EQ(name, L"GROUP");
  readTable(table, [](const AcDbTable& t) { EXPECT_EQ(t.GetCellText(0, 0), L""); });
  expectInvariants(m_baseline);
}

TEST_F(UndoRecord, NothingIsRecordedWhilePausedAndNestedStepsAreOne)
{
  AcDbObjectId recorded = addTable(3, 3);
  AcDbObjectId paused = addTable(3, 3, 1, 10, AcGePoint3d(50, 0, 0));
  acdbBeginUndoStep(L"OUTER");
  // A begin inside an active step only goes one level deeper. The inner end leaves the step
  // active, and the outer end files everything as one step under the outer name.
  acdbBeginUndoStep(L"INNER");
  changeTable(recorded, [](AcDbTable& t) { t.PutCellText(0, 0, L"a"); });
  EXPECT_TRUE(acdbEndUndoStep().empty());
  EXPECT_TRUE(acdbUndoStepActive());
  {
    // The pause works in the middle of an active step too. The table changed under it is not part
    // of OUTER, so the undo below clears "a" in one table and leaves "b" in the other.
    AcDbUndoPause pause;
    changeTable(paused, [](AcDbTable& t) { t.PutCellText(0, 1, L"b"); });
  }
  EXPECT_TRUE(acdbEndUndoStep().empty());
  ASSERT_EQ(record->undoSteps(), 1u);
  EXPECT_EQ(record->undoName(), L"OUTER");
  ASSERT_EQ(record->undo(*db), Acad::eOk);
  readTable(recorded, [](const AcDbTable& t) { EXPECT_EQ(t.GetCellText(0, 0), L""); });
  readTable(paused, [](const AcDbTable& t) { EXPECT_EQ(t.GetCellText(0, 1), L"b"); });
}

}  // namespace
