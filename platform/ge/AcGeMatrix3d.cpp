/*
 * Builds, combines, inverts and applies affine transformations. The upper left 3 x 3 part turns
 * and scales, the last column moves, and the builders leave the bottom row at 0 0 0 1; det,
 * inverse and apply count on that row and do not read it. The constants of the point and vector
 * classes are defined here too, with the transformBy methods, which go through apply.
 */
#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <cmath>

#include "ge/AcGePoint2d.h"

const AcGeVector3d AcGeVector3d::kIdentity{0, 0, 0};
const AcGeVector3d AcGeVector3d::kXAxis{1, 0, 0};
const AcGeVector3d AcGeVector3d::kYAxis{0, 1, 0};
const AcGeVector3d AcGeVector3d::kZAxis{0, 0, 1};
const AcGePoint3d AcGePoint3d::kOrigin{0, 0, 0};
const AcGePoint2d AcGePoint2d::kOrigin{0, 0};
// Unlike the constants above, whose constructors are constexpr, this one may be filled at run
// time, so static objects in other files must not rely on it while being built.
const AcGeMatrix3d AcGeMatrix3d::kIdentity;

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) { return *this = m.apply(*this); }

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) { return *this = m.apply(*this); }

AcGeMatrix3d::AcGeMatrix3d() { setToIdentity(); }

AcGeMatrix3d& AcGeMatrix3d::setToIdentity()
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& offset)
{
  AcGeMatrix3d m;
  m.entry[0][3] = offset.x;
  m.entry[1][3] = offset.y;
  m.entry[2][3] = offset.z;
  return m;
}

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
  AcGeVector3d u = axis.normal();
  AcGeMatrix3d m;
  // An axis without length gives no direction to turn about, so the result is the identity.
  if (u.isZeroLength())
    return m;
  // Rodrigues' formula, which needs the unit axis u. A quarter turn about z has c = 0, s = 1 and t
  // = 1, so the first column is (0, 1, 0): x goes to y.
  double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  m.entry[0][0] = t * u.x * u.x + c;
  m.entry[0][1] = t * u.x * u.y - s * u.z;
  m.entry[0][2] = t * u.x * u.z + s * u.y;
  m.entry[1][0] = t * u.x * u.y + s * u.z;
  m.entry[1][1] = t * u.y * u.y + c;
  m.entry[1][2] = t * u.y * u.z - s * u.x;
  m.entry[2][0] = t * u.x * u.z - s * u.y;
  m.entry[2][1] = t * u.y * u.z + s * u.x;
  m.entry[2][2] = t * u.z * u.z + c;
  // The translation brings the center back to where it was. For that quarter turn about (1, 0, 0),
  // moved is (0, 1, 0) and the translation (1, -1, 0).
  AcGeVector3d moved = m.apply(center.asVector());
  m.entry[0][3] = center.x - moved.x;
  m.entry[1][3] = center.y - moved.y;
  m.entry[2][3] = center.z - moved.z;
  return m;
}

AcGeMatrix3d AcGeMatrix3d::scaling(double factor, const AcGePoint3d& center)
{
  return scaling(factor, factor, factor, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double sx, double sy, double sz, const AcGePoint3d& center)
{
  AcGeMatrix3d m;
  m.entry[0][0] = sx;
  m.entry[1][1] = sy;
  m.entry[2][2] = sz;
  // Keeps the center fixed: with center.x = 10 and sx = 2 the offset is -10, and 2 * 10 - 10 is 10
  // again.
  m.entry[0][3] = center.x * (1 - sx);
  m.entry[1][3] = center.y * (1 - sy);
  m.entry[2][3] = center.z * (1 - sz);
  return m;
}

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis)
{
  setToIdentity();
  const AcGeVector3d* axes[3] = {&xAxis, &yAxis, &zAxis};
  for (int c = 0; c < 3; ++c) {
    entry[0][c] = axes[c]->x;
    entry[1][c] = axes[c]->y;
    entry[2][c] = axes[c]->z;
  }
  entry[0][3] = origin.x;
  entry[1][3] = origin.y;
  entry[2][3] = origin.z;
  return *this;
}

// The right factor acts first: translation by 5 times scaling by 2 takes x = 1 to 7, the other
// order to 12.
AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& o) const
{
  AcGeMatrix3d m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += entry[r][k] * o.entry[k][c];
      m.entry[r][c] = sum;
    }
  return m;
}

double AcGeMatrix3d::det() const
{
  const auto& e = entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

AcGeMatrix3d AcGeMatrix3d::inverse() const
{
  // Affine inverse: invert the 3 x 3 part, then the translation.
  AcGeMatrix3d inv;
  double d = det();
  // A singular matrix gives the identity. The limit is tiny because det grows with the cube of the
  // scale: a uniform scale of 1e-90 still inverts.
  if (std::fabs(d) < 1e-300)
    return inv;
  const auto& e = entry;
  inv.entry[0][0] = (e[1][1] * e[2][2] - e[1][2] * e[2][1]) / d;
  inv.entry[0][1] = (e[0][2] * e[2][1] - e[0][1] * e[2][2]) / d;
  inv.entry[0][2] = (e[0][1] * e[1][2] - e[0][2] * e[1][1]) / d;
  inv.entry[1][0] = (e[1][2] * e[2][0] - e[1][0] * e[2][2]) / d;
  inv.entry[1][1] = (e[0][0] * e[2][2] - e[0][2] * e[2][0]) / d;
  inv.entry[1][2] = (e[0][2] * e[1][0] - e[0][0] * e[1][2]) / d;
  inv.entry[2][0] = (e[1][0] * e[2][1] - e[1][1] * e[2][0]) / d;
  inv.entry[2][1] = (e[0][1] * e[2][0] - e[0][0] * e[2][1]) / d;
  inv.entry[2][2] = (e[0][0] * e[1][1] - e[0][1] * e[1][0]) / d;
  // Needs the 3 x 3 inverse filled in above. For x -> 2x + 6 it turns 6 into 3, and the inverse is
  // x / 2 - 3.
  AcGeVector3d t = inv.apply(AcGeVector3d(e[0][3], e[1][3], e[2][3]));
  inv.entry[0][3] = -t.x;
  inv.entry[1][3] = -t.y;
  inv.entry[2][3] = -t.z;
  return inv;
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const
{
  AcGeVector3d cols[3];
  for (int c = 0; c < 3; ++c)
    cols[c].set(entry[0][c], entry[1][c], entry[2][c]);
  double len = cols[0].length();
  if (len <= tol.equalVector())
    return false;
  // Relative to the size, so large scales are not refused for rounding: at len = 1000 lengths may
  // differ by 1e-6 and dot products reach 1e-3. Mirrored matrices pass as well.
  double relTol = 1e-9 * len;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(cols[i].length() - len) > relTol)
      return false;
    for (int j = i + 1; j < 3; ++j)
      if (std::fabs(cols[i].dotProduct(cols[j])) > relTol * len)
        return false;
  }
  return true;
}

double AcGeMatrix3d::scale() const
{
  double s = 0;
  // Each column is the image of a unit axis, so factors 2, -3 and 1 give 3.
  for (int c = 0; c < 3; ++c)
    s = std::max(s, AcGeVector3d(entry[0][c], entry[1][c], entry[2][c]).length());
  return s;
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& other, const AcGeTol& tol) const
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(entry[r][c] - other.entry[r][c]) > tol.equalVector())
        return false;
  return true;
}

AcGePoint3d AcGeMatrix3d::apply(const AcGePoint3d& p) const
{
  const auto& e = entry;
  return {e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
          e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
          e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]};
}

AcGeVector3d AcGeMatrix3d::apply(const AcGeVector3d& v) const
{
  const auto& e = entry;
  // The last column is left out: a direction does not change when space is moved.
  return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
          e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}
