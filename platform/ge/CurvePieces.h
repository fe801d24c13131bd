#pragma once
// The pieces that curves are made of (straight pieces and circular arcs), with the two queries
// every curve needs: the closest point to a given point and the intersections with another piece.

#include <limits>
#include <variant>
#include <vector>

#include "ge/AcGePoint3d.h"

namespace ge {

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// origin + t * direction for t in [tMin, tMax]: a segment (0..1 with the direction running to the
// end point), a ray (0..infinity) or a line (-infinity..infinity).
struct LinearPiece {
  AcGePoint3d origin;
  AcGeVector3d direction;
  double tMin = 0;
  double tMax = 1;

  static LinearPiece segment(const AcGePoint3d& from, const AcGePoint3d& to) { return {from, to - from, 0, 1}; }
  static LinearPiece ray(const AcGePoint3d& base, const AcGeVector3d& dir) { return {base, dir, 0, kUnbounded}; }
  static LinearPiece line(const AcGePoint3d& base, const AcGeVector3d& dir)
  {
    return {base, dir, -kUnbounded, kUnbounded};
  }
  AcGePoint3d pointAt(double t) const { return origin + direction * t; }
};

// A counter-clockwise arc (seen against the normal) from startAngle to endAngle, angles measured
// from refVec. A full circle runs from 0 to 2 pi.
struct ArcPiece {
  AcGePoint3d center;
  double radius = 0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  AcGeVector3d refVec = AcGeVector3d::kXAxis;
  double startAngle = 0;
  double endAngle = 0;

  AcGePoint3d pointAt(double angle) const;
  // Whether the direction at `angle` lies on the arc (with a small angular tolerance).
  bool containsAngle(double angle, double tolerance) const;
  double angleOf(const AcGePoint3d& p) const;
  // The arc from `from` to `to` that bulges by `bulge` (tan of a quarter of the included angle),
  // in the plane with the given normal; a positive bulge turns counter-clockwise.
  static ArcPiece fromBulge(const AcGePoint3d& from, const AcGePoint3d& to, double bulge,
                            const AcGeVector3d& normal = AcGeVector3d::kZAxis);
};

using CurvePiece = std::variant<LinearPiece, ArcPiece>;

AcGePoint3d closestPoint(const CurvePiece& piece, const AcGePoint3d& point);
// The closest point over all pieces; false when there are none.
bool closestPoint(const std::vector<CurvePiece>& pieces, const AcGePoint3d& point, AcGePoint3d& closest);

// Appends the points where the two pieces meet, within the point tolerance. Overlapping
// collinear pieces give the ends of their overlap.
void intersect(const CurvePiece& a, const CurvePiece& b, std::vector<AcGePoint3d>& points,
               const AcGeTol& tol = AcGeContext::gTol);
// All intersections between two curves, each point once.
std::vector<AcGePoint3d> intersect(const std::vector<CurvePiece>& a, const std::vector<CurvePiece>& b,
                                   const AcGeTol& tol = AcGeContext::gTol);

}  // namespace ge
