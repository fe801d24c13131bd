// wblock, insert and explode: tables and what they depend on travel between databases.

#include <memory>

#include "DbTest.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbTextStyleTable.h"
#include "host/TableInfo.h"

namespace {

// Sends tables through a second database and brings them back. The helpers hand out ids, not open
// objects, and close what they open, because DbTest::TearDown fails a test that leaves the count
// of open objects changed. A failed check inside a helper is reported but does not stop it, so
// callers test the database from writeOut before using it.
class CopyTest : public DbTest {
 protected:
  // A formatted table with a merge, a block cell with attributes, its own text style, layer
  // and table style.
  AcDbObjectId richTable(const AcGePoint3d& position)
  {
    std::vector<AcDbObjectId> defs;
    AcDbObjectId block = addAttributedBlock(L"Valve", &defs);
    AcDbObjectId style = addRecord<AcDbTextStyleTable, AcDbTextStyleTableRecord>(L"Narrow");
    AcDbObjectId layer = addRecord<AcDbLayerTable, AcDbLayerTableRecord>(L"Tables");
    AcDbObjectId tableStyle = addTableStyle(L"Report");
    AcDbObjectId id = addTable(4, 3, 1.5, 12, position);
    AcCmColor green;
    green.setColorIndex(3);
    // The styles, layer and block are made first, so the table is open just while their ids are
    // stored in it. The settings are spread over cells: text style on (1, 1), block on (2, 1),
    // coloured edge on (3, 2), the last cell of this 4 by 3 table.
    changeTable(id, [&](AcDbTable& t) {
      t.setLayer(layer);
      t.PutTableStyle(tableStyle);
      t.JoinRange(0, 0, 0, 2);
      t.PutCellText(0, 0, L"Parts");
      t.PutCellTextStyle(1, 1, style);
      t.PutCellBlock(2, 1, block, false);
      t.PutCellBlockScale(2, 1, 0.5);
      // The text is keyed by the id of an attribute definition, not by its tag. That id belongs to
      // this database, so a copy in another one has to be keyed by the copied definition.
      t.PutCellBlockAttributeText(2, 1, defs[0], L"V-1");
      t.PutEdgeColor(3, 2, 4, green);
      t.PutFillCleared(1, 0, false);
      t.PutCellFillColor(1, 0, green);
      t.PutHorizontalMargin(0.2);
    });
    return id;
  }
  // Makes a record in a symbol table: the type of the `table` pointer picks the getSymbolTable
  // overload, and Record must be the class that table holds. After add the database holds the
  // record under the new id, so it is closed here and not deleted.
  template <typename Table, typename Record>
  AcDbObjectId addRecord(const ACHAR* name)
  {
    Table* table = nullptr;
    db->getSymbolTable(table, AcDb::kForWrite);
    auto* record = new Record;
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }
  // Table styles live in a dictionary, so the name is the key given to setAt. The vertical margin
  // comes from this style, while richTable sets the horizontal one on the table itself.
  AcDbObjectId addTableStyle(const ACHAR* name)
  {
    AcDbDictionary* styles = nullptr;
    db->getTableStyleDictionary(styles, AcDb::kForWrite);
    auto* style = new AcDbTableStyle;
    style->setVertCellMargin(0.3);
    AcDbObjectId id;
    EXPECT_EQ(styles->setAt(name, style, id), Acad::eOk);
    style->close();
    styles->close();
    return id;
  }
  // Two tables in one drawing differ in handle and, when placed apart, in position, so these keys
  // and the selection are dropped. If two results are equal, all else that tableInfo reports is
  // equal too.
  nlohmann::json describe(AcDbObjectId id)
  {
    nlohmann::json info;
    readTable(id, [&](const AcDbTable& t) { info = tableInfo(t); });
    info.erase("handle");
    info.erase("position");
    info.erase("selection");
    return info;
  }
  // wblock of one table.
  std::unique_ptr<AcDbDatabase> writeOut(AcDbObjectId table, const AcGePoint3d& base)
  {
    AcDbDatabase* side = nullptr;
    AcDbObjectIdArray ids;
    ids.append(table);
    // `base` becomes the insertion base of the new database: with (40, 30, 0) its insbase().x is
    // 40. The caller owns the database that comes back.
    EXPECT_EQ(db->wblock(side, ids, base), Acad::eOk);
    return std::unique_ptr<AcDbDatabase>(side);
  }
  // Inserts the side database as block `name`, places a reference at `at`, explodes it into
  // model space and removes reference and block again; returns the new table.
  AcDbObjectId placeTemplate(AcDbDatabase* side, const ACHAR* name, const AcGePoint3d& at)
  {
    AcDbObjectId block;
    EXPECT_EQ(db->insert(block, name, side, true), Acad::eOk);
    // The side database's insertion base is the origin of the block, so that point lands on `at`:
    // a table at (40, 30) written out with base (40, 30) ends up at (100, 200) when placed there.
    auto* ref = new AcDbBlockReference(at, block);
    AcDbObjectPointer<AcDbBlockTableRecord> model(db->modelSpaceId(), AcDb::kForWrite);
    EXPECT_EQ(model->appendAcDbEntity(ref), Acad::eOk);
    AcDbVoidPtrArray pieces;
    EXPECT_EQ(ref->explode(pieces), Acad::eOk);
    ref->erase();
    ref->close();
    AcDbObjectId table;
    // The pieces are new entities without a database, so every one is appended, table or not,
    // which hands it over to model space. With several tables the id of the last is returned, and
    // with none a null id.
    for (void* p : pieces) {
      auto* entity = static_cast<AcDbEntity*>(p);
      AcDbObjectId id;
      EXPECT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
      entity->close();
      if (AcDbTable::cast(entity))
        table = id;
    }
    model.close();
    // The definition goes last, after the reference that showed it. With it erased the name is
    // free again, so a template can be placed twice under one name.
    AcDbObjectPointer<AcDbBlockTableRecord> definition(block, AcDb::kForWrite);
    EXPECT_EQ(definition->erase(), Acad::eOk);
    return table;
  }
};

TEST_F(CopyTest, ATableCopiedOutInsertedAndExplodedIsTheSameTable)
{
  AcDbObjectId original = richTable(AcGePoint3d(40, 30, 0));
  std::unique_ptr<AcDbDatabase> owned = writeOut(original, AcGePoint3d(40, 30, 0));
  AcDbDatabase* side = owned.get();
  ASSERT_TRUE(side);
  EXPECT_EQ(side->insbase().x, 40);

  AcDbObjectId copy = placeTemplate(side, L"Parts list", AcGePoint3d(100, 200, 0));
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(describe(copy), describe(original));
  readTable(copy, [](const AcDbTable& t) {
    EXPECT_NEAR(t.position().x, 100, 1e-9);
    EXPECT_NEAR(t.position().y, 200, 1e-9);
    EXPECT_EQ(t.layerName(), L"Tables");
  });
  AcDbObjectPointer<AcDbBlockTable> blocks(db->blockTableId(), AcDb::kForRead);
  EXPECT_FALSE(blocks->has(L"Parts list")) << "the temporary block is gone";
}

TEST_F(CopyTest, AWrittenOutTableBringsItsDependencies)
{
  AcDbObjectId original = richTable(AcGePoint3d(0, 0, 0));
  std::unique_ptr<AcDbDatabase> owned = writeOut(original, AcGePoint3d(0, 0, 0));
  AcDbDatabase* side = owned.get();
  ASSERT_TRUE(side);
  // Nothing but the table was passed to wblock. These four are reached through ids stored in it:
  // the block from cell (2, 1), the text style from (1, 1), the layer and table style from the
  // table itself.
  AcDbObjectPointer<AcDbBlockTable> blocks(side->blockTableId(), AcDb::kForRead);
  EXPECT_TRUE(blocks->has(L"Valve"));
  AcDbObjectPointer<AcDbLayerTable> layers(side->layerTableId(), AcDb::kForRead);
  EXPECT_TRUE(layers->has(L"Tables"));
  AcDbObjectPointer<AcDbTextStyleTable> styles(side->textStyleTableId(), AcDb::kForRead);
  EXPECT_TRUE(styles->has(L"Narrow"));
  AcDbObjectPointer<AcDbDictionary> tableStyles(side->tableStyleDictionaryId(), AcDb::kForRead);
  EXPECT_TRUE(tableStyles->has(L"Report"));

  AcDbObjectPointer<AcDbBlockTableRecord> model(side->modelSpaceId(), AcDb::kForRead);
  ASSERT_EQ(model->entityIds().size(), 1u);
  AcDbObjectPointer<AcDbTable> copy(model->entityIds()[0], AcDb::kForRead);
  ASSERT_TRUE(copy);
  // An id left untranslated would still name the block in the source database, and the lookups by
  // name above would not show it.
  EXPECT_EQ(copy->GetCellBlock(2, 1).database(), side);
  auto attributes = copy->GetCellBlockAttributes(2, 1);
  ASSERT_EQ(attributes.size(), 1u);
  AcDbObjectPointer<AcDbAttributeDefinition> def(attributes[0].first, AcDb::kForRead);
  EXPECT_STREQ(def->tagConst(), L"TAG1");
  EXPECT_NE(copy->blockTableRecord(), AcDbObjectId::kNull) << "the copy has its own graphics";
}

TEST_F(CopyTest, InsertingUnderAnExistingNameRedefinesTheBlock)
{
  AcDbObjectId block = addBlock(L"Template", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
  AcDbObjectId ref = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block));
  AcDbDatabase side;
  auto* table = new AcDbTable;
  table->setSize(2, 2, 1, 1);
  append(side, table);
  side.setInsbase(AcGePoint3d(5, 5, 0));

  AcDbObjectId inserted;
  // The block was made as "Template", so this also shows that names match whatever their case.
  ASSERT_EQ(db->insert(inserted, L"TEMPLATE", &side), Acad::eOk);
  EXPECT_EQ(inserted, block) << "the same definition, now with new content";
  AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForRead);
  EXPECT_NEAR(record->origin().x, 5, 1e-12);
  // Erased entities can still be listed in the block, so the old line has to be skipped before
  // counting. What is left is the one table from the side database.
  int live = 0, tables = 0;
  for (const AcDbObjectId& id : record->entityIds())
    if (!id.isErased()) {
      ++live;
      tables += AcDbObjectPointer<AcDbTable>(id, AcDb::kForRead) ? 1 : 0;
    }
  EXPECT_EQ(live, 1);
  EXPECT_EQ(tables, 1);
  AcDbObjectPointer<AcDbBlockReference> reference(ref, AcDb::kForRead);
  EXPECT_EQ(reference->blockTableRecord(), block);
}

TEST_F(CopyTest, BlocksNestedFarDeeperThanAnyDrawingAreInsertedWhole)
{
  // A chain of 50000 blocks, each showing the next with an attribute: copied one block inside
  // another, it would exhaust the stack.
  AcDbDatabase side;
  std::vector<AcDbObjectId> defs;
  AcDbObjectId inner = ::addAttributedBlock(side, L"C0", &defs);
  const int depth = 50000;
  // C0 already exists, so the loop adds C1 to C49999. Each round fills an attribute from the inner
  // block's definition, then gives the new block a definition of its own for the next round; it is
  // listed first, so front() finds it.
  for (int level = 1; level < depth; ++level) {
    auto* ref = new AcDbBlockReference(AcGePoint3d(), inner);
    auto* attribute = new AcDbAttribute;
    AcDbObjectPointer<AcDbAttributeDefinition> def(defs[0], AcDb::kForRead);
    attribute->setAttributeFromBlock(def.object(), ref->blockTransform());
    ref->appendAttribute(attribute);
    auto* definition = new AcDbAttributeDefinition(AcGePoint3d(), L"", L"TAG1", L"", AcDbObjectId::kNull);
    AcDbObjectId outer = ::addBlock(side, (L"C" + std::to_wstring(level)).c_str(), {definition, ref});
    defs = {AcDbObjectPointer<AcDbBlockTableRecord>(outer, AcDb::kForRead)->entityIds().front()};
    inner = outer;
  }
  appendEntity(side, new AcDbBlockReference(AcGePoint3d(), inner));

  AcDbObjectId inserted;
  ASSERT_EQ(db->insert(inserted, L"CHAIN", &side), Acad::eOk);
  AcDbObjectPointer<AcDbBlockTable> blocks(db->blockTableId(), AcDb::kForRead);
  AcDbObjectId first, last;
  ASSERT_EQ(blocks->getAt(L"C0", first), Acad::eOk);
  ASSERT_EQ(blocks->getAt((L"C" + std::to_wstring(depth - 1)).c_str(), last), Acad::eOk);
  // Each copied block holds its definition first, then the reference whose attribute it names.
  AcDbObjectPointer<AcDbBlockTableRecord> outer(last, AcDb::kForRead);
  ASSERT_EQ(outer->entityIds().size(), 2u);
  AcDbObjectPointer<AcDbAttributeDefinition> definition(outer->entityIds()[0], AcDb::kForRead);
  ASSERT_EQ(definition.openStatus(), Acad::eOk);
  AcDbObjectPointer<AcDbBlockReference> ref(outer->entityIds()[1], AcDb::kForRead);
  ASSERT_EQ(ref.openStatus(), Acad::eOk);
  ASSERT_EQ(ref->attributeIds().size(), 1u);
  AcDbObjectPointer<AcDbBlockTableRecord> shown(ref->blockTableRecord(), AcDb::kForRead);
  EXPECT_EQ(std::wstring(shown->name()), L"C" + std::to_wstring(depth - 2));
}

TEST_F(CopyTest, ADrawingCannotBecomeABlockThatItShows)
{
  AcDbDatabase side;
  AcDbObjectId inner;
  {
    AcDbObjectPointer<AcDbBlockTable> blocks(side.blockTableId(), AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"Loop");
    blocks->add(inner, block);
    block->close();
  }
  // The side drawing now shows its own block Loop. Put in as "loop", the drawing would become the
  // very block it refers to, so the block would contain itself; under the name "Fine" the same
  // drawing is accepted.
  append(side, new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner));
  AcDbObjectId id;
  EXPECT_EQ(db->insert(id, L"loop", &side), Acad::eSelfReference);
  EXPECT_EQ(db->insert(id, L"*Model_Space", &side), Acad::eInvalidInput);
  EXPECT_EQ(db->insert(id, L"Fine", nullptr), Acad::eInvalidInput);
  EXPECT_EQ(db->insert(id, L"Fine", &side), Acad::eOk);
}

TEST_F(CopyTest, PlacingTheSameTemplateTwiceGivesTwoTables)
{
  AcDbObjectId original = richTable(AcGePoint3d(0, 0, 0));
  std::unique_ptr<AcDbDatabase> owned = writeOut(original, AcGePoint3d(0, 0, 0));
  AcDbDatabase* side = owned.get();
  ASSERT_TRUE(side);
  AcDbObjectId first = placeTemplate(side, L"T", AcGePoint3d(0, 100, 0));
  AcDbObjectId second = placeTemplate(side, L"T", AcGePoint3d(0, 200, 0));
  EXPECT_NE(first, second);
  AcDbObjectId a, b;
  readTable(first, [&](const AcDbTable& t) { a = t.blockTableRecord(); });
  readTable(second, [&](const AcDbTable& t) { b = t.blockTableRecord(); });
  EXPECT_NE(a, b) << "each table has its own graphics";
}

TEST_F(CopyTest, WblockOfABlockGivesItsContentAtItsOrigin)
{
  AcDbObjectId block = addBlock(L"Pump", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0))},
                                AcGePoint3d(1, 2, 0));
  AcDbDatabase* side = nullptr;
  ASSERT_EQ(db->wblock(side, block), Acad::eOk);
  std::unique_ptr<AcDbDatabase> owned(side);
  EXPECT_EQ(side->insbase().y, 2);
  AcDbObjectPointer<AcDbBlockTableRecord> model(side->modelSpaceId(), AcDb::kForRead);
  EXPECT_EQ(model->entityIds().size(), 1u);
  AcDbObjectIdArray none;
  // `owned` keeps the first database whatever these calls put in `side`. An empty selection and an
  // id that is not a block are both refused.
  EXPECT_EQ(db->wblock(side, none, AcGePoint3d::kOrigin), Acad::eInvalidInput);
  EXPECT_EQ(db->wblock(side, db->layerTableId()), Acad::eInvalidInput);
}

}  // namespace
