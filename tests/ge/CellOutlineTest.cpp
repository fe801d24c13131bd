// A point against a cell's outline the way cell picking asks the geometry: the closest point of
// a closed 2D polyline (with extension) and the intersections of three rays with it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "db/entity/AcDb2dPolyline.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbRay.h"

namespace {

// -1 inside, 0 on the outline, 1 outside.
int pointInOutline(const AcGePoint3d& point, const AcGePoint3dArray& outline)
{
  AcDb2dPolyline polyline(AcDb::k2dSimplePoly, outline, 0, true, 0, 0);
  AcGePoint3d closest;
  if (polyline.getClosestPointTo(point, closest, true) == Acad::eOk && closest.distanceTo(point) <= 0.01)
    return 0;
  int inside = 0, outside = 0;
  for (double angle : {0.5235987755982987, 2.6179938779914935, 4.712388980384688}) {
    AcDbRay ray;
    ray.setBasePoint(point);
    ray.setUnitDir(AcGeVector3d(std::cos(angle), std::sin(angle), 0));
    AcGePoint3dArray hits;
    if (polyline.intersectWith(&ray, AcDb::kOnBothOperands, hits) != Acad::eOk) {
      ++outside;
      continue;
    }
    (hits.length() % 2 == 1 ? inside : outside)++;
    for (const AcGePoint3d& hit : hits)
      if (hit.isEqualTo(point))
        return 0;
  }
  return inside > outside ? -1 : 1;
}

AcGePoint3dArray cell(double x0, double y0, double x1, double y1)
{
  // Corners 0, 1, 3, 2 of a cell: top left, top right, bottom right, bottom left.
  AcGePoint3dArray outline;
  outline.append(AcGePoint3d(x0, y0, 0));
  outline.append(AcGePoint3d(x1, y0, 0));
  outline.append(AcGePoint3d(x1, y1, 0));
  outline.append(AcGePoint3d(x0, y1, 0));
  return outline;
}

TEST(CellOutline, CentreBorderCornerAndOutside)
{
  AcGePoint3dArray outline = cell(10, 20, 40, 12);
  struct Case {
    AcGePoint3d point;
    int expected;
  };
  const Case cases[] = {
      {{25, 16, 0}, -1},     {{10.005, 16, 0}, 0}, {{40, 12, 0}, 0},  {{10, 20, 0}, 0},
      {{41, 16, 0}, 1},      {{25, 25, 0}, 1},     {{-5, -5, 0}, 1},  {{39.98, 19.98, 0}, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pointInOutline(c.point, outline), c.expected) << c.point.x << "," << c.point.y;
}

TEST(CellOutline, RaysThroughACornerStillDecideByMajority)
{
  // From (1, 1) the 30 degree ray runs through the top right corner.
  AcGePoint3dArray outline = cell(0, 1 + std::tan(0.5235987755982987), 2, 0);
  EXPECT_EQ(pointInOutline(AcGePoint3d(1, 1, 0), outline), -1);
}

TEST(CurveGeometry, IntersectionsAreCountedOnceAndExtensionsReachFurther)
{
  AcDbLine a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcDbLine b(AcGePoint3d(12, -5, 0), AcGePoint3d(12, 5, 0));
  AcGePoint3dArray hits;
  ASSERT_EQ(a.intersectWith(&b, AcDb::kOnBothOperands, hits), Acad::eOk);
  EXPECT_EQ(hits.length(), 0);
  ASSERT_EQ(a.intersectWith(&b, AcDb::kExtendThis, hits), Acad::eOk);
  ASSERT_EQ(hits.length(), 1);
  EXPECT_TRUE(hits[0].isEqualTo(AcGePoint3d(12, 0, 0)));

  // A ray through a vertex of a polyline meets it once, not once per segment.
  AcGePoint3dArray corner;
  corner.append(AcGePoint3d(0, 0, 0));
  corner.append(AcGePoint3d(5, 5, 0));
  corner.append(AcGePoint3d(10, 0, 0));
  AcDb2dPolyline roof(AcDb::k2dSimplePoly, corner, 0, false);
  AcDbRay up;
  up.setBasePoint(AcGePoint3d(5, -1, 0));
  up.setUnitDir(AcGeVector3d(0, 1, 0));
  AcGePoint3dArray apex;
  ASSERT_EQ(roof.intersectWith(&up, AcDb::kOnBothOperands, apex), Acad::eOk);
  EXPECT_EQ(apex.length(), 1);

  AcGePoint3d closest;
  ASSERT_EQ(a.getClosestPointTo(AcGePoint3d(15, 3, 0), closest, false), Acad::eOk);
  EXPECT_TRUE(closest.isEqualTo(AcGePoint3d(10, 0, 0)));
  ASSERT_EQ(a.getClosestPointTo(AcGePoint3d(15, 3, 0), closest, true), Acad::eOk);
  EXPECT_TRUE(closest.isEqualTo(AcGePoint3d(15, 0, 0)));
}

TEST(CurveGeometry, APointAboveThePlaneIsNotOnTheOutline)
{
  AcGePoint3dArray outline = cell(0, 1, 1, 0);
  EXPECT_EQ(pointInOutline(AcGePoint3d(0, 0.5, 0.5), outline), 1);
  EXPECT_EQ(outline[0].z, 0) << "the outline is not changed";
}

}  // namespace
