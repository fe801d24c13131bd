// Lines, circles, rays, solids and 2D polylines between their tags in a file and the
// database.

#include <cmath>

#include "db/dxf/EntityParts.h"
#include "db/entity/AcDb2dPolyline.h"
#include "db/entity/AcDbCircle.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbRay.h"
#include "db/entity/AcDbSolid.h"
#include "db/internal/Stub.h"

namespace dxf {

// ---- Lines, circles, rays, solids -----------------------------------------------------------

AcDbObjectId loadLine(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  // The other loaders here follow the same path: make the entity, let a lambda take the tags it
  // models, set the fields, then hand everything to addRead. The lambda answers true for a tag it
  // has used; false leaves the tag to the BodyReader, which keeps it under its subclass.
  auto* line = new AcDbLine;
  BodyReader body(loader, "AcDbLine");
  PointReader start(10), end(11);
  readBody(loader, body, record.tags, *line,
           [&](std::string_view, const Tag& tag) { return start.take(loader, tag) || end.take(loader, tag); });
  // A coordinate the file leaves out stays 0, the reader's starting value.
  line->setStartPoint(start.point());
  line->setEndPoint(end.point());
  return addRead(loader, record.tags, block, line, body);
}

void saveLine(Saver& saver, const AcDbEntity& entity)
{
  // The cast is unchecked: the caller must pass an entity of this class. The same holds for the
  // other save functions here.
  const auto& line = static_cast<const AcDbLine&>(entity);
  saver.entityHead("LINE", line);
  saver.subclass("AcDbLine");
  saver.out().point(10, line.startPoint());
  saver.out().point(11, line.endPoint());
  saver.keptOf("AcDbLine");
  saver.tail();
}

AcDbObjectId loadCircle(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* circle = new AcDbCircle;
  BodyReader body(loader, "AcDbCircle");
  PointReader center(10), normal(210);
  // A file may leave the normal out, and saveCircle does so for the z axis. Starting at (0, 0, 1)
  // makes the missing point read back as that axis.
  normal.z = 1;
  double radius = 1;
  readBody(loader, body, record.tags, *circle, [&](std::string_view, const Tag& tag) {
    if (tag.code == 40) {
      radius = loader.real(tag, 1);
      return true;
    }
    return center.take(loader, tag) || normal.take(loader, tag);
  });
  circle->setCenter(center.point());
  // The setter decides which radii are valid. When it refuses one, the circle stays as constructed
  // and the load goes on with a note.
  if (circle->setRadius(radius) != Acad::eOk)
    loader.repaired("a circle has the radius " + formatReal(radius) + "; it keeps its default");
  circle->setNormal(normal.point().asVector());
  return addRead(loader, record.tags, block, circle, body);
}

void saveCircle(Saver& saver, const AcDbEntity& entity)
{
  const auto& circle = static_cast<const AcDbCircle&>(entity);
  saver.entityHead("CIRCLE", circle);
  saver.subclass("AcDbCircle");
  saver.out().point(10, circle.center());
  saver.out().real(40, circle.radius());
  // Left out for the z axis, which loadCircle assumes when group 210 is missing.
  if (!isZAxis(circle.normal()))
    saver.out().point(210, AcGePoint3d::kOrigin + circle.normal());
  saver.keptOf("AcDbCircle");
  saver.tail();
}

AcDbObjectId loadRay(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* ray = new AcDbRay;
  BodyReader body(loader, "AcDbRay");
  PointReader base(10), direction(11);
  // With no group 11 at all the direction is (1, 0, 0). A file that spells out a zero vector
  // overwrites this, and setUnitDir below then refuses it.
  direction.x = 1;
  readBody(loader, body, record.tags, *ray,
           [&](std::string_view, const Tag& tag) { return base.take(loader, tag) || direction.take(loader, tag); });
  ray->setBasePoint(base.point());
  if (ray->setUnitDir(direction.point().asVector()) != Acad::eOk)
    loader.repaired("a ray has no direction; it points along x");
  return addRead(loader, record.tags, block, ray, body);
}

void saveRay(Saver& saver, const AcDbEntity& entity)
{
  const auto& ray = static_cast<const AcDbRay&>(entity);
  saver.entityHead("RAY", ray);
  saver.subclass("AcDbRay");
  saver.out().point(10, ray.basePoint());
  // The direction is written as a point, so the vector is added to the origin. Its length in the
  // file is the unit vector's, not the one first read.
  saver.out().point(11, AcGePoint3d::kOrigin + ray.unitDir());
  saver.keptOf("AcDbRay");
  saver.tail();
}

AcDbObjectId loadSolid(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* solid = new AcDbSolid;
  // Solids carry the subclass name AcDbTrace. saveSolid must use the same name, or the tags kept
  // here would not be found again by keptOf.
  BodyReader body(loader, "AcDbTrace");
  // The four readers cannot claim each other's tags, since each takes only its base code, plus 10
  // and plus 20. Tag 22, for example, is 10 above 12 and so is the y of the third corner.
  PointReader corners[4] = {PointReader(10), PointReader(11), PointReader(12), PointReader(13)};
  readBody(loader, body, record.tags, *solid, [&](std::string_view, const Tag& tag) {
    for (PointReader& corner : corners)
      if (corner.take(loader, tag))
        return true;
    return false;
  });
  // A solid with three corners repeats the third as its fourth. Missing corners before that stay
  // at the origin.
  for (int i = 0; i < 4; ++i)
    solid->setPointAt(i, corners[i].seen() || i < 3 ? corners[i].point() : corners[2].point());
  return addRead(loader, record.tags, block, solid, body);
}

void saveSolid(Saver& saver, const AcDbEntity& entity)
{
  const auto& solid = static_cast<const AcDbSolid&>(entity);
  saver.entityHead("SOLID", solid);
  saver.subclass("AcDbTrace");
  for (int i = 0; i < 4; ++i) {
    AcGePoint3d p;
    solid.getPointAt(i, p);
    saver.out().point(10 + i, p);
  }
  saver.keptOf("AcDbTrace");
  saver.tail();
}

// ---- 2D polylines ---------------------------------------------------------------------------

// Polylines other than plain 2D ones (3D, meshes, fitted or spline curves with their
// generated vertices) are kept as the file gave them.
bool isPlain2dPolyline(Loader& loader, const EntityRecord& record)
{
  // Only bits 1 and 128 may be set: 129 leaves 0 and passes, while 8 or 9 leaves 8 and the
  // polyline is not plain.
  for (const Tag& tag : record.tags.body)
    if (tag.code == 70 && (loader.integer(tag, 0) & ~(1 | 128)) != 0)
      return false;
  // One foreign follower, or one vertex with flags of its own, is enough to refuse the whole
  // polyline, because loadPolyline reads neither.
  for (const ObjectTags& follower : record.followers) {
    if (follower.type != "VERTEX" && follower.type != "SEQEND")
      return false;
    for (const Tag& tag : follower.body)
      if (tag.code == 70 && loader.integer(tag, 0) != 0)
        return false;
  }
  return true;
}

AcDbObjectId loadPolyline(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  // This polyline only collects the properties readBody sets. The one that is added is built
  // further down, once the vertices its constructor needs are known.
  auto* polyline = new AcDb2dPolyline;
  BodyReader body(loader, "AcDb2dPolyline");
  PointReader origin(10);
  int flags = 0;
  double startWidth = 0, endWidth = 0;
  readBody(loader, body, record.tags, *polyline, [&](std::string_view, const Tag& tag) {
    switch (tag.code) {
    // Taken but not used: savePolyline writes its own group 66, and a kept one would appear a
    // second time.
    case 66: return true;
    case 70: flags = static_cast<int>(loader.integer(tag, 0)); return true;
    case 40: startWidth = loader.real(tag, 0); return true;
    case 41: endWidth = loader.real(tag, 0); return true;
    default: return origin.take(loader, tag);
    }
  });
  struct Vertex {
    AcGePoint3d position;
    double bulge = 0, start = 0, end = 0;
  };
  std::vector<Vertex> vertices;
  for (const ObjectTags& follower : record.followers) {
    if (follower.type != "VERTEX")
      continue;
    // A vertex without widths takes those of the polyline, so the polyline's own body has to be
    // read before this loop.
    Vertex v{AcGePoint3d(), 0, startWidth, endWidth};
    PointReader at(10);
    for (const Tag& tag : follower.body) {
      if (tag.code == 42)
        v.bulge = loader.real(tag, 0);
      else if (tag.code == 40)
        v.start = loader.real(tag, startWidth);
      else if (tag.code == 41)
        v.end = loader.real(tag, endWidth);
      else
        at.take(loader, tag);
    }
    v.position = at.point();
    vertices.push_back(v);
  }
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  for (const Vertex& v : vertices) {
    points.append(v.position);
    bulges.append(v.bulge);
  }
  // The elevation is the z of the polyline's group 10 point. Negative default widths are passed as
  // 0.
  auto* made = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, origin.z, (flags & 1) != 0,
                                  startWidth >= 0 ? startWidth : 0, endWidth >= 0 ? endWidth : 0, &bulges);
  // Copied while the temporary still exists; it is deleted right after.
  made->setLayer(polyline->layerId());
  made->setLinetype(polyline->linetypeId());
  made->setColor(polyline->color());
  made->setLineWeight(polyline->lineWeight());
  delete polyline;
  // The constructor is given only the default widths, so the widths of single vertices are set
  // afterwards.
  for (std::size_t i = 0; i < vertices.size(); ++i)
    made->setWidthsAt(static_cast<int>(i), vertices[i].start, vertices[i].end);
  AcDbObjectId id = addRead(loader, record.tags, block, made, body);
  // Nothing was added, so there is no object to hang marker handles on.
  if (id.isNull())
    return id;
  // Handles are gathered in file order, so entry i belongs to vertex i and the last to the end
  // marker. With 3 vertices 4 are needed; if two vertices claim the same handle only 3 are
  // gathered, and the whole list is dropped rather than shifted.
  std::vector<AcDbHandle> markers;
  for (const ObjectTags& follower : record.followers)
    if (AcDbHandle handle = loader.freeMarkerHandle(follower.handle); !handle.isNull())
      markers.push_back(handle);
  // The handles only hold when there is one for every vertex and the end marker.
  if (markers.size() == vertices.size() + 1)
    dbinternal::makeExtras(id).markers = markers;
  return id;
}

void savePolyline(Saver& saver, const AcDbEntity& entity)
{
  const auto& polyline = static_cast<const AcDb2dPolyline&>(entity);
  TagWriter& out = saver.out();
  saver.entityHead("POLYLINE", polyline);
  saver.subclass("AcDb2dPolyline");
  out.integer(66, 1);
  // Only z carries meaning here: it is the elevation that loadPolyline reads back from origin.z.
  out.point(10, AcGePoint3d(0, 0, polyline.elevation()));
  int flags = polyline.isClosed() ? 1 : 0;
  if (polyline.polyType() == AcDb::k2dFitCurvePoly)
    flags |= 2;
  else if (polyline.polyType() != AcDb::k2dSimplePoly)
    flags |= 4;
  out.integer(70, flags);
  // A width of 0 is left out, as loadPolyline starts both defaults at 0.
  if (polyline.defaultStartWidth() != 0)
    out.real(40, polyline.defaultStartWidth());
  if (polyline.defaultEndWidth() != 0)
    out.real(41, polyline.defaultEndWidth());
  saver.keptOf("AcDb2dPolyline");
  saver.tail();
  const dbinternal::FileExtras* extras = dbinternal::extrasOf(polyline.objectId());
  // Gives a null handle when no list was kept or when it is too short, for instance after vertices
  // were added.
  auto marker = [&](int i) {
    return extras && static_cast<std::size_t>(i) < extras->markers.size() ? extras->markers[static_cast<std::size_t>(i)]
                                                                            : AcDbHandle();
  };
  std::wstring layer = saver.recordName(polyline.layerId());
  for (int i = 0; i < polyline.numVerts(); ++i) {
    const AcDb2dPolyline::Vertex& v = polyline.vertexAt(i);
    out.raw(0, "VERTEX");
    out.handle(5, marker(i));
    out.handle(330, polyline.objectId());
    out.raw(100, "AcDbEntity");
    out.string(8, layer.empty() ? std::wstring(L"0") : layer);
    out.raw(100, "AcDbVertex");
    out.raw(100, "AcDb2dVertex");
    // The vertex's z is written as 0, since the height stands once in the polyline's own point.
    out.point(10, AcGePoint3d(v.position.x, v.position.y, 0));
    // Only widths that differ from the default are written; loadPolyline fills the others in from
    // the polyline.
    if (v.startWidth != polyline.defaultStartWidth())
      out.real(40, v.startWidth);
    if (v.endWidth != polyline.defaultEndWidth())
      out.real(41, v.endWidth);
    if (v.bulge != 0)
      out.real(42, v.bulge);
    out.integer(70, 0);
  }
  // The end marker's handle follows those of the vertices, so its index is the vertex count.
  saveSequenceEnd(saver, marker(polyline.numVerts()), polyline);
}

}  // namespace dxf
