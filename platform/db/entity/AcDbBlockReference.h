#pragma once
// An insertion of a block definition: position, scale, rotation and normal, with the
// attributes the reference carries for the block's attribute definitions.

#include <memory>
#include <vector>

#include "db/entity/AcDbEntity.h"
#include "ge/AcGeScale3d.h"

class AcDbAttribute;

class AcDbBlockReference : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbBlockReference);
  AcDbBlockReference();
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId block);
  ~AcDbBlockReference() override;

  AcDbObjectId blockTableRecord() const { return m_block; }
  virtual Acad::ErrorStatus setBlockTableRecord(AcDbObjectId block);
  AcGePoint3d position() const { return m_position; }
  virtual Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGeScale3d scaleFactors() const { return m_scale; }
  // Zero factors are refused.
  Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double angle);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  // From the block's coordinates to the world: the block origin lands on the position.
  AcGeMatrix3d blockTransform() const;

  // Gives the reference an attribute (a new one, which it then owns). In a database the
  // reference must be open for write; the attribute is left open for write.
  Acad::ErrorStatus appendAttribute(AcDbAttribute* attribute);
  Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute);
  // The attributes of a reference in a database, in order.
  const std::vector<AcDbObjectId>& attributeIds() const { return m_attributes; }
  // The attributes of a new reference, not yet in a database.
  int pendingAttributeCount() const { return static_cast<int>(m_pending.size()); }
  const AcDbAttribute* pendingAttribute(int index) const { return m_pending.at(static_cast<std::size_t>(index)).get(); }

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  // Copies of the block's entities, placed as the reference shows them.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entities) const override;
  bool refersToBlock(AcDbObjectId block) const override;
  void visitReferences(const std::function<void(AcDbObjectId&)>& visit) override;

 protected:
  // A copy carries copies of the attributes, pending until it joins a database.
  AcDbBlockReference(const AcDbBlockReference& other);
  Acad::ErrorStatus subErase(bool erasing) override;
  void subAddedToDatabase() override;
  void subKeepPlaceOf(const AcDbObject& original) override;
  // Explodes the entities of `block` as this reference shows them.
  Acad::ErrorStatus explodeBlock(AcDbObjectId block, AcDbVoidPtrArray& entities) const;

  AcDbObjectId m_block;

 private:
  friend struct AcDbBlockReferenceAccess;
  AcGePoint3d m_position;
  AcGeScale3d m_scale;
  double m_rotation = 0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  std::vector<AcDbObjectId> m_attributes;
  std::vector<std::unique_ptr<AcDbAttribute>> m_pending;
  // Set by the reader on the reference that closes a circle of blocks in a damaged file: kept
  // and written back, it shows nothing.
  bool m_closesCircle = false;
};
