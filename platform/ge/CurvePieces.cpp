/*
 * Finds nearest points and intersections on curves held as lists of straight pieces and circular
 * arcs. The single-piece functions look inside the variant and pick the matching formula; the list
 * versions run them over each piece, or each pair of pieces, and combine the results. Straight
 * pieces work in multiples of their direction and arcs in radians, so a distance tolerance is
 * converted before it is compared with either. Candidates come from the unbounded line or full
 * circle first, and are kept only if they fall within the piece's own range.
 */
#include "ge/CurvePieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ge {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Brings an angle into one turn from 0: fmod keeps the sign of its input, so -90 degrees stays
// negative until a turn is added, giving 270.
double normalizeAngle(double a)
{
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

AcGeVector3d yAxisOf(const ArcPiece& arc) { return arc.normal.normal().crossProduct(arc.refVec.normal()); }

// Parameter tolerance for a point tolerance along a direction.
double paramTolerance(const LinearPiece& p, const AcGeTol& tol)
{
  double len = p.direction.length();
  // The parameter counts direction lengths, so a tolerance of 0.001 on a direction 5 long becomes
  // 0.0002. A zero direction gets no slack, which avoids the division.
  return len > 0 ? tol.equalPoint() / len : 0;
}

bool inRange(const LinearPiece& p, double t, const AcGeTol& tol)
{
  double eps = paramTolerance(p, tol);
  return t >= p.tMin - eps && t <= p.tMax + eps;
}

void addUnique(std::vector<AcGePoint3d>& points, const AcGePoint3d& p, const AcGeTol& tol)
{
  for (const AcGePoint3d& q : points)
    if (q.isEqualTo(p, tol))
      return;
  points.push_back(p);
}

void intersectLinear(const LinearPiece& a, const LinearPiece& b, std::vector<AcGePoint3d>& out, const AcGeTol& tol)
{
  const AcGeVector3d& d1 = a.direction;
  const AcGeVector3d& d2 = b.direction;
  if (d1.isZeroLength() || d2.isZeroLength())
    return;
  AcGeVector3d w = a.origin - b.origin;
  double aa = d1.dotProduct(d1), bb = d1.dotProduct(d2), cc = d2.dotProduct(d2);
  double dd = d1.dotProduct(w), ee = d2.dotProduct(w);
  double denom = aa * cc - bb * bb;
  // The denominator equals aa * cc times the squared sine of the angle between the directions, so
  // this relative test means a sine of about 1e-12 whatever the lengths.
  if (denom <= 1e-24 * aa * cc) {
    // Parallel: they meet only when collinear, along their overlap.
    AcGeVector3d u = d1.normal();
    AcGeVector3d off = b.origin - a.origin;
    if ((off - u * off.dotProduct(u)).length() > tol.equalPoint())
      return;
    // Maps b's range into a's parameter. With a from x = 0 to 10 and b from 15 to 5, base is 1.5
    // and k is -1, so b covers 1.5 down to 0.5; swapped and clipped to a, that leaves 0.5 to 1,
    // the points x = 5 and x = 10.
    double base = (b.origin - a.origin).dotProduct(d1) / aa;
    double k = d1.dotProduct(d2) / aa;  // how a's parameter moves per unit of b's
    auto toA = [&](double t) {
      if (std::isinf(t))
        return (t > 0) == (k > 0) ? kUnbounded : -kUnbounded;
      return base + k * t;
    };
    double lo = toA(b.tMin), hi = toA(b.tMax);
    if (lo > hi)
      std::swap(lo, hi);
    double from = std::max(lo, a.tMin), to = std::min(hi, a.tMax);
    double eps = paramTolerance(a, tol);
    // An overlap that runs to infinity adds nothing, not even its finite end, because pointAt
    // needs finite parameters.
    if (from > to + eps || std::isinf(from) || std::isinf(to))
      return;
    addUnique(out, a.pointAt(from), tol);
    addUnique(out, a.pointAt(to), tol);
    return;
  }
  double s = (bb * ee - cc * dd) / denom;
  double t = (aa * ee - bb * dd) / denom;
  AcGePoint3d p1 = a.pointAt(s), p2 = b.pointAt(t);
  // s and t give the nearest points of the two infinite lines. In space these may be apart, so the
  // gap must be checked as well as both ranges.
  if (p1.distanceTo(p2) > tol.equalPoint() || !inRange(a, s, tol) || !inRange(b, t, tol))
    return;
  addUnique(out, p1, tol);
}

void intersectLinearArc(const LinearPiece& l, const ArcPiece& arc, std::vector<AcGePoint3d>& out, const AcGeTol& tol)
{
  AcGeVector3d n = arc.normal.normal();
  double dn = l.direction.dotProduct(n);
  double angTol = arc.radius > 0 ? tol.equalPoint() / arc.radius : 0;
  auto accept = [&](double t) {
    if (!inRange(l, t, tol))
      return;
    AcGePoint3d p = l.pointAt(t);
    // A line crossing the arc's plane can hit it at any distance from the centre, so the radius is
    // tested here for every candidate.
    if (std::fabs(p.distanceTo(arc.center) - arc.radius) > tol.equalPoint() * 10)
      return;
    if (arc.containsAngle(arc.angleOf(p), angTol))
      addUnique(out, p, tol);
  };
  if (std::fabs(dn) > 1e-12 * l.direction.length()) {
    accept((arc.center - l.origin).dotProduct(n) / dn);
    return;
  }
  if (std::fabs((l.origin - arc.center).dotProduct(n)) > tol.equalPoint())
    return;  // parallel to the arc's plane and outside it
  AcGeVector3d w = l.origin - arc.center;
  double a = l.direction.dotProduct(l.direction);
  double b = l.direction.dotProduct(w);
  double c = w.dotProduct(w) - arc.radius * arc.radius;
  double disc = b * b - a * c;
  // disc / a is the squared radius minus the squared distance from centre to line. Near tangency
  // that is about 2 * radius * gap, so this bound treats a gap within the point tolerance as one
  // touching point.
  double tangentTol = 2 * arc.radius * tol.equalPoint() * a;
  if (disc < -tangentTol)
    return;
  if (disc <= tangentTol) {
    accept(-b / a);
    return;
  }
  double root = std::sqrt(disc);
  accept((-b - root) / a);
  accept((-b + root) / a);
}

void intersectArcs(const ArcPiece& a, const ArcPiece& b, std::vector<AcGePoint3d>& out, const AcGeTol& tol)
{
  // Coplanar arcs only; arcs in different planes meet in at most two points that drawings of
  // this kind never need.
  AcGeVector3d n = a.normal.normal();
  if (!n.isParallelTo(b.normal) || std::fabs((b.center - a.center).dotProduct(n)) > tol.equalPoint())
    return;
  AcGeVector3d d = b.center - a.center;
  double dist = d.length();
  if (dist <= tol.equalPoint())
    return;  // concentric: no isolated intersection points
  if (dist > a.radius + b.radius + tol.equalPoint() || dist < std::fabs(a.radius - b.radius) - tol.equalPoint())
    return;
  // Distance from a's centre to the line through both crossings. Radii of 5 with centres 6 apart
  // give along = 3 and h = 4, so the crossings lie 4 to either side of that spot.
  double along = (dist * dist + a.radius * a.radius - b.radius * b.radius) / (2 * dist);
  double h2 = a.radius * a.radius - along * along;
  // Circles that touch only within tolerance can make h2 slightly negative; it becomes zero, and
  // the loop then stops after one point.
  double h = h2 > 0 ? std::sqrt(h2) : 0;
  AcGeVector3d u = d / dist;
  AcGeVector3d v = n.crossProduct(u);
  AcGePoint3d base = a.center + u * along;
  double angTolA = a.radius > 0 ? tol.equalPoint() / a.radius : 0;
  double angTolB = b.radius > 0 ? tol.equalPoint() / b.radius : 0;
  for (double sign : {1.0, -1.0}) {
    AcGePoint3d p = base + v * (sign * h);
    if (a.containsAngle(a.angleOf(p), angTolA) && b.containsAngle(b.angleOf(p), angTolB))
      addUnique(out, p, tol);
    if (h == 0)
      break;
  }
}

}  // namespace

AcGePoint3d ArcPiece::pointAt(double angle) const
{
  AcGeVector3d x = refVec.normal();
  AcGeVector3d y = yAxisOf(*this);
  return center + x * (radius * std::cos(angle)) + y * (radius * std::sin(angle));
}

// Only the direction from the centre counts: distance and any offset along the normal drop out, so
// callers must check those themselves.
double ArcPiece::angleOf(const AcGePoint3d& p) const
{
  AcGeVector3d v = p - center;
  return normalizeAngle(std::atan2(v.dotProduct(yAxisOf(*this)), v.dotProduct(refVec.normal())));
}

bool ArcPiece::containsAngle(double angle, double tolerance) const
{
  double span = endAngle - startAngle;
  // Must come before the span is normalized, since a full turn would wrap to 0 and look like an
  // empty arc.
  if (span >= kTwoPi - 1e-12)
    return true;
  double from = normalizeAngle(startAngle);
  double rel = normalizeAngle(angle - from);
  double spanN = normalizeAngle(span);
  // Measured from the start, an arc from 350 to 380 degrees has span 30, and an angle of 10 lies
  // at 20, so it is inside. The second test admits angles just before the start, which wrap to
  // nearly a full turn.
  return rel <= spanN + tolerance || rel >= kTwoPi - tolerance;
}

ArcPiece ArcPiece::fromBulge(const AcGePoint3d& from, const AcGePoint3d& to, double bulge, const AcGeVector3d& normal)
{
  ArcPiece arc;
  AcGeVector3d n = normal.normal();
  AcGeVector3d chord = to - from;
  double len = chord.length();
  double theta = 4 * std::atan(std::fabs(bulge));  // included angle
  // A chord is 2 * radius * sin(theta / 2), so a bulge of 1 gives a half circle with radius len /
  // 2. The bulge must be nonzero, as the sine is a divisor.
  arc.radius = len / (2 * std::sin(theta / 2));
  AcGePoint3d mid = from + chord * 0.5;
  // The centre lies to the left of the chord for a positive bulge below a half circle.
  AcGeVector3d left = n.crossProduct(chord).normal();
  // Past a half circle the cosine turns negative, which moves the centre to the other side of the
  // chord without a separate case.
  double sagittaOffset = arc.radius * std::cos(theta / 2);
  arc.center = mid + left * (bulge > 0 ? sagittaOffset : -sagittaOffset);
  // Flipping the normal for a negative bulge lets the angles still rise from 0 at the first point
  // to theta at the second.
  arc.normal = bulge > 0 ? n : -n;
  arc.refVec = (from - arc.center).normal();
  arc.startAngle = 0;
  arc.endAngle = theta;
  return arc;
}

AcGePoint3d closestPoint(const CurvePiece& piece, const AcGePoint3d& point)
{
  if (const auto* l = std::get_if<LinearPiece>(&piece)) {
    double dd = l->direction.dotProduct(l->direction);
    if (dd == 0)
      return l->origin;
    double t = (point - l->origin).dotProduct(l->direction) / dd;
    return l->pointAt(std::clamp(t, l->tMin, l->tMax));
  }
  const auto& arc = std::get<ArcPiece>(piece);
  AcGeVector3d n = arc.normal.normal();
  AcGeVector3d v = point - arc.center;
  AcGeVector3d inPlane = v - n * v.dotProduct(n);
  // On the arc's axis every point of the arc is equally far away and no angle is defined, so the
  // start stands for all.
  if (inPlane.isZeroLength())
    return arc.pointAt(arc.startAngle);
  double angle = arc.angleOf(arc.center + inPlane);
  if (arc.containsAngle(angle, 0))
    return arc.pointAt(angle);
  AcGePoint3d s = arc.pointAt(arc.startAngle), e = arc.pointAt(arc.endAngle);
  return s.distanceTo(point) <= e.distanceTo(point) ? s : e;
}

bool closestPoint(const std::vector<CurvePiece>& pieces, const AcGePoint3d& point, AcGePoint3d& closest)
{
  double best = kUnbounded;
  for (const CurvePiece& piece : pieces) {
    AcGePoint3d c = closestPoint(piece, point);
    double d = c.distanceTo(point);
    // The strict comparison keeps the earlier piece on a tie. With no pieces, closest is left
    // untouched.
    if (d < best) {
      best = d;
      closest = c;
    }
  }
  return best != kUnbounded;
}

void intersect(const CurvePiece& a, const CurvePiece& b, std::vector<AcGePoint3d>& points, const AcGeTol& tol)
{
  const auto* la = std::get_if<LinearPiece>(&a);
  const auto* lb = std::get_if<LinearPiece>(&b);
  if (la && lb)
    intersectLinear(*la, *lb, points, tol);
  else if (la)
    intersectLinearArc(*la, std::get<ArcPiece>(b), points, tol);
  else if (lb)
    intersectLinearArc(*lb, std::get<ArcPiece>(a), points, tol);
  else
    intersectArcs(std::get<ArcPiece>(a), std::get<ArcPiece>(b), points, tol);
}

std::vector<AcGePoint3d> intersect(const std::vector<CurvePiece>& a, const std::vector<CurvePiece>& b, const AcGeTol& tol)
{
  std::vector<AcGePoint3d> found;
  std::vector<AcGePoint3d> points;
  for (const CurvePiece& pa : a)
    for (const CurvePiece& pb : b) {
      found.clear();
      intersect(pa, pb, found, tol);
      // Crossings at a vertex shared by neighbouring pieces turn up once for each piece, and are
      // merged here.
      for (const AcGePoint3d& p : found)
        addUnique(points, p, tol);
    }
  return points;
}

}  // namespace ge
