/*
 * Represents locations apart from directions, so that the matrix code can move points but not
 * vectors. Differences of points are vectors, and distance and equality are worked out from them.
 */
#pragma once
// A location in space.

#include "ge/AcGeVector3d.h"

// A declaration is enough here, and AcGeMatrix3d.h itself includes this header, so transformBy is
// defined in the matrix source.
class AcGeMatrix3d;

class AcGePoint3d {
 public:
  static const AcGePoint3d kOrigin;

  constexpr AcGePoint3d() = default;
  constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  AcGePoint3d& set(double xx, double yy, double zz)
  {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const
  {
    return distanceTo(p) <= tol.equalPoint();
  }
  AcGeVector3d asVector() const { return {x, y, z}; }
  AcGePoint3d& transformBy(const AcGeMatrix3d& m);

  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGePoint3d& operator+=(const AcGeVector3d& v) { return *this = *this + v; }
  AcGePoint3d& operator-=(const AcGeVector3d& v) { return *this = *this - v; }
  // Uses the current global tolerance, so nearby points count as equal; do not pair it with exact
  // hashing or ordering.
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
  // Returns a copy, and an index other than 0 or 1 gives z.
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

  double x = 0, y = 0, z = 0;
};
