#pragma once
// A half-line from a base point.

#include "db/entity/AcDbCurve.h"

class AcDbRay : public AcDbCurve {
 public:
  ACDB_DECLARE_MEMBERS(AcDbRay);
  AcDbRay() = default;

  AcGePoint3d basePoint() const { return m_base; }
  Acad::ErrorStatus setBasePoint(const AcGePoint3d& p);
  AcGeVector3d unitDir() const { return m_direction; }
  // The direction is kept as a unit vector; a zero vector is refused.
  Acad::ErrorStatus setUnitDir(const AcGeVector3d& direction);

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

 protected:
  AcDbRay(const AcDbRay&) = default;
  void getPieces(std::vector<ge::CurvePiece>& pieces) const override;

 private:
  AcGePoint3d m_base;
  AcGeVector3d m_direction = AcGeVector3d::kXAxis;
};
