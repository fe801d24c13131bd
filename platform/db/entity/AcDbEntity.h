#pragma once
// Anything that can be drawn: it lives in a block and has a layer, colour, line type and line
// weight, geometric extents, and can be moved, exploded and intersected.

#include <string>
#include <vector>

#include "db/AcCmColor.h"
#include "db/AcDbObject.h"
#include "db/entity/AcDbExtents.h"
#include "ge/AcGePoint3dArray.h"
#include "ge/CurvePieces.h"

class AcDbEntity : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbEntity);

  // The block the entity is in.
  AcDbObjectId blockId() const { return ownerId(); }

  AcCmColor color() const { return m_color; }
  Acad::ErrorStatus setColor(const AcCmColor& color);
  Adesk::UInt16 colorIndex() const { return m_color.colorIndex(); }
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
  AcDbObjectId layerId() const { return m_layer; }
  // The layer's name; empty when the entity has none yet.
  std::wstring layerName() const;
  // By name, in the entity's database (or the working database for a new entity).
  Acad::ErrorStatus setLayer(const ACHAR* name);
  Acad::ErrorStatus setLayer(AcDbObjectId layer);
  AcDbObjectId linetypeId() const { return m_linetype; }
  Acad::ErrorStatus setLinetype(AcDbObjectId linetype);
  AcDb::LineWeight lineWeight() const { return m_lineWeight; }
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
  // Gives the entity the database's current layer, line type and styles where it has none.
  void setDatabaseDefaults(AcDbDatabase* db = nullptr);

  // The box around the entity; eInvalidExtents when it has no extent.
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
  // A transformed copy in no database; the caller owns it.
  virtual Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const;
  // Simpler entities (new, in no database) that together show the same; the caller owns them.
  virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entities) const;
  // Points where this entity meets another; with kExtendThis / kExtendArg / kExtendBoth the
  // open ends of the curves run on.
  virtual Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                          Adesk::GsMarker thisMarker = 0, Adesk::GsMarker otherMarker = 0) const;

  // The entity as curve pieces, for intersections; false for entities that are not curves.
  virtual bool getCurvePieces(std::vector<ge::CurvePiece>& pieces, bool extend) const;
  // Whether the entity shows or uses the block (references, block cells of tables).
  virtual bool refersToBlock(AcDbObjectId block) const;

  void visitReferences(const std::function<void(AcDbObjectId&)>& visit) override;

 protected:
  AcDbEntity() = default;
  AcDbEntity(const AcDbEntity&) = default;
  void subAddedToDatabase() override;

 private:
  AcCmColor m_color;
  AcDbObjectId m_layer;
  AcDbObjectId m_linetype;
  AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
};
