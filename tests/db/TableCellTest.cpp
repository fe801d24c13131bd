// The table's cells: format with style fallbacks, shared grid lines, content and blocks.

#include "DbTest.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/symtab/AcDbTextStyleTable.h"

namespace {

// Checks how a table's cells resolve and store their format, share grid lines with their
// neighbours, and hold either text or a block. The fixture makes a 3 x 3 table for each test and
// keeps only its id; changeTable then opens it for writing and readTable for reading. Most changes
// are read back in a separate open, so the checks see what the table stored. A property not set on
// a cell comes from the table style by the kind of its row. Edges are named by bits: 1 top, 2
// right, 4 bottom, 8 left.
AcCmColor color(int index)
{
  AcCmColor c;
  c.setColorIndex(static_cast<std::uint16_t>(index));
  return c;
}

class TableCellTest : public DbTest {
 protected:
  void SetUp() override
  {
    DbTest::SetUp();
    table = addTable(3, 3);
  }
  AcDbObjectId table;
};

TEST_F(TableCellTest, UnsetPropertiesComeFromTheStyleByRowKind)
{
  readTable(table, [](const AcDbTable& t) {
    // Three rows are enough to show the three kinds, each of which has its own defaults in the
    // style: text is 0.25 high in the title and 0.18 in data rows.
    EXPECT_EQ(t.rowType(0), AcDb::kTitleRow);
    EXPECT_EQ(t.rowType(1), AcDb::kHeaderRow);
    EXPECT_EQ(t.rowType(2), AcDb::kDataRow);
    EXPECT_EQ(t.GetCellTextHeight(0, 0), 0.25);
    EXPECT_EQ(t.GetCellTextHeight(2, 0), 0.18);
    EXPECT_EQ(t.GetCellAlignment(2, 0), 1);
    EXPECT_TRUE(t.GetFillCleared(2, 2));
    EXPECT_TRUE(t.GetCellTextColor(2, 2).isByBlock());
    // Visibility counts backwards: 0 is a shown edge, 1 a hidden one.
    EXPECT_EQ(t.GetEdgeVisibility(1, 1, 8), 0);
    EXPECT_EQ(t.GetEdgeLineWeight(1, 1, 2), AcDb::kLnWtByBlock);
    EXPECT_EQ(t.GetCellOverrides(1, 1), 0u);
    EXPECT_EQ(t.GetHorizontalMargin(), 0.06);
  });
}

TEST_F(TableCellTest, FormatPutsReadBackAndSetOverrideBits)
{
  changeTable(table, [](AcDbTable& t) {
    EXPECT_EQ(t.PutCellAlignment(1, 2, 9), Acad::eOk);
    EXPECT_EQ(t.PutFillCleared(1, 2, false), Acad::eOk);
    EXPECT_EQ(t.PutCellFillColor(1, 2, color(3)), Acad::eOk);
    EXPECT_EQ(t.PutCellTextColor(1, 2, color(256)), Acad::eOk);
    EXPECT_EQ(t.PutCellTextHeight(1, 2, 0.5), Acad::eOk);
  });
  readTable(table, [](const AcDbTable& t) {
    EXPECT_EQ(t.GetCellAlignment(1, 2), 9);
    EXPECT_FALSE(t.GetFillCleared(1, 2));
    EXPECT_EQ(t.GetCellFillColor(1, 2).colorIndex(), 3);
    EXPECT_TRUE(t.GetCellTextColor(1, 2).isByLayer());
    EXPECT_EQ(t.GetCellTextHeight(1, 2), 0.5);
    // Five puts leave five bits, 0x2F together. Comparing the whole value, not a mask, also shows
    // that no put sets a bit beyond these.
    EXPECT_EQ(t.GetCellOverrides(1, 2), 0x1u | 0x2u | 0x4u | 0x8u | 0x20u);
    EXPECT_EQ(t.GetCellAlignment(1, 1), 2) << "the neighbour keeps the style's alignment";
  });
}

TEST_F(TableCellTest, AnotherStyleChangesOnlyWhatTheTableDoesNotSet)
{
  AcDbObjectId wide;
  {
    AcDbDictionary* raw = nullptr;
    ASSERT_EQ(db->getTableStyleDictionary(raw, AcDb::kForWrite), Acad::eOk);
    AcDbObjectPointer<AcDbDictionary> styles;
    styles.acquire(raw);
    auto* style = new AcDbTableStyle;
    style->setHorzCellMargin(0.5);
    style->setAlignment(5);
    ASSERT_EQ(styles->setAt(L"Wide", style, wide), Acad::eOk);
    style->close();
  }
  changeTable(table, [&](AcDbTable& t) {
    // Set on the cell before the style changes, this alignment has to outlast it, while the
    // neighbour (2,1) follows the style from 1 to 5.
    t.PutCellAlignment(2, 0, 9);
    EXPECT_EQ(t.PutTableStyle(wide), Acad::eOk);
  });
  readTable(table, [](const AcDbTable& t) {
    EXPECT_EQ(t.GetHorizontalMargin(), 0.5);
    EXPECT_EQ(t.GetCellAlignment(2, 1), 5);
    EXPECT_EQ(t.GetCellAlignment(2, 0), 9);
  });
  changeTable(table, [](AcDbTable& t) {
    EXPECT_EQ(t.PutTableStyle(t.objectId()), Acad::eInvalidInput) << "a table is no table style";
  });
}

TEST_F(TableCellTest, NeighboursShareTheirGridLine)
{
  changeTable(table, [](AcDbTable& t) {
    t.PutEdgeColor(1, 1, 2, color(1));     // right of (1,1)
    t.PutEdgeVisibility(1, 1, 4, 1);       // below (1,1)
    t.PutEdgeLineWeight(1, 1, 8, AcDb::kLnWt050);  // left of (1,1)
    t.PutEdgeColor(0, 0, 1, color(5));    // the table's top line
  });
  readTable(table, [](const AcDbTable& t) {
    // The same segments asked from the cell across the line: right of (1,1) is left of (1,2), so
    // edge 2 becomes 8; below it is the top of (2,1), so 4 becomes 1; left of it is the right of
    // (1,0), so 8 becomes 2.
    EXPECT_EQ(t.GetEdgeColor(1, 2, 8).colorIndex(), 1);
    EXPECT_EQ(t.GetEdgeVisibility(2, 1, 1), 1);
    EXPECT_EQ(t.GetEdgeLineWeight(1, 0, 2), AcDb::kLnWt050);
    EXPECT_EQ(t.GetEdgeColor(0, 0, 1).colorIndex(), 5);
    EXPECT_TRUE(t.GetEdgeColor(0, 1, 1).isByBlock()) << "one segment of the line only";
    EXPECT_EQ(t.GetEdgeVisibility(1, 2, 4), 0);
    EXPECT_NE(t.GetCellOverrides(1, 2) & 0x200u, 0u) << "the neighbour's left colour is overridden";
  });
}

TEST_F(TableCellTest, EdgeMasksChangeSeveralEdgesAtOnce)
{
  // 15 is 1 + 2 + 4 + 8, all four edges; the getters below are asked for one edge at a time.
  changeTable(table, [](AcDbTable& t) { EXPECT_EQ(t.PutEdgeVisibility(1, 1, 15, 1), Acad::eOk); });
  readTable(table, [](const AcDbTable& t) {
    for (int edge : {1, 2, 4, 8})
      EXPECT_EQ(t.GetEdgeVisibility(1, 1, edge), 1) << edge;
    EXPECT_EQ(t.GetEdgeVisibility(0, 1, 4), 1);
  });
}

TEST_F(TableCellTest, GenericPropertiesFollowTheDeclaredList)
{
  changeTable(table, [](AcDbTable& t) {
    for (const CellPropertyInfo& info : kCellProperties) {
      EXPECT_FALSE(t.isCellPropertyOverridden(2, 2, info.property)) << info.name;
      // The value put back is the one just read from the style, so an override means that a
      // property was set, not that it differs. Clearing it ends the pass with the cell as it
      // began.
      CellValue value = t.getCellProperty(2, 2, info.property);
      EXPECT_EQ(t.setCellProperty(2, 2, info.property, value), Acad::eOk) << info.name;
      EXPECT_TRUE(t.isCellPropertyOverridden(2, 2, info.property)) << info.name;
      EXPECT_NE(t.GetCellOverrides(2, 2) & info.overrideBit, 0u) << info.name;
      EXPECT_EQ(t.clearCellOverride(2, 2, info.property), Acad::eOk);
      EXPECT_FALSE(t.isCellPropertyOverridden(2, 2, info.property)) << info.name;
    }
  });
}

TEST_F(TableCellTest, TextStylesMustBeTextStylesOfTheDrawing)
{
  AcDbObjectId standard = db->textstyle();
  changeTable(table, [&](AcDbTable& t) {
    EXPECT_EQ(t.PutCellTextStyle(0, 0, standard), Acad::eOk);
    EXPECT_EQ(t.PutCellTextStyle(0, 1, db->layerTableId()), Acad::eInvalidInput);
    // These are real text styles, but of another database: the right class alone does not make an
    // id acceptable.
    AcDbDatabase other;
    EXPECT_EQ(t.PutCellTextStyle(0, 1, other.textstyle()), Acad::eInvalidInput);
  });
}

TEST_F(TableCellTest, BlockCellsKeepScaleRotationFitAndAttributes)
{
  std::vector<AcDbObjectId> defs;
  AcDbObjectId block = addAttributedBlock(L"Valve", &defs);
  changeTable(table, [&](AcDbTable& t) {
    EXPECT_EQ(t.PutCellBlock(2, 1, block, false), Acad::eOk);
    // The three definitions differ: the first is given a text, the second is left at its default,
    // the third is constant and refuses one.
    EXPECT_EQ(t.PutCellBlockAttributeText(2, 1, defs[0], L"A-12"), Acad::eOk);
    EXPECT_EQ(t.PutCellBlockAttributeText(2, 1, defs[2], L"x"), Acad::eInvalidInput) << "constant";
    EXPECT_EQ(t.PutCellBlockAttributeText(2, 1, block, L"x"), Acad::eInvalidInput);
    EXPECT_EQ(t.PutCellBlockRotation(2, 1, 1.5), Acad::eOk);
    EXPECT_EQ(t.PutCellBlockScale(2, 1, 2.5), Acad::eOk);
    EXPECT_EQ(t.PutCellBlockAutoFit(2, 1, true), Acad::eOk);
    EXPECT_EQ(t.PutCellBlockScale(2, 2, 2.0), Acad::eInvalidInput) << "a text cell has no block";
  });
  readTable(table, [&](const AcDbTable& t) {
    EXPECT_EQ(t.GetCellKind(2, 1), AcDb::kBlockCell);
    EXPECT_EQ(t.GetCellBlock(2, 1), block);
    EXPECT_EQ(t.GetCellBlockScale(2, 1), 2.5);
    EXPECT_EQ(t.GetCellBlockRotation(2, 1), 1.5);
    EXPECT_TRUE(t.GetCellBlockAutoFit(2, 1));
    std::wstring text;
    ASSERT_EQ(t.GetCellBlockAttributeText(2, 1, defs[0], text), Acad::eOk);
    EXPECT_EQ(text, L"A-12");
    ASSERT_EQ(t.GetCellBlockAttributeText(2, 1, defs[1], text), Acad::eOk);
    EXPECT_EQ(text, L"two") << "an attribute not set shows its default";
  });
  changeTable(table, [&](AcDbTable& t) {
    // Putting the same block again keeps the attribute text but takes auto-fit from the last
    // argument, so the true set above is lost.
    EXPECT_EQ(t.PutCellBlock(2, 1, block, false), Acad::eOk);
    EXPECT_EQ(t.GetCellBlockAttributes(2, 1).size(), 1u) << "the same block keeps its attribute texts";
    EXPECT_FALSE(t.GetCellBlockAutoFit(2, 1));
    EXPECT_EQ(t.PutCellText(2, 1, L"plain"), Acad::eOk);
    EXPECT_EQ(t.GetCellKind(2, 1), AcDb::kTextCell);
    EXPECT_TRUE(t.GetCellBlock(2, 1).isNull());
  });
}

TEST_F(TableCellTest, OnlyNamedBlocksOfTheDrawingGoIntoCells)
{
  AcDbDatabase other;
  AcDbObjectId foreign;
  {
    AcDbObjectPointer<AcDbBlockTable> blocks(other.blockTableId(), AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"Foreign");
    blocks->add(foreign, block);
    block->close();
  }
  changeTable(table, [&](AcDbTable& t) {
    // In turn: no object, a layout, the table's own graphics block, a block of another drawing,
    // and an object that is no block.
    for (AcDbObjectId bad : {AcDbObjectId::kNull, db->modelSpaceId(), t.blockTableRecord(), foreign,
                             db->layerTableId()})
      EXPECT_EQ(t.PutCellBlock(0, 0, bad, false), Acad::eInvalidInput);
  });
}

TEST_F(TableCellTest, ChangesNeedTheTableOpenForWrite)
{
  readTable(table, [](const AcDbTable& t) {
    // The cast gets a change past the compiler, so that the table's own check at run time is what
    // refuses it.
    auto& writable = const_cast<AcDbTable&>(t);
    EXPECT_EQ(writable.PutCellAlignment(0, 0, 5), Acad::eNotOpenForWrite);
    EXPECT_EQ(writable.JoinRange(0, 1, 0, 1), Acad::eNotOpenForWrite);
    // A refused change leaves nothing behind: the title keeps alignment 2 and no range is merged.
    EXPECT_EQ(t.GetCellAlignment(0, 0), 2);
    EXPECT_TRUE(t.mergedRanges().empty());
  });
}

}  // namespace
