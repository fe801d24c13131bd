// The default drawing, symbol tables, block definitions and dictionaries.

#include <memory>

#include "DbTest.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbLayout.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbTextStyleTable.h"

namespace {

using SymbolTableTest = DbTest;

// Checks what a new drawing contains and how its block table, block records and dictionaries
// answer when names are added, looked up, erased and listed. Three helpers carry the tests: one
// lists block names through the table's iterator, one adds an empty block and expects a given
// status, one erases an object and expects a given status. Each opens what it needs and closes it
// on return, so a test must not hold the block table open when it calls the helper that adds a
// block. Between steps the tests pass ids, not open pointers.
std::vector<std::wstring> blockNames(AcDbDatabase& db, bool skipDeleted = true)
{
  std::vector<std::wstring> names;
  AcDbObjectPointer<AcDbBlockTable> table(db.blockTableId(), AcDb::kForRead);
  AcDbBlockTableIterator* raw = nullptr;
  table->newIterator(raw, true, skipDeleted);
  std::unique_ptr<AcDbBlockTableIterator> it(raw);
  // The flag goes to step as well as to newIterator, so that the first record and those after it
  // follow one rule about erased ones.
  for (; !it->done(); it->step(true, skipDeleted)) {
    AcDbBlockTableRecord* record = nullptr;
    // The last argument opens erased records too; without it a listing with skipDeleted false
    // would get no record to name.
    EXPECT_EQ(it->getRecord(record, AcDb::kForRead, true), Acad::eOk);
    names.push_back(record->name());
    record->close();
  }
  return names;
}

AcDbObjectId newBlock(AcDbDatabase& db, const ACHAR* name, Acad::ErrorStatus expected = Acad::eOk)
{
  AcDbObjectPointer<AcDbBlockTable> table(db.blockTableId(), AcDb::kForWrite);
  auto block = std::make_unique<AcDbBlockTableRecord>();
  block->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, block.get()), expected) << name;
  // A successful add hands the block to the database, so it is closed and not deleted; after a
  // refusal the smart pointer still owns the block and deletes it.
  if (expected == Acad::eOk)
    block.release()->close();
  return id;
}

void eraseObject(AcDbObjectId id, Acad::ErrorStatus expected = Acad::eOk)
{
  AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
  EXPECT_EQ(object->erase(), expected);
}

TEST_F(SymbolTableTest, ANewDrawingHasTheDefaultContent)
{
  EXPECT_EQ(blockNames(*db), (std::vector<std::wstring>{L"*Model_Space", L"*Paper_Space"}));
  AcDbObjectPointer<AcDbLayerTable> layers(db->layerTableId(), AcDb::kForRead);
  EXPECT_TRUE(layers->has(L"0"));
  AcDbObjectPointer<AcDbTextStyleTable> styles(db->textStyleTableId(), AcDb::kForRead);
  EXPECT_TRUE(styles->has(L"standard"));

  AcDbDictionary* tableStyles = nullptr;
  ASSERT_EQ(db->getTableStyleDictionary(tableStyles, AcDb::kForRead), Acad::eOk);
  AcDbObjectPointer<AcDbDictionary> dictionary;
  // The dictionary arrives already open; acquire takes it over so that it is closed at the end of
  // the test.
  dictionary.acquire(tableStyles);
  AcDbObject* object = nullptr;
  ASSERT_EQ(dictionary->getAt(L"Standard", object, AcDb::kForRead), Acad::eOk);
  AcDbObjectPointer<AcDbTableStyle> standard;
  standard.acquire(AcDbTableStyle::cast(object));
  EXPECT_EQ(standard->horzCellMargin(), 0.06);
  EXPECT_EQ(standard->vertCellMargin(), 0.06);
  EXPECT_EQ(standard->name(), L"Standard");
  EXPECT_EQ(db->tablestyle(), standard->objectId());

  AcDbObjectPointer<AcDbBlockTableRecord> model(db->modelSpaceId(), AcDb::kForRead);
  EXPECT_TRUE(model->isLayout());
  AcDbObjectPointer<AcDbLayout> layout(model->getLayoutId(), AcDb::kForRead);
  EXPECT_STREQ(layout->getLayoutName(), L"Model");
}

TEST_F(SymbolTableTest, NamesAreUniqueWithoutRegardToCaseAndValid)
{
  newBlock(*db, L"Door");
  newBlock(*db, L"DOOR", Acad::eDuplicateRecordName);
  // The bad names are an empty one, two with a forbidden character inside, one with a leading
  // space and one with a forbidden character at the end.
  for (const ACHAR* bad : {L"", L"a<b", L"semi;colon", L" lead", L"what?"})
    newBlock(*db, bad, Acad::eInvalidInput);
  AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
  AcDbObjectId id;
  EXPECT_EQ(table->getAt(L"door", id), Acad::eOk);
  EXPECT_EQ(table->getAt(L"window", id), Acad::eKeyNotFound);
}

TEST_F(SymbolTableTest, AnonymousBlocksAreNumbered)
{
  // The bare *U asks for a number, so adding it twice is no duplicate; with no anonymous block in
  // the drawing yet, counting starts at 1.
  AcDbObjectId first = newBlock(*db, L"*U");
  AcDbObjectId second = newBlock(*db, L"*U");
  AcDbObjectPointer<AcDbBlockTableRecord> a(first, AcDb::kForRead), b(second, AcDb::kForRead);
  EXPECT_STREQ(a->name(), L"*U1");
  EXPECT_STREQ(b->name(), L"*U2");
  EXPECT_TRUE(a->isAnonymous());
  EXPECT_FALSE(a->isLayout());
}

TEST_F(SymbolTableTest, ErasedRecordsAreSkippedAndTheirNamesFree)
{
  AcDbObjectId old = newBlock(*db, L"Door");
  eraseObject(old);
  EXPECT_EQ(blockNames(*db), (std::vector<std::wstring>{L"*Model_Space", L"*Paper_Space"}));
  // The erased Door is still in the table: two spaces and one erased record make 3.
  EXPECT_EQ(blockNames(*db, false).size(), 3u);
  AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
  AcDbObjectId id;
  EXPECT_EQ(table->getAt(L"Door", id), Acad::eKeyNotFound);
  EXPECT_EQ(table->getAt(L"Door", id, true), Acad::eOk);
  // newBlock opens the table for write, which fails while it is still open here for read.
  table.close();
  AcDbObjectId again = newBlock(*db, L"Door");
  EXPECT_NE(again, old);
}

TEST_F(SymbolTableTest, BlockFlagsForTheListOfNamedBlocks)
{
  struct Case {
    const ACHAR* name;
    std::function<void(AcDbBlockTableRecord&)> set;
    bool listed;
  };
  const Case cases[] = {
      {L"Plain", [](AcDbBlockTableRecord&) {}, true},
      {L"External", [](AcDbBlockTableRecord& b) { b.setPathName(L"/x/ref.dxf"); }, false},
      {L"Overlay",
       [](AcDbBlockTableRecord& b) {
         b.setPathName(L"/x/ref.dxf");
         b.setIsFromOverlayReference(true);
       },
       false},
      {L"Unloaded", [](AcDbBlockTableRecord& b) { b.setIsUnloaded(true); }, false},
  };
  for (const Case& c : cases) {
    AcDbObjectPointer<AcDbBlockTableRecord> block(newBlock(*db, c.name), AcDb::kForWrite);
    c.set(*block.object());
    // A block is listed only when none of the five flags is set, so each case that expects false
    // has to raise at least one.
    bool listed = !block->isAnonymous() && !block->isFromExternalReference() && !block->isFromOverlayReference() &&
                  !block->isLayout() && !block->isUnloaded();
    EXPECT_EQ(listed, c.listed) << block->name();
  }
}

TEST_F(SymbolTableTest, BlockReferencesDirectAndNested)
{
  // Door is shown by two live references of its own, one in model space and one inside House, and
  // once more through the reference to House.
  AcDbObjectId door = addBlock(L"Door", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
  AcDbObjectId house = addBlock(L"House", {new AcDbBlockReference(AcGePoint3d(5, 0, 0), door)});
  AcDbObjectId direct = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), door));
  AcDbObjectId viaHouse = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), house));
  AcDbObjectId erased = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), door));
  eraseObject(erased);

  AcDbObjectPointer<AcDbBlockTableRecord> block(door, AcDb::kForRead);
  AcDbObjectIdArray ids;
  block->getBlockReferenceIds(ids);
  EXPECT_EQ(ids.length(), 2);  // in model space and inside House
  EXPECT_TRUE(ids.contains(direct));
  AcDbObjectIdArray all;
  // False adds the nested ones: the 2 direct references and viaHouse make 3, and the erased one is
  // left out.
  block->getBlockReferenceIds(all, false);
  EXPECT_EQ(all.length(), 3);
  EXPECT_TRUE(all.contains(viaHouse));
  EXPECT_FALSE(all.contains(erased));
}

TEST_F(SymbolTableTest, ABlockStillShownIsNotErased)
{
  AcDbObjectId door = addBlock(L"Door", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
  AcDbObjectId ref = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), door));
  eraseObject(door, Acad::eCannotBeErasedByCaller);
  eraseObject(db->modelSpaceId(), Acad::eCannotBeErasedByCaller);
  eraseObject(ref);
  eraseObject(door);
  AcDbObjectPointer<AcDbBlockTableRecord> block(door, AcDb::kForRead, true);
  EXPECT_TRUE(block->entityIds().front().isErased()) << "a block's entities go with it";
}

TEST_F(SymbolTableTest, BlockIteratorSkipsErasedEntities)
{
  AcDbObjectId block = addBlock(L"B", {new AcDbLine, new AcDbLine, new AcDbLine});
  AcDbObjectId middle;
  {
    AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForRead);
    middle = record->entityIds()[1];
  }
  // A gap in the middle makes the iterator step over an entity, where an erased last one would
  // merely end the walk sooner.
  eraseObject(middle);
  AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForRead);
  AcDbBlockTableRecordIterator* raw = nullptr;
  record->newIterator(raw);
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  int count = 0;
  for (; !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(it->getEntity(entity, AcDb::kForRead), Acad::eOk);
    entity->close();
    ++count;
  }
  EXPECT_EQ(count, 2);
}

TEST_F(SymbolTableTest, DictionariesFindAndIterateByName)
{
  AcDbDictionary* raw = nullptr;
  ASSERT_EQ(db->getTableStyleDictionary(raw, AcDb::kForWrite), Acad::eOk);
  AcDbObjectPointer<AcDbDictionary> styles;
  styles.acquire(raw);
  // zeta goes in before Alpha, so the order of names and the order of adding differ and the two
  // iterators below can be told apart.
  for (const ACHAR* name : {L"zeta", L"Alpha"}) {
    auto* style = new AcDbTableStyle;
    AcDbObjectId id;
    ASSERT_EQ(styles->setAt(name, style, id), Acad::eOk);
    style->close();
  }
  EXPECT_EQ(styles->numEntries(), 3u);
  EXPECT_TRUE(styles->has(L"ALPHA"));
  std::unique_ptr<AcDbDictionaryIterator> it(styles->newIterator());
  std::vector<std::wstring> names;
  for (; !it->done(); it->next())
    names.push_back(it->name());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Alpha", L"Standard", L"zeta"}));
  // Collated order is the order of adding: Standard came with the drawing and is first, where
  // sorting by name puts Alpha first.
  std::unique_ptr<AcDbDictionaryIterator> inOrder(styles->newIterator(AcRx::kDictCollated));
  EXPECT_STREQ(inOrder->name(), L"Standard");
  AcDbObjectId removed;
  EXPECT_EQ(styles->remove(L"zeta", removed), Acad::eOk);
  EXPECT_FALSE(styles->has(removed));
}

}  // namespace
