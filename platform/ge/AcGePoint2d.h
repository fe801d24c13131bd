/*
 * Gives plane geometry its two value types: subtracting points yields a vector, and adding a
 * vector to a point yields a point. Points compare by distance within a tolerance, vectors have no
 * comparison here.
 */
#pragma once
// A location and a direction in the plane.

#include <cmath>

#include "ge/AcGeTol.h"

class AcGeVector2d {
 public:
  constexpr AcGeVector2d() = default;
  constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}
  double length() const { return std::hypot(x, y); }
  double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
  AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
  double x = 0, y = 0;
};

class AcGePoint2d {
 public:
  static const AcGePoint2d kOrigin;
  constexpr AcGePoint2d() = default;
  constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}
  // hypot does not overflow or underflow in the squares on the way.
  double distanceTo(const AcGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }
  bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const
  {
    return distanceTo(p) <= tol.equalPoint();
  }
  AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  // Equality within a tolerance does not carry over: with x at 0, 0.8e-10 and 1.6e-10, neighbours
  // are equal but the ends are not.
  bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
  double x = 0, y = 0;
};
