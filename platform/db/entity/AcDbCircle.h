/*
 * Describes a circle by centre, unit normal and radius and presents it to the curve code as one
 * arc piece. arc() builds that piece and getPieces hands it on, which is what the base class needs
 * for intersections and closest points.
 */
#pragma once
// A full circle.

#include "db/entity/AcDbCurve.h"

class AcDbCircle : public AcDbCurve {
 public:
  ACDB_DECLARE_MEMBERS(AcDbCircle);
  AcDbCircle() = default;
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);

  AcGePoint3d center() const { return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& p);
  double radius() const { return m_radius; }
  Acad::ErrorStatus setRadius(double radius);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  // A closed curve has no ends to run on, so asking for extension leaves the circle's piece as it
  // is.
  bool isClosed() const override { return true; }
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

 protected:
  AcDbCircle(const AcDbCircle&) = default;
  void getPieces(std::vector<ge::CurvePiece>& pieces) const override;

 private:
  ge::ArcPiece arc() const;
  AcGePoint3d m_center;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  // Zero until given a value; setRadius refuses to set it back to zero.
  double m_radius = 0;
};
