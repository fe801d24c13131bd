/*
 * Implements what drawable objects share: colour, layer, line type and line weight, default
 * answers to geometry queries, and the curve behaviour built on pieces. Setters that check their
 * input do so before asking for write access, and a refused call leaves the entity unchanged. A
 * curve class supplies getPieces; getCurvePieces turns the result into the list that intersectWith
 * and getClosestPointTo work on, with the ends run on when asked. An entity that joins a database
 * gets a missing layer or line type through setDatabaseDefaults.
 */
#include "db/entity/AcDbEntity.h"

#include "db/AcDbDatabase.h"
#include "db/entity/AcDbCurve.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbLinetypeTable.h"

ACRX_DEFINE_MEMBERS(AcDbEntity, AcDbObject)
ACRX_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_color = color;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 index)
{
  // The index is tried on a local colour first, so a bad one leaves m_color untouched.
  AcCmColor color;
  if (color.setColorIndex(index) != Acad::eOk)
    return Acad::eInvalidInput;
  return setColor(color);
}

std::wstring AcDbEntity::layerName() const
{
  auto* layer = dbinternal::peekAs<AcDbLayerTableRecord>(m_layer);
  return layer ? layer->name() : L"";
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* name)
{
  // A new entity has no database yet, so the name is looked up in the working one. A null name, no
  // database and an unknown layer all end as eKeyNotFound.
  AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  auto* layers = db ? dbinternal::peekAs<AcDbLayerTable>(db->layerTableId()) : nullptr;
  AcDbObjectId id;
  if (name == nullptr || layers == nullptr || layers->getAt(name, id) != Acad::eOk)
    return Acad::eKeyNotFound;
  return setLayer(id);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layer)
{
  if (AcDbLayerTableRecord::cast(dbinternal::peek(layer)) == nullptr || layer.isErased())
    return Acad::eInvalidInput;
  // An entity outside a database may take a layer of any database; if it then joins a different
  // one, setDatabaseDefaults replaces the layer.
  if (database() != nullptr && layer.database() != database())
    return Acad::eWrongDatabase;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_layer = layer;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId linetype)
{
  if (AcDbLinetypeTableRecord::cast(dbinternal::peek(linetype)) == nullptr || linetype.isErased())
    return Acad::eInvalidInput;
  // The same rule as for layers: the database has to match once the entity is in one.
  if (database() != nullptr && linetype.database() != database())
    return Acad::eWrongDatabase;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_linetype = linetype;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight weight)
{
  if (!AcDb::isValidLineWeight(weight))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_lineWeight = weight;
  return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db)
{
  if (db == nullptr)
    db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr)
    return;
  // An id from another database is replaced just like a null one; an id that already belongs to
  // `db` is kept.
  if (m_layer.isNull() || m_layer.database() != db)
    m_layer = db->clayer();
  if (m_linetype.isNull() || m_linetype.database() != db)
    m_linetype = db->celtype();
}

void AcDbEntity::subAddedToDatabase() { setDatabaseDefaults(database()); }

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const
{
  copy = static_cast<AcDbEntity*>(clone());
  // The transform may refuse the matrix, as a circle does for a non-uniform scale. The copy is
  // then deleted here and the caller gets null, with nothing to free.
  Acad::ErrorStatus es = copy->transformBy(xform);
  if (es != Acad::eOk) {
    delete copy;
    copy = nullptr;
  }
  return es;
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                            Adesk::GsMarker, Adesk::GsMarker) const
{
  if (other == nullptr)
    return Acad::eNullEntityPointer;
  std::vector<ge::CurvePiece> mine, theirs;
  bool extendThis = type == AcDb::kExtendThis || type == AcDb::kExtendBoth;
  bool extendArg = type == AcDb::kExtendArg || type == AcDb::kExtendBoth;
  // Either side can end the call here, for instance a text or a polyline with a single vertex;
  // `points` has not been touched by then.
  if (!getCurvePieces(mine, extendThis) || !other->getCurvePieces(theirs, extendArg))
    return Acad::eNotApplicable;
  // Found points are added after whatever the array already holds.
  for (const AcGePoint3d& p : ge::intersect(mine, theirs))
    points.append(p);
  return Acad::eOk;
}

bool AcDbEntity::getCurvePieces(std::vector<ge::CurvePiece>&, bool) const { return false; }

bool AcDbEntity::refersToBlock(AcDbObjectId) const { return false; }

void AcDbEntity::visitReferences(const std::function<void(AcDbObjectId&)>& visit)
{
  // The ids are passed by reference, so the visitor can replace them in place.
  visit(m_layer);
  visit(m_linetype);
}

// ---- Curves ---------------------------------------------------------------------------------

bool AcDbCurve::getCurvePieces(std::vector<ge::CurvePiece>& pieces, bool extend) const
{
  pieces.clear();
  getPieces(pieces);
  if (pieces.empty())
    return false;
  if (!extend || isClosed())
    return true;
  // A linear piece loses its limit at the given end, while an arc becomes its full circle
  // whichever end it is at.
  auto runOn = [](ge::CurvePiece& piece, bool atStart) {
    if (auto* l = std::get_if<ge::LinearPiece>(&piece)) {
      (atStart ? l->tMin : l->tMax) = atStart ? -ge::kUnbounded : ge::kUnbounded;
    } else {
      auto& arc = std::get<ge::ArcPiece>(piece);
      arc.endAngle = arc.startAngle + 2 * 3.14159265358979323846;
    }
  };
  // A curve of one piece gets both calls on that piece, so a line or a ray ends up unbounded both
  // ways.
  runOn(pieces.front(), true);
  runOn(pieces.back(), false);
  return true;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& closest, bool extend) const
{
  std::vector<ge::CurvePiece> pieces;
  if (!getCurvePieces(pieces, extend) || !ge::closestPoint(pieces, given, closest))
    return Acad::eInvalidInput;
  return Acad::eOk;
}
