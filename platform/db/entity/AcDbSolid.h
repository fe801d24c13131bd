#pragma once
// A filled triangle or quadrilateral; corners in the file's order (0, 1, 3, 2 walk the edge).

#include "db/entity/AcDbEntity.h"

class AcDbSolid : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbSolid);
  AcDbSolid() = default;
  AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);

  Acad::ErrorStatus getPointAt(int index, AcGePoint3d& point) const;
  Acad::ErrorStatus setPointAt(int index, const AcGePoint3d& point);

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

 protected:
  AcDbSolid(const AcDbSolid&) = default;

 private:
  AcGePoint3d m_points[4];
};
