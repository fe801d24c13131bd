// Entities: extents, transformations, block references and their attributes.

#include <cmath>
#include <memory>
#include <numbers>

#include "DbTest.h"
#include "db/entity/AcDb2dPolyline.h"
#include "db/entity/AcDbCircle.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbRay.h"
#include "db/entity/AcDbSolid.h"

namespace {

using EntityTest = DbTest;

TEST_F(EntityTest, ExtentsOfEveryKind)
{
  // The entities are not appended to a database, so each case owns its own.
  struct Case {
    const char* what;
    std::unique_ptr<AcDbEntity> entity;
    double x0, y0, x1, y1;
  };
  AcGePoint3dArray square;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 2.0}, {0.0, 2.0}})
    square.append(AcGePoint3d(x, y, 0));
  AcGeDoubleArray bulges;
  bulges.append(0);
  // Bulge 1 on a side of length 2 gives radius 1 around (4, 1), so the arc reaches x = 5, one past
  // the square's corners.
  bulges.append(1);  // a half circle from (4,0) to (4,2), bulging to the right
  // Five characters of height 2, each 0.8 of the height wide, take 5 * 2 * 0.8 = 8, so the box
  // runs from x = 1 to 9 and from y = 1 to 3.
  auto text = std::make_unique<AcDbText>(AcGePoint3d(1, 1, 0), L"ABCDE", AcDbObjectId::kNull, 2.0);
  auto mtext = std::make_unique<AcDbMText>();
  mtext->setLocation(AcGePoint3d(10, 10, 0));
  mtext->setTextHeight(1);
  mtext->setWidth(6);
  // The location is the middle of the box, so width 6 spans 7 to 13. Two lines of height 1 spaced
  // 5/3 apart are 2.667 high, half of it on either side of y = 10.
  mtext->setAttachment(AcDb::kMiddleCenter);
  mtext->setContents(L"one\\Ptwo");
  Case cases[] = {
      {"line", std::make_unique<AcDbLine>(AcGePoint3d(3, 1, 0), AcGePoint3d(-1, 5, 0)), -1, 1, 3, 5},
      {"circle", std::make_unique<AcDbCircle>(AcGePoint3d(2, 2, 0), AcGeVector3d::kZAxis, 1.5), 0.5, 0.5, 3.5, 3.5},
      {"polyline", std::make_unique<AcDb2dPolyline>(AcDb::k2dSimplePoly, square, 0, true, 0, 0, &bulges), 0, 0, 5,
       2},
      {"solid",
       std::make_unique<AcDbSolid>(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, -1, 0),
                                   AcGePoint3d(2, -1, 0)),
       0, -1, 2, 0},
      {"text", std::move(text), 1, 1, 1 + 5 * 2 * 0.8, 3},
      {"mtext", std::move(mtext), 7, 10 - (1 + 5.0 / 3) / 2, 13, 10 + (1 + 5.0 / 3) / 2},
  };
  for (Case& c : cases) {
    AcDbExtents extents;
    ASSERT_EQ(c.entity->getGeomExtents(extents), Acad::eOk) << c.what;
    // expectBox has no idea which case it checks, so the trace adds the name to its failures.
    SCOPED_TRACE(c.what);
    expectBox(extents, c.x0, c.y0, c.x1, c.y1);
  }
  AcDbRay ray;
  AcDbExtents none;
  EXPECT_EQ(ray.getGeomExtents(none), Acad::eInvalidExtents) << "a ray has no end";
}

TEST_F(EntityTest, ABlockReferenceShowsItsBlockMovedScaledAndTurned)
{
  AcDbObjectId block = addBlock(L"Arrow", {new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0))},
                                AcGePoint3d(1, 0, 0));
  AcDbBlockReference ref(AcGePoint3d(10, 10, 0), block);
  ref.setScaleFactors(AcGeScale3d(2));
  ref.setRotation(std::numbers::pi / 2);
  AcDbExtents extents;
  ASSERT_EQ(ref.getGeomExtents(extents), Acad::eOk);
  // Measured from the block's origin (1, 0), the line runs from 0 to 2 along x. Scaled by 2 it is
  // 4 long, turned a quarter it points up, and moved to (10, 10) it ends at (10, 14).
  expectBox(extents, 10, 10, 10, 14);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(ref.explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 1);
  // Exploded pieces are new and in no database, so the caller has to free them.
  std::unique_ptr<AcDbLine> line(static_cast<AcDbLine*>(pieces[0]));
  EXPECT_NEAR(line->endPoint().y, 14, 1e-9);
  EXPECT_EQ(line->database(), nullptr);

  // The right-hand matrix acts first: the rotation takes (10, 10) to (-10, 10) and the translation
  // then gives x = -9. In the other order x would be -10. The two quarter turns add up to pi.
  ASSERT_EQ(ref.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)) *
                            AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis)),
            Acad::eOk);
  EXPECT_NEAR(ref.rotation(), std::numbers::pi, 1e-9);
  EXPECT_NEAR(ref.position().x, -9, 1e-9);
  EXPECT_NEAR(ref.scaleFactors().sx, 2, 1e-9);
}

TEST_F(EntityTest, ABlockThatShowsItselfHasNoExtents)
{
  // Only damaged drawings hold such a block; its extents must not recurse without end.
  AcDbObjectId block = addBlock(L"Loop", {new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0))}, AcGePoint3d());
  // The block now holds a reference to itself beside a line with a plain box. The loop makes the
  // whole answer invalid; it is not enough to return the line's box.
  ASSERT_FALSE(append(new AcDbBlockReference(AcGePoint3d(), block), block).isNull());
  AcDbBlockReference ref(AcGePoint3d(), block);
  AcDbExtents extents;
  EXPECT_EQ(ref.getGeomExtents(extents), Acad::eInvalidExtents);
}

TEST_F(EntityTest, AttributeDefinitionsAnswerAndAttributesFollowTheirReference)
{
  std::vector<AcDbObjectId> defs;
  AcDbObjectId block = addAttributedBlock(L"Tagged", &defs);
  {
    AcDbObjectPointer<AcDbAttributeDefinition> def(defs[0], AcDb::kForRead);
    // These getters return new strings that the caller must delete[], unlike tagConst used further
    // down.
    ACHAR* tag = def->tag();
    ACHAR* prompt = def->prompt();
    ACHAR* text = def->textString();
    EXPECT_STREQ(tag, L"TAG1");
    EXPECT_STREQ(prompt, L"First value");
    EXPECT_STREQ(text, L"one");
    delete[] tag;
    delete[] prompt;
    delete[] text;
    EXPECT_FALSE(def->isConstant());
  }
  auto* ref = new AcDbBlockReference(AcGePoint3d(5, 0, 0), block);
  auto* attribute = new AcDbAttribute;
  {
    AcDbObjectPointer<AcDbAttributeDefinition> def(defs[0], AcDb::kForRead);
    // The reference's transform carries the attribute from block coordinates to where the
    // reference stands, which is why its x is 5 below.
    ASSERT_EQ(attribute->setAttributeFromBlock(def.object(), ref->blockTransform()), Acad::eOk);
  }
  ASSERT_EQ(ref->appendAttribute(attribute), Acad::eOk);
  AcDbObjectId refId = append(ref);
  ASSERT_EQ(ref->attributeIds().size(), 1u);
  AcDbObjectId attributeId = ref->attributeIds()[0];
  {
    AcDbObjectPointer<AcDbAttribute> att(attributeId, AcDb::kForRead);
    EXPECT_STREQ(att->tagConst(), L"TAG1");
    EXPECT_NEAR(att->position().x, 5, 1e-9);
    EXPECT_EQ(att->ownerId(), refId);
  }
  AcDbObjectPointer<AcDbBlockReference> opened(refId, AcDb::kForWrite);
  // Neither call touches the attribute directly: the move and the erase both have to reach it
  // through the reference.
  opened->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 3, 0)));
  opened->erase();
  opened.close();
  EXPECT_TRUE(attributeId.isErased());
  // The attribute was erased with its reference, so it opens only with the last argument true.
  AcDbObjectPointer<AcDbAttribute> att(attributeId, AcDb::kForRead, true);
  EXPECT_NEAR(att->position().y, 3, 1e-9);
}

TEST_F(EntityTest, LayersColoursAndWeightsAreChecked)
{
  AcDbLine line;
  EXPECT_EQ(line.setLayer(L"missing"), Acad::eKeyNotFound);
  EXPECT_EQ(line.setColorIndex(257), Acad::eInvalidInput);
  // 33 is not one of the fixed line weights, so it is refused even though it lies between valid
  // ones.
  EXPECT_EQ(line.setLineWeight(static_cast<AcDb::LineWeight>(33)), Acad::eInvalidInput);
  EXPECT_EQ(line.setLineWeight(AcDb::kLnWt035), Acad::eOk);
  EXPECT_EQ(line.setColorIndex(0), Acad::eOk);
  EXPECT_TRUE(line.color().isByBlock());
  AcDbObjectId id = append(new AcDbLine);
  AcDbObjectPointer<AcDbLine> added(id, AcDb::kForRead);
  EXPECT_EQ(added->layerName(), L"0") << "a new entity takes the current layer";
  EXPECT_TRUE(added->color().isByLayer());
}

TEST_F(EntityTest, ColourIndexTable)
{
  EXPECT_EQ(acedGetRGB(1), 0x0000FFul);  // red, as 0x00BBGGRR
  EXPECT_EQ(acedGetRGB(5), 0xFF0000ul);  // blue
  EXPECT_EQ(acedGetRGB(23), 0x5267A5ul);
  EXPECT_EQ(acedGetRGB(250), 0x333333ul);
  // 256 means by layer and has no colour of its own, so it answers like 7; a negative index gives
  // 0.
  EXPECT_EQ(acedGetRGB(256), acedGetRGB(7));
  EXPECT_EQ(acedGetRGB(-1), 0ul);
  AcCmColor c;
  c.setRGB(250, 5, 5);
  // Not an exact table colour: the result is the nearest index, red.
  EXPECT_EQ(c.colorIndex(), 1);
}

}  // namespace
