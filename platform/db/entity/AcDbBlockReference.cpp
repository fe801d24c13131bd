/*
 * Places a block in a drawing by position, scale, rotation and normal, and carries the attributes
 * that belong to the placement. blockTransform() turns these values into one matrix, which
 * extents, exploding and transformBy build on; transformBy also splits a new matrix back into the
 * values. Attributes live in one of two lists: outside a database the reference owns them in
 * m_pending, and subAddedToDatabase moves them into the database and keeps their ids in
 * m_attributes. The setters check their input before they ask for write access, so a refused call
 * changes nothing.
 */
#include "db/entity/AcDbBlockReference.h"

#include <cmath>

#include "db/AcDbDatabase.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/internal/BlockShapes.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTableRecord.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbBlockReference, AcDbEntity, L"INSERT")

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId block)
    : m_block(block), m_position(position)
{
}

AcDbBlockReference::AcDbBlockReference(const AcDbBlockReference& other)
    : AcDbEntity(other), m_block(other.m_block), m_position(other.m_position), m_scale(other.m_scale),
      m_rotation(other.m_rotation), m_normal(other.m_normal)
{
  // The copy belongs to no database yet, so it cannot share the original's attribute ids. It gets
  // clones as pending attributes, without the erased ones.
  for (const AcDbObjectId& id : other.m_attributes)
    if (auto* attribute = dbinternal::peekAs<AcDbAttribute>(id); attribute && !attribute->isErased())
      m_pending.emplace_back(static_cast<AcDbAttribute*>(attribute->clone()));
  for (const auto& attribute : other.m_pending)
    m_pending.emplace_back(static_cast<AcDbAttribute*>(attribute->clone()));
}

AcDbBlockReference::AcDbBlockReference() = default;
// Defined here, where AcDbAttribute is a complete type, as deleting the pending attributes
// requires.
AcDbBlockReference::~AcDbBlockReference() = default;

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId block)
{
  if (AcDbBlockTableRecord::cast(dbinternal::peek(block)) == nullptr)
    return Acad::eInvalidInput;
  // A reference outside a database may name a block of any database; one inside is held to its
  // own.
  if (database() != nullptr && block.database() != database())
    return Acad::eWrongDatabase;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_block = block;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& position)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_position = position;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale)
{
  // A zero factor would flatten the block and leave a matrix without an inverse. Negative factors
  // pass and mirror it. One infinite or NaN factor makes the sum non-finite, so a single test
  // covers the three.
  if (scale.sx == 0 || scale.sy == 0 || scale.sz == 0 || !std::isfinite(scale.sx + scale.sy + scale.sz))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_scale = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double angle)
{
  if (!std::isfinite(angle))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_rotation = angle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal)
{
  if (normal.isZeroLength())
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // Stored with unit length, whatever length was given.
  m_normal = normal.normal();
  return Acad::eOk;
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const
{
  AcGePoint3d origin;
  if (auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(m_block))
    origin = block->origin();
  // The reference's own plane: x and y axes perpendicular to the normal.
  AcGeVector3d z = m_normal.normal();
  // With a normal along z the cross product would vanish, so x is taken from the world axis,
  // reversed for a normal pointing down. transformBy measures the rotation against the same axes,
  // so both places must choose them alike.
  AcGeVector3d x = z.isParallelTo(AcGeVector3d::kZAxis) ? AcGeVector3d::kXAxis * (z.z < 0 ? -1.0 : 1.0)
                                                         : AcGeVector3d::kZAxis.crossProduct(z).normal();
  AcGeVector3d y = z.crossProduct(x);
  AcGeMatrix3d plane;
  plane.setCoordSystem(m_position, x, y, z);
  // Read from right to left: the block's origin moves to zero, then come scale, rotation and
  // placing. With origin (1,0,0), scale 2, a quarter turn and position (10,0,0) in the world
  // plane, the block point (2,0,0) goes to (1,0,0), (2,0,0), (0,2,0) and ends at (10,2,0).
  return plane * AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis) *
         AcGeMatrix3d::scaling(m_scale.sx, m_scale.sy, m_scale.sz) * AcGeMatrix3d::translation(-origin.asVector());
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* attribute)
{
  AcDbObjectId id;
  return appendAttribute(id, attribute);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute)
{
  id = AcDbObjectId::kNull;
  if (attribute == nullptr)
    return Acad::eNullObjectPointer;
  if (attribute->database() != nullptr)
    return Acad::eAlreadyInDb;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  AcDbDatabase* db = database();
  if (db == nullptr) {
    // From here on the reference owns the attribute. `id` stays null, as there is no id before the
    // reference joins a database.
    m_pending.emplace_back(attribute);
    return Acad::eOk;
  }
  Acad::ErrorStatus es = AcDbDatabaseAccess::add(*db, attribute, objectId(), true, id);
  if (es == Acad::eOk)
    m_attributes.push_back(id);
  return es;
}

void AcDbBlockReference::subAddedToDatabase()
{
  AcDbEntity::subAddedToDatabase();
  AcDbDatabase* db = database();
  for (auto& attribute : m_pending) {
    AcDbObjectId id;
    // Released before the call, so that an attribute the database has taken is not deleted a
    // second time by m_pending. If adding fails, it is deleted here.
    AcDbAttribute* raw = attribute.release();
    if (AcDbDatabaseAccess::add(*db, raw, objectId(), false, id) == Acad::eOk)
      m_attributes.push_back(id);
    else
      delete raw;
  }
  m_pending.clear();
}

void AcDbBlockReference::subKeepPlaceOf(const AcDbObject& original)
{
  AcDbEntity::subKeepPlaceOf(original);
  // The copy steps into the original's place, so it takes over the ids of the attributes already
  // in the database.
  m_attributes = static_cast<const AcDbBlockReference&>(original).m_attributes;
  m_pending.clear();  // the copy's own copies of the attributes: the originals stay
}

Acad::ErrorStatus AcDbBlockReference::subErase(bool erasing)
{
  for (const AcDbObjectId& id : m_attributes)
    if (AcDbObject* attribute = dbinternal::peek(id))
      AcDbObjectAccess::setErased(attribute, erasing);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& extents) const
{
  extents = AcDbExtents();
  if (m_closesCircle)
    return Acad::eInvalidExtents;
  std::optional<AcDbExtents> shape = dbinternal::placedBlockExtents(m_block, blockTransform());
  if (!shape)
    return Acad::eInvalidExtents;
  extents = *shape;
  // Attributes are already placed in the drawing, so their extents are added without
  // blockTransform(). Erased and invisible ones do not count.
  for (const AcDbObjectId& id : m_attributes) {
    auto* attribute = dbinternal::peekAs<AcDbAttribute>(id);
    AcDbExtents part;
    if (attribute && !attribute->isErased() && !attribute->isInvisible() && attribute->getGeomExtents(part) == Acad::eOk)
      extents.addExt(part);
  }
  return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& xform)
{
  // Taken from the old values, before any of them is overwritten below. The first three columns
  // are the images of the block's axes and their lengths the new scale factors: a factor of 2
  // scaled by 3 gives 6.
  AcGeMatrix3d m = xform * blockTransform();
  AcGeVector3d cx(m(0, 0), m(1, 0), m(2, 0)), cy(m(0, 1), m(1, 1), m(2, 1)), cz(m(0, 2), m(1, 2), m(2, 2));
  double sx = cx.length(), sy = cy.length(), sz = cz.length();
  // Stretching x by 2 under a reference turned by 45 degrees brings the cosine between its x and y
  // axes to -0.6, so it is refused.
  if (sx == 0 || sy == 0 || sz == 0 || std::fabs(cx.normal().dotProduct(cy.normal())) > 1e-9)
    return Acad::eCannotScaleNonUniformly;  // a shear cannot be a reference's transformation
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  AcGeVector3d normal = cx.crossProduct(cy).normal();
  // Lengths are positive, so a mirroring has to show elsewhere. Mirroring x in the world plane
  // turns the normal to (0,0,-1); cz still points up, so sz becomes -1 and the rotation comes out
  // as 0.
  if (cz.dotProduct(normal) < 0)
    sz = -sz;
  m_normal = normal;
  AcGeVector3d z = m_normal;
  AcGeVector3d planeX = z.isParallelTo(AcGeVector3d::kZAxis) ? AcGeVector3d::kXAxis * (z.z < 0 ? -1.0 : 1.0)
                                                              : AcGeVector3d::kZAxis.crossProduct(z).normal();
  AcGeVector3d planeY = z.crossProduct(planeX);
  AcGeVector3d ux = cx / sx;
  m_rotation = std::atan2(ux.dotProduct(planeY), ux.dotProduct(planeX));
  m_scale = AcGeScale3d(sx, sy, sz);
  // The position is where the block's origin lands, so it follows the transformation directly.
  m_position = xform * m_position;
  for (const AcDbObjectId& id : m_attributes)
    if (auto* attribute = dbinternal::peekAs<AcDbAttribute>(id))
      AcDbObjectAccess::changeOwned(attribute, [&] { attribute->transformBy(xform); });
  for (auto& attribute : m_pending)
    attribute->transformBy(xform);
  return Acad::eOk;
}

// `blockId` may differ from the reference's own block; its entities are placed with this
// reference's transformation all the same. The caller owns the copies.
Acad::ErrorStatus AcDbBlockReference::explodeBlock(AcDbObjectId blockId, AcDbVoidPtrArray& entities) const
{
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(blockId);
  if (block == nullptr)
    return Acad::eInvalidInput;
  AcGeMatrix3d xform = blockTransform();
  AcDbVoidPtrArray made;
  for (const AcDbObjectId& id : block->entityIds()) {
    auto* entity = dbinternal::peekAs<AcDbEntity>(id);
    if (entity == nullptr || entity->isErased())
      continue;
    AcDbEntity* copy = nullptr;
    Acad::ErrorStatus es = entity->getTransformedCopy(xform, copy);
    if (es != Acad::eOk) {
      // All or nothing: the copies made so far are deleted and `entities` stays as it was.
      for (void* p : made)
        delete static_cast<AcDbEntity*>(p);
      return es;
    }
    made.append(copy);
  }
  entities.append(made);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::explode(AcDbVoidPtrArray& entities) const
{
  return explodeBlock(m_block, entities);
}

// Compares the direct block only; blocks nested inside it are not followed.
bool AcDbBlockReference::refersToBlock(AcDbObjectId block) const { return m_block == block; }

void AcDbBlockReference::visitReferences(const std::function<void(AcDbObjectId&)>& visit)
{
  AcDbEntity::visitReferences(visit);
  // Passed by reference, so the visitor can replace the id.
  visit(m_block);
  for (auto& attribute : m_pending)
    attribute->visitReferences(visit);
}
