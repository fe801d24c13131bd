// Lines, circles, rays, 2D polylines and solids.

#include <cmath>
#include <numbers>

#include "db/entity/AcDb2dPolyline.h"
#include "db/entity/AcDbCircle.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbRay.h"
#include "db/entity/AcDbSolid.h"

// The arguments are the class, its parent and its DXF name. AcDbSolid hangs directly under
// AcDbEntity, so it has no curve pieces and intersectWith answers eNotApplicable for it.
ACRX_DEFINE_MEMBERS_DXF(AcDbLine, AcDbCurve, L"LINE")
ACRX_DEFINE_MEMBERS_DXF(AcDbCircle, AcDbCurve, L"CIRCLE")
ACRX_DEFINE_MEMBERS_DXF(AcDbRay, AcDbCurve, L"RAY")
ACRX_DEFINE_MEMBERS_DXF(AcDb2dPolyline, AcDbCurve, L"POLYLINE")
ACRX_DEFINE_MEMBERS_DXF(AcDbSolid, AcDbEntity, L"SOLID")

namespace {

// Sets a member when the object may be written.
template <typename T, typename V>
Acad::ErrorStatus assign(T& member, const V& value, bool writable)
{
  // Callers pass the result of assertWriteEnabled(), so it has been evaluated before the member is
  // touched.
  if (!writable)
    return Acad::eNotOpenForWrite;
  member = value;
  return Acad::eOk;
}

}  // namespace

// ---- Line -----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) { return assign(m_start, p, assertWriteEnabled()); }
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) { return assign(m_end, p, assertWriteEnabled()); }

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& extents) const
{
  // Starts from an empty box, so whatever the caller had in `extents` is dropped. Equal end points
  // still give a valid box of zero size.
  extents = AcDbExtents();
  extents.addPoint(m_start);
  extents.addPoint(m_end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& xform)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // Any matrix of this kind takes a segment to a segment, so unlike the circle there is no test of
  // the scale.
  m_start = xform * m_start;
  m_end = xform * m_end;
  return Acad::eOk;
}

void AcDbLine::getPieces(std::vector<ge::CurvePiece>& pieces) const
{
  pieces.push_back(ge::LinearPiece::segment(m_start, m_end));
}

// ---- Circle ---------------------------------------------------------------------------------

AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center), m_normal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal()),
      m_radius(radius > 0 ? radius : 0)
{
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& p) { return assign(m_center, p, assertWriteEnabled()); }

Acad::ErrorStatus AcDbCircle::setRadius(double radius)
{
  // Written as !(radius > 0) so that NaN is refused too, since every comparison with NaN is false.
  if (!(radius > 0) || !std::isfinite(radius))
    return Acad::eInvalidInput;
  return assign(m_radius, radius, assertWriteEnabled());
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal)
{
  // A zero vector cannot be normalised, and the other methods rely on m_normal having unit length.
  if (normal.isZeroLength())
    return Acad::eInvalidInput;
  return assign(m_normal, normal.normal(), assertWriteEnabled());
}

ge::ArcPiece AcDbCircle::arc() const
{
  ge::ArcPiece a;
  a.center = m_center;
  a.radius = m_radius;
  a.normal = m_normal;
  // Angle 0 needs a direction in the circle's plane. For a normal along Z that is the X axis,
  // otherwise some unit vector perpendicular to the normal; for a full circle the choice does not
  // alter the shape.
  a.refVec = m_normal.isParallelTo(AcGeVector3d::kZAxis) ? AcGeVector3d::kXAxis : m_normal.perpVector().normal();
  a.startAngle = 0;
  a.endAngle = 2 * std::numbers::pi;
  return a;
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& extents) const
{
  // Per axis, the circle reaches radius * sin(angle between axis and normal).
  extents = AcDbExtents();
  AcGeVector3d reach;
  // With unit normal (0.6, 0, 0.8) and radius 5 the reach is 4 in x, 5 in y and 3 in z. A normal
  // along Z gives 5, 5 and 0, a flat box.
  for (int i = 0; i < 3; ++i) {
    double n = m_normal[i];
    // The component n is the cosine of the angle, so the root is its sine. Rounding can push n * n
    // just above 1, and the max keeps the root from turning into NaN.
    double r = m_radius * std::sqrt(std::max(0.0, 1 - n * n));
    (i == 0 ? reach.x : i == 1 ? reach.y : reach.z) = r;
  }
  extents.addPoint(m_center - reach);
  extents.addPoint(m_center + reach);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& xform)
{
  // A non-uniform scale would turn the circle into an ellipse, which a single radius cannot hold.
  if (!xform.isUniScaledOrtho())
    return Acad::eCannotScaleNonUniformly;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_center = xform * m_center;
  m_radius *= xform.scale();
  // The matrix scales the vector as well, so it is brought back to unit length.
  m_normal = (xform * m_normal).normal();
  return Acad::eOk;
}

void AcDbCircle::getPieces(std::vector<ge::CurvePiece>& pieces) const { pieces.push_back(arc()); }

// ---- Ray ------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbRay::setBasePoint(const AcGePoint3d& p) { return assign(m_base, p, assertWriteEnabled()); }

Acad::ErrorStatus AcDbRay::setUnitDir(const AcGeVector3d& direction)
{
  if (direction.isZeroLength())
    return Acad::eInvalidInput;
  return assign(m_direction, direction.normal(), assertWriteEnabled());
}

Acad::ErrorStatus AcDbRay::transformBy(const AcGeMatrix3d& xform)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_base = xform * m_base;
  AcGeVector3d dir = xform * m_direction;
  // A matrix that flattens the direction to nothing leaves the old one, so m_direction stays a
  // unit vector.
  if (!dir.isZeroLength())
    m_direction = dir.normal();
  return Acad::eOk;
}

// The ray has no extents of its own: it is endless, and the eInvalidExtents answer of AcDbEntity
// stands for it.
void AcDbRay::getPieces(std::vector<ge::CurvePiece>& pieces) const
{
  pieces.push_back(ge::LinearPiece::ray(m_base, m_direction));
}

// ---- 2D polyline ----------------------------------------------------------------------------

AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               bool closed, double defaultStartWidth, double defaultEndWidth,
                               const AcGeDoubleArray* bulges)
    : m_type(type), m_elevation(elevation), m_closed(closed), m_startWidth(defaultStartWidth),
      m_endWidth(defaultEndWidth)
{
  // The z of the given points is ignored in favour of `elevation`, which keeps the polyline flat.
  // A bulge list shorter than the vertices is allowed; the rest get 0, a straight segment.
  for (int i = 0; i < vertices.length(); ++i) {
    Vertex v;
    v.position.set(vertices[i].x, vertices[i].y, elevation);
    v.bulge = bulges != nullptr && i < bulges->length() ? (*bulges)[i] : 0;
    v.startWidth = defaultStartWidth;
    v.endWidth = defaultEndWidth;
    m_vertices.push_back(v);
  }
}


Acad::ErrorStatus AcDb2dPolyline::setWidthsAt(int index, double startWidth, double endWidth)
{
  // Zero widths are allowed; the negated comparisons refuse negative values and NaN alike.
  if (index < 0 || index >= numVerts() || !(startWidth >= 0) || !(endWidth >= 0) || !std::isfinite(startWidth) ||
      !std::isfinite(endWidth))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_vertices[static_cast<std::size_t>(index)].startWidth = startWidth;
  m_vertices[static_cast<std::size_t>(index)].endWidth = endWidth;
  return Acad::eOk;
}

void AcDb2dPolyline::getPieces(std::vector<ge::CurvePiece>& pieces) const
{
  std::size_t n = m_vertices.size();
  if (n < 2)
    return;
  // A closed polyline has one more segment, from the last vertex to the first. With n = 4 the loop
  // runs to i = 3, where (3 + 1) % 4 gives vertex 0; an open one stops after three segments.
  std::size_t segments = m_closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const Vertex& a = m_vertices[i];
    const Vertex& b = m_vertices[(i + 1) % n];
    AcGePoint3d p = worldPoint(a), q = worldPoint(b);
    // Coincident neighbours give no direction and no arc, so they add no piece. A polyline whose
    // points all coincide therefore has none.
    if (p.isEqualTo(q))
      continue;
    // The bulge of a vertex shapes the segment that leaves it. Close to zero the arc's radius
    // would grow without bound, so the segment is taken as straight.
    if (std::fabs(a.bulge) > 1e-12)
      pieces.push_back(ge::ArcPiece::fromBulge(p, q, a.bulge, m_normal));
    else
      pieces.push_back(ge::LinearPiece::segment(p, q));
  }
}

Acad::ErrorStatus AcDb2dPolyline::getGeomExtents(AcDbExtents& extents) const
{
  extents = AcDbExtents();
  std::vector<ge::CurvePiece> pieces;
  getPieces(pieces);
  // Vertices are added on their own and not through the pieces, so a polyline with a single vertex
  // still has a box. Without vertices the box stays empty and the call ends with eInvalidExtents.
  for (const Vertex& v : m_vertices)
    extents.addPoint(worldPoint(v));
  // An arc can reach past its end points. It is sampled at 65 evenly spaced angles, with k = 0 and
  // k = 64 at its two ends.
  for (const ge::CurvePiece& piece : pieces)
    if (const auto* arc = std::get_if<ge::ArcPiece>(&piece))
      for (int k = 0; k <= 64; ++k)
        extents.addPoint(arc->pointAt(arc->startAngle + (arc->endAngle - arc->startAngle) * k / 64));
  return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& xform)
{
  AcGeVector3d normal = (xform * m_normal).normal();
  if (!normal.isParallelTo(AcGeVector3d::kZAxis))
    return Acad::eNotApplicable;  // the polyline stays in a plane parallel to the XY plane
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  bool mirrored = normal.z < 0;
  for (Vertex& v : m_vertices) {
    AcGePoint3d p = xform * worldPoint(v);
    v.position = p;
    if (mirrored)
      v.bulge = -v.bulge;
  }
  // The elevation follows the first vertex, whose z is now the transformed one; without vertices
  // the old value stays.
  if (!m_vertices.empty())
    m_elevation = m_vertices.front().position.z;
  return Acad::eOk;
}

// ---- Solid ----------------------------------------------------------------------------------

AcDbSolid::AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
    : m_points{p0, p1, p2, p3}
{
}

Acad::ErrorStatus AcDbSolid::getPointAt(int index, AcGePoint3d& point) const
{
  // A bad index is refused before `point` is written, so the caller's value survives.
  if (index < 0 || index > 3)
    return Acad::eInvalidIndex;
  point = m_points[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::setPointAt(int index, const AcGePoint3d& point)
{
  if (index < 0 || index > 3)
    return Acad::eInvalidIndex;
  return assign(m_points[index], point, assertWriteEnabled());
}

Acad::ErrorStatus AcDbSolid::getGeomExtents(AcDbExtents& extents) const
{
  extents = AcDbExtents();
  // The box does not depend on the order in which the corners walk the edge.
  for (const AcGePoint3d& p : m_points)
    extents.addPoint(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::transformBy(const AcGeMatrix3d& xform)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // The four corners are independent points, so any scale is accepted here.
  for (AcGePoint3d& p : m_points)
    p = xform * p;
  return Acad::eOk;
}
