/*
 * Computes boxes and angles for text entities by plain matrix arithmetic, without any fonts.
 */
#include "db/internal/Text.h"

#include <cmath>

namespace dbinternal {

AcDbExtents textBox(const AcGePoint3d& anchor, double width, double height, double fx, double fy, double rotation)
{
  AcGeMatrix3d m = AcGeMatrix3d::rotation(rotation, AcGeVector3d::kZAxis, anchor);
  AcDbExtents box;
  // With fx = 0.5 and width 10, the corners lie at anchor.x - 5 and anchor.x + 5 before rotation.
  for (double u : {0.0, 1.0})
    for (double v : {0.0, 1.0})
      box.addPoint(m * AcGePoint3d(anchor.x + (u - fx) * width, anchor.y + (v - fy) * height, anchor.z));
  return box;
}

double transformedAngle(double angle, const AcGeMatrix3d& xform)
{
  AcGeVector3d x = xform * AcGeVector3d(std::cos(angle), std::sin(angle), 0);
  return std::atan2(x.y, x.x);
}

}  // namespace dbinternal
