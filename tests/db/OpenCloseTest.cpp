// Opening and closing objects, erasing, ids and handles, entity names.

#include "DbTest.h"
#include "db/DatabaseTestApi.h"
#include "db/dbopen.h"
#include "db/entity/AcDbCircle.h"

namespace {

class OpenCloseTest : public DbTest {
 protected:
  // The line comes back closed, so a test starts with no open objects, and its end point x of 1
  // serves as the known old value.
  AcDbObjectId line() { return append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))); }
};

// The second open is tried while the first is still held; `expected` is the result of the second.
struct OpenCase {
  AcDb::OpenMode first;
  AcDb::OpenMode second;
  Acad::ErrorStatus expected;
};

TEST_F(OpenCloseTest, OneWriterOrManyReaders)
{
  const OpenCase cases[] = {
      {AcDb::kForRead, AcDb::kForRead, Acad::eOk},
      {AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
      {AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
      {AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
  };
  AcDbObjectId id = line();
  for (const OpenCase& c : cases) {
    AcDbObject* a = nullptr;
    AcDbObject* b = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(a, id, c.first), Acad::eOk);
    EXPECT_EQ(acdbOpenAcDbObject(b, id, c.second), c.expected) << c.first << " then " << c.second;
    // A refused open must not be counted: two objects are open after read and read, one in the
    // other cases.
    EXPECT_EQ(acdbOpenObjectCount(), c.expected == Acad::eOk ? 2 : 1);
    if (b != nullptr)
      b->close();
    a->close();
    EXPECT_EQ(acdbOpenObjectCount(), 0);
  }
}

TEST_F(OpenCloseTest, OpenRefusals)
{
  AcDbObjectId id = line();
  AcDbObject* object = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(object, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
  // The class argument limits what may be opened. A line is not a circle, so the open fails and
  // leaves the pointer null.
  EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead, AcDbCircle::desc()), Acad::eNotThatKindOfClass);
  EXPECT_EQ(object, nullptr);
  AcDbTable* table = nullptr;
  EXPECT_EQ(acdbOpenObject(table, id, AcDb::kForWrite), Acad::eNotThatKindOfClass);
  AcDbEntity* entity = nullptr;
  // A layer table is a database object but not an entity, so the entity call refuses it.
  EXPECT_EQ(acdbOpenAcDbEntity(entity, db->layerTableId(), AcDb::kForRead), Acad::eNotThatKindOfClass);
  EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(OpenCloseTest, ErasedObjectsOpenOnlyWhenAskedFor)
{
  AcDbObjectId id = line();
  {
    AcDbObjectPointer<AcDbLine> l(id, AcDb::kForRead);
    // A read open is not enough to erase. The guard's scope ends before the next one opens for
    // write, which a remaining reader would block.
    EXPECT_EQ(l->erase(), Acad::eNotOpenForWrite);
  }
  {
    AcDbObjectPointer<AcDbLine> l(id, AcDb::kForWrite);
    EXPECT_EQ(l->erase(), Acad::eOk);
    EXPECT_EQ(l->erase(), Acad::eWasErased);
  }
  EXPECT_TRUE(id.isErased());
  AcDbObject* object = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eWasErased);
  ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite, true), Acad::eOk);
  // erase(false) brings the object back. It needs the erased object open for write, hence the
  // extra true in the open above.
  EXPECT_EQ(object->erase(false), Acad::eOk);
  object->close();
  EXPECT_FALSE(id.isErased());
}

TEST_F(OpenCloseTest, GuardClosesAndHandsOver)
{
  AcDbObjectId id = line();
  {
    AcDbObjectPointer<AcDbLine> l(id, AcDb::kForWrite);
    EXPECT_EQ(l.openStatus(), Acad::eOk);
    EXPECT_EQ(acdbOpenObjectCount(), 1);
    AcDbObjectPointer<AcDbLine> moved = std::move(l);
    // Moving empties the first guard and leaves the count at 1, so the object is closed once and
    // not twice.
    EXPECT_FALSE(l);
    EXPECT_EQ(acdbOpenObjectCount(), 1);
  }
  EXPECT_EQ(acdbOpenObjectCount(), 0);
  AcDbObjectPointer<AcDbLine> reader(id, AcDb::kForRead);
  // release gives up the object without closing it, so the test must close it. The upgrade to
  // write works because this is the sole reader.
  AcDbLine* kept = reader.release();
  EXPECT_EQ(acdbOpenObjectCount(), 1);
  EXPECT_EQ(kept->upgradeOpen(), Acad::eOk);
  EXPECT_TRUE(kept->isWriteEnabled());
  kept->close();
  // The database still holds the closed object, so the pointer can be used; a second close is
  // reported as an error.
  EXPECT_EQ(kept->close(), Acad::eNotOpenForRead);
}

TEST_F(OpenCloseTest, ChangesNeedAWriteOpen)
{
  AcDbObjectId id = line();
  AcDbObjectPointer<AcDbLine> l(id, AcDb::kForRead);
  EXPECT_EQ(l->setEndPoint(AcGePoint3d(5, 5, 0)), Acad::eNotOpenForWrite);
  // The refused change leaves the line as it was made, ending at x = 1.
  EXPECT_EQ(l->endPoint().x, 1);
}

TEST_F(OpenCloseTest, NewObjectsBelongToTheirCreatorUntilAppended)
{
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  EXPECT_TRUE(line.isWriteEnabled());
  // With no database behind it, close succeeds but has no effect: the line can still be changed
  // afterwards.
  EXPECT_EQ(line.close(), Acad::eOk);
  EXPECT_EQ(line.setStartPoint(AcGePoint3d(2, 2, 0)), Acad::eOk);
  EXPECT_TRUE(line.objectId().isNull());
  EXPECT_EQ(line.database(), nullptr);
}

TEST_F(OpenCloseTest, HandlesAreUniqueAndFindTheirObjects)
{
  AcDbObjectId a = line(), b = line();
  EXPECT_NE(a.handle(), b.handle());
  AcDbObjectId found;
  ASSERT_EQ(db->getAcDbObjectId(found, false, b.handle()), Acad::eOk);
  EXPECT_EQ(found, b);
  // With false as the second argument an unknown handle is an error; the next test passes true to
  // get an id for it ahead of its object.
  EXPECT_EQ(db->getAcDbObjectId(found, false, AcDbHandle(0xFFFFFF)), Acad::eUnknownHandle);
  EXPECT_EQ(AcDbHandle(L"2F").value(), 0x2Fu);
  EXPECT_EQ(AcDbHandle(0x2F).toString(), L"2F");
  EXPECT_TRUE(AcDbHandle(L"xyz").isNull());
}

TEST_F(OpenCloseTest, AHandleReadAheadGetsItsObjectLater)
{
  AcDbDatabase empty(false);
  AcDbObjectId ahead;
  ASSERT_EQ(empty.getAcDbObjectId(ahead, true, AcDbHandle(0x40)), Acad::eOk);
  EXPECT_FALSE(ahead.isValid());
  AcDbObjectId id;
  auto* circle = new AcDbCircle;
  ASSERT_EQ(empty.addAcDbObject(id, circle, AcDbHandle(0x40)), Acad::eOk);
  circle->close();
  EXPECT_EQ(id, ahead);
  EXPECT_TRUE(ahead.isValid());
  // The handle is taken, so the object is refused and stays with the caller, which the unique_ptr
  // then frees.
  auto another = std::make_unique<AcDbCircle>();
  EXPECT_EQ(empty.addAcDbObject(id, another.get(), AcDbHandle(0x40)), Acad::eHandleInUse);
  // The next handle to give out has moved past the one set by hand, so the two cannot collide.
  EXPECT_GT(empty.handseed().value(), 0x40u);
}

TEST_F(OpenCloseTest, EntityNamesRoundTripAndStaleNamesAreRefused)
{
  AcDbObjectId id = line();
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  AcDbObjectId back;
  ASSERT_EQ(acdbGetObjectId(back, name), Acad::eOk);
  EXPECT_EQ(back, id);

  ads_name madeUp = {12345, 678};
  EXPECT_EQ(acdbGetObjectId(back, madeUp), Acad::eInvalidAdsName);
  // Declared outside the block so that the name outlives its database; it was valid when it was
  // made and must be refused afterwards.
  ads_name stale;
  {
    AcDbDatabase side;
    AcDbObjectId other = append(side, new AcDbLine);
    acdbGetAdsName(stale, other);
  }
  EXPECT_EQ(acdbGetObjectId(back, stale), Acad::eInvalidAdsName);
}

TEST_F(OpenCloseTest, DeletingADatabaseForgetsWhatWasOpen)
{
  auto side = std::make_unique<AcDbDatabase>();
  AcDbObjectId id = append(*side, new AcDbLine);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(acdbOpenObjectCount(), 1);
  // The object is still open here. It goes with its database, so `object` must not be used or
  // closed after this; the count has to drop by itself.
  side.reset();
  EXPECT_EQ(acdbOpenObjectCount(), 0);
}

}  // namespace
