// Deciding whether a point lies in a cell: the closest point of the cell's outline and three
// ray intersections, as cell picking asks them.

#include <benchmark/benchmark.h>

#include <cmath>

#include "db/entity/AcDb2dPolyline.h"
#include "db/entity/AcDbRay.h"

namespace {

// A cell 30 wide and 8 high. Only the four corners are listed; the closed flag given to the
// polyline supplies the last edge, from (10,12) back to (10,20).
AcGePoint3dArray cellOutline()
{
  AcGePoint3dArray outline;
  outline.append(AcGePoint3d(10, 20, 0));
  outline.append(AcGePoint3d(40, 20, 0));
  outline.append(AcGePoint3d(40, 12, 0));
  outline.append(AcGePoint3d(10, 12, 0));
  return outline;
}

void BM_ClosestPointOnCellOutline(benchmark::State& state)
{
  AcDb2dPolyline outline(AcDb::k2dSimplePoly, cellOutline(), 0, true);
  // The centre of the cell: 4 from the top and bottom edges, 15 from the sides.
  AcGePoint3d point(25, 16, 0), closest;
  for (auto _ : state) {
    outline.getClosestPointTo(point, closest, true);
    benchmark::DoNotOptimize(closest);
  }
}
BENCHMARK(BM_ClosestPointOnCellOutline);

void BM_ThreeRaysAgainstCellOutline(benchmark::State& state)
{
  AcDb2dPolyline outline(AcDb::k2dSimplePoly, cellOutline(), 0, true);
  AcGePoint3d point(25, 16, 0);
  AcDbRay rays[3];
  // 30, 150 and 270 degrees in radians. From the centre they leave through the top edge near x =
  // 31.9 and x = 18.1, and through the bottom edge at x = 25, so each ray crosses the outline
  // once.
  double angles[3] = {0.5235987755982987, 2.6179938779914935, 4.712388980384688};
  for (int i = 0; i < 3; ++i) {
    rays[i].setBasePoint(point);
    rays[i].setUnitDir(AcGeVector3d(std::cos(angles[i]), std::sin(angles[i]), 0));
  }
  for (auto _ : state) {
    int hits = 0;
    for (const AcDbRay& ray : rays) {
      AcGePoint3dArray points;
      outline.intersectWith(&ray, AcDb::kOnBothOperands, points);
      hits += points.length();
    }
    // Using the count keeps the compiler from dropping the intersections as dead work.
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_ThreeRaysAgainstCellOutline);

}  // namespace
