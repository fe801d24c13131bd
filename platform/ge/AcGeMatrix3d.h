#pragma once
// An affine transformation of space as a 4 x 4 matrix acting on column vectors.

#include "ge/AcGePoint3d.h"

class AcGeMatrix3d {
 public:
  static const AcGeMatrix3d kIdentity;

  AcGeMatrix3d();

  AcGeMatrix3d& setToIdentity();
  static AcGeMatrix3d translation(const AcGeVector3d& offset);
  // Rotation by `angle` (radians, counter-clockwise seen against the axis) about an axis
  // through `center`.
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                               const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double factor, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double sx, double sy, double sz, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  // Maps the world axes onto the given coordinate system.
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                               const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);

  AcGeMatrix3d operator*(const AcGeMatrix3d& other) const;
  AcGeMatrix3d inverse() const;
  double det() const;
  // True when the matrix keeps right angles and scales all directions alike.
  bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // The largest factor by which the matrix scales a length.
  double scale() const;
  bool isEqualTo(const AcGeMatrix3d& other, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGePoint3d apply(const AcGePoint3d& p) const;
  AcGeVector3d apply(const AcGeVector3d& v) const;

  double operator()(int row, int col) const { return entry[row][col]; }
  double& operator()(int row, int col) { return entry[row][col]; }

  double entry[4][4];
};

inline AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) { return m.apply(p); }
inline AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) { return m.apply(v); }
