#include "table/CellPick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "db/entity/AcDb2dPolyline.h"
#include "db/entity/AcDbRay.h"

namespace {

// Three rays from the point decide by majority; directions in degrees 30, 150 and 270.
constexpr double kRayAngles[] = {0.5235987755982987, 2.6179938779914935, 4.712388980384688};

// A cell's border, walked from its corners as the table gives them (top left, top right,
// bottom left, bottom right).
void outlineOf(const CellPlace& cell, AcGePoint3dArray& outline)
{
  outline.setLogicalLength(0);
  for (int corner : {0, 1, 3, 2})
    outline.append(cell.corners[static_cast<std::size_t>(corner)]);
}

// Whether the point lies farther than the tolerance outside the box around the corners: no such
// point is inside. (The rays alone count one inside where two of them just graze corners.)
bool clearlyOutside(const AcGePoint3d& point, const std::array<AcGePoint3d, 4>& corners)
{
  double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const AcGePoint3d& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return point.x < minX - kOutlineTolerance || point.x > maxX + kOutlineTolerance ||
         point.y < minY - kOutlineTolerance || point.y > maxY + kOutlineTolerance;
}

}  // namespace

int PointInOutline(AcGePoint3d point, AcGePoint3dArray& outline)
{
  std::vector<double> heights;
  heights.reserve(static_cast<std::size_t>(outline.length()));
  for (int i = 0; i < outline.length(); ++i) {
    heights.push_back(outline[i].z);
    outline[i].z = 0;
  }
  AcDb2dPolyline polyline(AcDb::k2dSimplePoly, outline, 0, true, 0, 0);
  for (int i = 0; i < outline.length(); ++i)
    outline[i].z = heights[static_cast<std::size_t>(i)];

  AcGePoint3d closest;
  if (polyline.getClosestPointTo(point, closest, true) == Acad::eOk && point.distanceTo(closest) <= kOutlineTolerance)
    return 0;

  int insideVotes = 0, outsideVotes = 0;
  for (double angle : kRayAngles) {
    AcDbRay ray;
    ray.setBasePoint(point);
    ray.setUnitDir(AcGeVector3d(std::cos(angle), std::sin(angle), 0));
    AcGePoint3dArray hits;
    if (polyline.intersectWith(&ray, AcDb::kOnBothOperands, hits) != Acad::eOk) {
      ++outsideVotes;
      continue;
    }
    ++(hits.length() % 2 == 1 ? insideVotes : outsideVotes);
    for (int i = 0; i < hits.length(); ++i)
      if (hits[i].isEqualTo(point))
        return 0;
  }
  return insideVotes > outsideVotes ? -1 : 1;
}

const CellPlace* FindCellAtPoint(const AcGePoint3d& point, const CellPlaceList& cells)
{
  AcGePoint3dArray outline(4, 0);
  for (const CellPlace& cell : cells) {
    if (clearlyOutside(point, cell.corners))
      continue;
    outlineOf(cell, outline);
    if (PointInOutline(point, outline) == -1)
      return &cell;
  }
  return nullptr;
}
