/*
 * Keeps a segment as two end points and presents it to the curve code as a single linear piece.
 * The curve is open, so extending it runs the segment on past both ends.
 */
#pragma once
// A straight segment.

#include "db/entity/AcDbCurve.h"

class AcDbLine : public AcDbCurve {
 public:
  ACDB_DECLARE_MEMBERS(AcDbLine);
  AcDbLine() = default;
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}

  AcGePoint3d startPoint() const { return m_start; }
  AcGePoint3d endPoint() const { return m_end; }
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& p);

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

 protected:
  AcDbLine(const AcDbLine&) = default;
  void getPieces(std::vector<ge::CurvePiece>& pieces) const override;

 private:
  AcGePoint3d m_start, m_end;
};
