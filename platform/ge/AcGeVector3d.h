/*
 * Provides vector arithmetic by value, on which the point and matrix classes build. Tests for zero
 * length, equality and parallel direction use the vector tolerance, by default the global one.
 * Normalizing a vector too short to have a direction gives the zero vector instead of dividing by
 * its length, and callers have to expect that result.
 */
#pragma once
// A direction and length in space.

#include <cmath>
#include <limits>

#include "ge/AcGeTol.h"

class AcGeMatrix3d;

class AcGeVector3d {
 public:
  static const AcGeVector3d kIdentity;  // the zero vector
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;

  constexpr AcGeVector3d() = default;
  constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  AcGeVector3d& set(double xx, double yy, double zz)
  {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
  // A vector that is of unit length to the last bits stays as it is, so normalizing twice
  // gives what normalizing once gave (a direction read back from a file does not drift).
  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const
  {
    double len = length();
    // Four epsilons are about 9e-16, the rounding left by an earlier division by the length.
    if (std::fabs(len - 1.0) <= 4 * std::numeric_limits<double>::epsilon())
      return *this;
    return len <= tol.equalVector() ? AcGeVector3d() : AcGeVector3d(x / len, y / len, z / len);
  }
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol) { return *this = normal(tol); }
  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const
  {
    // Right-handed: x cross y gives z, and swapping the operands flips the sign.
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const
  {
    // The cross product of unit vectors has the sine of their angle as length, so opposite
    // directions count as parallel. So does a zero vector with whatever it is compared to.
    return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
  }
  // Some vector at right angles to this one.
  AcGeVector3d perpVector() const
  {
    // Near the z axis a cross product with z would almost vanish, so y is used: (0, 0, 1) gives
    // (1, 0, 0), while (1, 0, 0) takes the other way and gives (0, 1, 0). The limit is absolute
    // and suits vectors of unit length; the result is not normalized.
    if (std::fabs(x) < 1.0 / 64 && std::fabs(y) < 1.0 / 64)
      return kYAxis.crossProduct(*this);
    return kZAxis.crossProduct(*this);
  }
  bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const
  {
    return (*this - v).length() <= tol.equalVector();
  }
  AcGeVector3d& transformBy(const AcGeMatrix3d& m);

  AcGeVector3d operator-() const { return {-x, -y, -z}; }
  AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  AcGeVector3d& operator+=(const AcGeVector3d& v) { return *this = *this + v; }
  AcGeVector3d& operator-=(const AcGeVector3d& v) { return *this = *this - v; }
  AcGeVector3d& operator*=(double s) { return *this = *this * s; }
  // Tolerant like isEqualTo, with an absolute limit whatever the lengths of the vectors.
  bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

  double x = 0, y = 0, z = 0;
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }
