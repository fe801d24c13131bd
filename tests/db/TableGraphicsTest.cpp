// A table's graphics after a change: only the changed cells' part is built again, yet the block
// holds what building it whole gives, entity for entity and handle for handle, and a save
// writes the same bytes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DbTest.h"
#include "db/AcDbUndoRecord.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/dxf/DxfFile.h"

namespace {

// A drawing with a 12 x 9 table as people fill them: text in most cells, a filled header row,
// a merged region, a heavier line under the header.
struct Drawing {
  Drawing()
  {
    table = addTable(db, 12, 9, 1, 6);
    changeTable(table, [](AcDbTable& t) {
      for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 9; ++c)
          if ((r + c) % 5 != 0)
            t.PutCellText(r, c, (L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c)).c_str());
      for (int c = 0; c < 9; ++c) {
        t.PutFillCleared(1, c, false);
        t.PutCellFillColor(1, c, colorOfIndex(8));
        t.PutEdgeLineWeight(1, c, 4, AcDb::kLnWt050);
      }
      t.JoinRange(4, 5, 2, 4);
    });
  }
  AcDbDatabase db;
  AcDbObjectId table;
};

// The graphics entity that draws the content of cell (11, 8), away from most changes below.
AcDbObjectId farEntity(AcDbObjectId table)
{
  AcDbObjectId block;
  readTable(table, [&](const AcDbTable& t) { block = t.blockTableRecord(); });
  AcDbObjectPointer<AcDbBlockTableRecord> graphics(block, AcDb::kForRead);
  return graphics->entityIds().back();
}

// Whether the change leaves the far entity as it was: marked by hand, a build of the whole
// table would draw it anew without the mark.
bool leavesTheFarEntity(const std::function<void(AcDbTable&)>& change)
{
  Drawing drawing;
  AcDbObjectId far = farEntity(drawing.table);
  {
    AcDbObjectPointer<AcDbEntity> entity(far, AcDb::kForWrite);
    entity->setColor(colorOfIndex(200));
  }
  changeTable(drawing.table, change);
  AcDbObjectPointer<AcDbEntity> entity(farEntity(drawing.table), AcDb::kForRead);
  return entity->color() == colorOfIndex(200);
}

// Where two saved drawings first differ, some text of each from a little before; empty when
// alike. The next free handle is left out: undo does not take back handles once given.
std::string firstDifference(std::string actual, std::string expected)
{
  for (std::string* text : {&actual, &expected})
    if (std::size_t seed = text->find("$HANDSEED\n  5\n"); seed != std::string::npos)
      text->erase(seed, text->find('\n', seed + 14) - seed);
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
    ++at;
  if (at == actual.size() && at == expected.size())
    return "";
  std::size_t from = at > 120 ? at - 120 : 0;
  return "saved:\n" + actual.substr(from, 240) + "\nexpected:\n" + expected.substr(from, 240);
}

struct GraphicsChange {
  const char* name;
  std::function<void(AcDbTable&)> change;
  bool partly;  // whether the far entity is left as it was
};

void eachCell(AcDbTable& t, int r0, int r1, int c0, int c1, const std::function<void(int, int)>& change)
{
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      change(r, c);
}

const GraphicsChange kChanges[] = {
    {"FillOnCellsWithout",
     [](AcDbTable& t) {
       eachCell(t, 6, 8, 3, 5, [&](int r, int c) {
         t.PutFillCleared(r, c, false);
         t.PutCellFillColor(r, c, colorOfIndex(2));
       });
     },
     true},
    {"FillColourOfFilledCells",
     [](AcDbTable& t) { eachCell(t, 1, 1, 2, 6, [&](int r, int c) { t.PutCellFillColor(r, c, colorOfIndex(3)); }); },
     true},
    {"FillTakenAway", [](AcDbTable& t) { t.PutFillCleared(1, 0, true); }, true},
    {"TextColourAndAlignment",
     [](AcDbTable& t) {
       eachCell(t, 2, 4, 0, 2, [&](int r, int c) {
         t.PutCellTextColor(r, c, colorOfIndex(1));
         t.PutCellAlignment(r, c, 5);
       });
     },
     true},
    {"TextEmptiedAndWritten",
     [](AcDbTable& t) {
       t.PutCellText(3, 3, L"");
       t.PutCellText(3, 2, L"new");
     },
     true},
    {"BorderSplitsALine", [](AcDbTable& t) { t.PutEdgeLineWeight(7, 4, 1 | 2 | 4 | 8, AcDb::kLnWt100); }, true},
    {"BorderHiddenThenShownAlike",
     [](AcDbTable& t) {
       t.PutEdgeVisibility(8, 1, 4, 1);
       t.PutEdgeColor(8, 6, 8, colorOfIndex(5));
     },
     true},
    {"HeaderLineBackToTheStyle",
     [](AcDbTable& t) {
       eachCell(t, 1, 1, 0, 8, [&](int r, int c) { t.clearCellOverride(r, c, CellProperty::BottomLineWeight); });
     },
     true},
    {"CellInsideAMergedRegion",
     [](AcDbTable& t) {
       t.PutFillCleared(5, 3, false);  // the region shows its first cell's format: nothing shows
       t.PutCellText(4, 2, L"merged");
       t.PutCellFillColor(4, 2, colorOfIndex(4));
       t.PutFillCleared(4, 2, false);
     },
     true},
    {"CornersFarApart",
     [](AcDbTable& t) {
       t.PutCellTextColor(0, 0, colorOfIndex(6));
       t.PutCellTextColor(11, 8, colorOfIndex(6));
     },
     false},
    {"TextThatNeedsATallerRow",
     [](AcDbTable& t) {
       std::wstring text;
       for (int i = 0; i < 40; ++i)
         text += L"word ";
       t.PutCellText(2, 1, text.c_str());
       ASSERT_GT(t.GetCellContentHeight(2, 1), t.GetRowHeight(2)) << "the text needs a taller row";
     },
     false},
    {"ColumnWider", [](AcDbTable& t) { t.PutColumnWidth(3, 9); }, false},
    {"RowsInserted", [](AcDbTable& t) { t.AddRows(3, 1, 2); }, false},
    {"Merged", [](AcDbTable& t) { t.JoinRange(8, 9, 0, 1); }, false},
    {"BlockInACell",
     [](AcDbTable& t) {
       AcDbObjectId mark = addMarkBlock(*t.database());
       t.PutCellBlock(9, 2, mark, true);
     },
     false},
};

class EachGraphicsChange : public DbTest, public ::testing::WithParamInterface<GraphicsChange> {};

TEST_P(EachGraphicsChange, BuildsWhatBuildingItWholeWouldAndSavesTheSameBytes)
{
  const GraphicsChange& change = GetParam();
  Drawing changed, whole;
  changeTable(changed.table, change.change);
  changeTable(whole.table, [&](AcDbTable& t) {
    change.change(t);
    ASSERT_EQ(t.recomputeTableBlock(true), Acad::eOk);
  });

  EXPECT_EQ(tablesSignature(changed.db), tablesSignature(whole.db)) << "entities, handles and places";
  EXPECT_EQ(dxf::writeDrawing(changed.db), dxf::writeDrawing(whole.db)) << "the saved files";
  EXPECT_EQ(leavesTheFarEntity(change.change), change.partly) << "what the change does not touch stays as it was";
  expectInvariants(m_baseline);
}

INSTANTIATE_TEST_SUITE_P(Changes, EachGraphicsChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<GraphicsChange>& param) {
                           return std::string(param.param.name);
                         });

// Undo takes the change back by building only what it touched: the drawing saves as it did
// before, and redo as it did after, handles and all; twice, for what a redo leaves behind.
TEST_P(EachGraphicsChange, UndoAndRedoSaveTheBytesOfBeforeAndAfter)
{
  Drawing drawing;
  drawing.db.disableUndoRecording(false);
  AcDbUndoRecord* record = drawing.db.undoRecord();
  std::string before = dxf::writeDrawing(drawing.db);
  acdbBeginUndoStep(L"CHANGE");
  changeTable(drawing.table, GetParam().change);
  ASSERT_TRUE(acdbEndUndoStep().empty());
  std::string after = dxf::writeDrawing(drawing.db);
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(record->undo(drawing.db), Acad::eOk);
    EXPECT_EQ(firstDifference(dxf::writeDrawing(drawing.db), before), "") << "undo, round " << round;
    ASSERT_EQ(record->redo(drawing.db), Acad::eOk);
    EXPECT_EQ(firstDifference(dxf::writeDrawing(drawing.db), after), "") << "redo, round " << round;
  }
  expectInvariants(m_baseline);
}

class TableGraphics : public DbTest {};

// Changes one after another, each closed, against a twin that builds everything every time:
// the parts kept between changes must still be where the next change looks for them.
TEST_F(TableGraphics, ChangesInARowMatchATwinThatBuildsWhole)
{
  Drawing changed, whole;
  for (const GraphicsChange& change : kChanges) {
    if (std::string(change.name) == "BlockInACell")
      continue;  // covered above; it would end the partial builds of the rest
    changeTable(changed.table, change.change);
    changeTable(whole.table, [&](AcDbTable& t) {
      change.change(t);
      t.recomputeTableBlock(true);
    });
    ASSERT_EQ(tablesSignature(changed.db), tablesSignature(whole.db)) << "after " << change.name;
  }
  EXPECT_EQ(dxf::writeDrawing(changed.db), dxf::writeDrawing(whole.db));
}

// Each change a step of its own: undone one by one back to the start, then redone to the
// end, the drawing saves as it did at each step.
TEST_F(TableGraphics, StepsInARowUndoneAndRedoneOneByOne)
{
  Drawing drawing;
  drawing.db.disableUndoRecording(false);
  AcDbUndoRecord* record = drawing.db.undoRecord();
  std::vector<std::string> saved{dxf::writeDrawing(drawing.db)};
  for (const GraphicsChange& change : kChanges) {
    acdbBeginUndoStep(L"CHANGE");
    changeTable(drawing.table, change.change);
    acdbEndUndoStep();
    saved.push_back(dxf::writeDrawing(drawing.db));
  }
  for (std::size_t k = saved.size() - 1; k > 0; --k) {
    ASSERT_EQ(record->undo(drawing.db), Acad::eOk);
    ASSERT_EQ(firstDifference(dxf::writeDrawing(drawing.db), saved[k - 1]), "") << "undo of " << kChanges[k - 1].name;
  }
  for (std::size_t k = 1; k < saved.size(); ++k) {
    ASSERT_EQ(record->redo(drawing.db), Acad::eOk);
    ASSERT_EQ(firstDifference(dxf::writeDrawing(drawing.db), saved[k]), "") << "redo of " << kChanges[k - 1].name;
  }
}

// A table whose graphics came from a file: the first change builds them whole (the file does
// not say which entity draws what), the next ones in part.
TEST_F(TableGraphics, ATableReadFromAFileKeepsItsHandlesThroughChanges)
{
  Drawing source;
  std::string text = dxf::writeDrawing(source.db);
  AcDbDatabase changed(false, true), whole(false, true);
  std::string error;
  ASSERT_EQ(dxf::loadDrawing(changed, text, &error), Acad::eOk) << error;
  ASSERT_EQ(dxf::loadDrawing(whole, text, &error), Acad::eOk) << error;
  EXPECT_EQ(dxf::writeDrawing(changed), text) << "read and saved unchanged";
  auto tableOf = [](AcDbDatabase& drawing) {
    AcDbObjectPointer<AcDbBlockTableRecord> model(drawing.modelSpaceId(), AcDb::kForRead);
    return model->entityIds().front();
  };
  for (int round = 0; round < 2; ++round) {
    auto change = [&](AcDbTable& t) { t.PutCellTextColor(6 + round, 3, colorOfIndex(1 + round)); };
    changeTable(tableOf(changed), change);
    changeTable(tableOf(whole), [&](AcDbTable& t) {
      change(t);
      t.recomputeTableBlock(true);
    });
    EXPECT_EQ(dxf::writeDrawing(changed), dxf::writeDrawing(whole)) << "round " << round;
  }
}

// A fill changed by hand among the pressed cells is drawn anew, as building the whole table
// would draw it, not coloured where it stands with the hand's change kept.
TEST_F(TableGraphics, AFillChangedByHandIsDrawnAnewByTheNextPress)
{
  const std::function<void(AcDbEntity&)> marks[] = {
      [](AcDbEntity& fill) { fill.setLineWeight(AcDb::kLnWt100); },
      [](AcDbEntity& fill) { fill.erase(); },
  };
  auto press = [](AcDbTable& t) { eachCell(t, 1, 1, 0, 8, [&](int r, int c) { t.PutCellFillColor(r, c, colorOfIndex(5)); }); };
  for (const auto& mark : marks) {
    Drawing changed, whole;
    for (Drawing* drawing : {&changed, &whole}) {
      AcDbObjectId block;
      readTable(drawing->table, [&](const AcDbTable& t) { block = t.blockTableRecord(); });
      AcDbObjectPointer<AcDbBlockTableRecord> graphics(block, AcDb::kForRead);
      AcDbObjectPointer<AcDbEntity> fill(graphics->entityIds().front(), AcDb::kForWrite);
      ASSERT_EQ(fill.openStatus(), Acad::eOk);
      mark(*fill.object());
    }
    changeTable(changed.table, press);
    changeTable(whole.table, [&](AcDbTable& t) {
      press(t);
      t.recomputeTableBlock(true);
    });
    EXPECT_EQ(tablesSignature(changed.db), tablesSignature(whole.db));
    EXPECT_EQ(dxf::writeDrawing(changed.db), dxf::writeDrawing(whole.db));
  }
}

// The style lends every cell what it does not set itself: a change of the style shows in all
// cells at the table's next change, not only in the changed cells.
TEST_F(TableGraphics, AChangedStyleIsShownWholeAtTheNextChange)
{
  Drawing changed, whole;
  for (Drawing* drawing : {&changed, &whole}) {
    AcDbObjectPointer<AcDbTableStyle> style(drawing->db.tablestyle(), AcDb::kForWrite);
    ASSERT_EQ(style->setGridColor(colorOfIndex(1)), Acad::eOk);
    ASSERT_EQ(style->setColor(colorOfIndex(3)), Acad::eOk);
  }
  changeTable(changed.table, [](AcDbTable& t) { t.PutCellText(0, 0, L"x"); });
  changeTable(whole.table, [](AcDbTable& t) {
    t.PutCellText(0, 0, L"x");
    t.recomputeTableBlock(true);
  });
  EXPECT_EQ(tablesSignature(changed.db), tablesSignature(whole.db));
  EXPECT_EQ(dxf::writeDrawing(changed.db), dxf::writeDrawing(whole.db));
}

// What happened in the drawing, or beside it, before a cell's change: whether the change
// then builds only that cell, leaving a hand-marked entity elsewhere as it was.
struct Before {
  const char* name;
  std::function<void(Drawing&)> happen;
  bool partly;
};

// More changes to other objects than the database's log of recent changes remembers.
void manyChangesElsewhere(Drawing& d)
{
  AcDbObjectId tables[] = {addTable(d.db, 1, 1, 1, 1), addTable(d.db, 1, 1, 1, 1)};
  AcDbObjectPointer<AcDbTable> first(tables[0], AcDb::kForWrite), second(tables[1], AcDb::kForWrite);
  for (int i = 0; i < 40000; ++i) {
    first->PutHorizontalMargin(0.05 + 0.01 * (i % 2));
    second->PutHorizontalMargin(0.05 + 0.01 * (i % 2));
  }
}

const Before kBefores[] = {
    {"UndoOfACellChange",
     [](Drawing& d) {
       acdbBeginUndoStep(L"CHANGE");
       changeTable(d.table, [](AcDbTable& t) { t.PutCellText(2, 2, L"undone"); });
       acdbEndUndoStep();
       ASSERT_EQ(d.db.undoRecord()->undo(d.db), Acad::eOk);
     },
     true},
    {"AnotherDrawingClosed", [](Drawing&) { Drawing other; }, true},
    {"UndoOfAStyleChange",
     [](Drawing& d) {
       acdbBeginUndoStep(L"STYLE");
       {
         AcDbObjectPointer<AcDbTableStyle> style(d.db.tablestyle(), AcDb::kForWrite);
         ASSERT_EQ(style->setColor(colorOfIndex(3)), Acad::eOk);
       }
       acdbEndUndoStep();
       ASSERT_EQ(d.db.undoRecord()->undo(d.db), Acad::eOk);
     },
     false},
    {"ManyChangesElsewhere", manyChangesElsewhere, true},
    {"AStyleChangeLongAgo",
     [](Drawing& d) {
       {
         AcDbObjectPointer<AcDbTableStyle> style(d.db.tablestyle(), AcDb::kForWrite);
         ASSERT_EQ(style->setColor(colorOfIndex(3)), Acad::eOk);
       }
       manyChangesElsewhere(d);
     },
     false},
};

class AfterSomethingElse : public DbTest, public ::testing::WithParamInterface<Before> {};

TEST_P(AfterSomethingElse, ACellChangeBuildsWholeOnlyWhenTheStyleMoved)
{
  Drawing drawing;
  drawing.db.disableUndoRecording(false);
  GetParam().happen(drawing);
  {
    AcDbObjectPointer<AcDbEntity> entity(farEntity(drawing.table), AcDb::kForWrite);
    entity->setColor(colorOfIndex(200));
  }
  changeTable(drawing.table, [](AcDbTable& t) { t.PutCellText(3, 3, L"next"); });
  AcDbObjectPointer<AcDbEntity> entity(farEntity(drawing.table), AcDb::kForRead);
  EXPECT_EQ(entity->color() == colorOfIndex(200), GetParam().partly);
  entity.close();
  expectInvariants(m_baseline);
}

INSTANTIATE_TEST_SUITE_P(TableGraphics, AfterSomethingElse, ::testing::ValuesIn(kBefores),
                         [](const ::testing::TestParamInfo<Before>& param) { return std::string(param.param.name); });

}  // namespace
