#pragma once
// Entities that are curves: closest points and the pieces they are drawn of.

#include "db/entity/AcDbEntity.h"

class AcDbCurve : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCurve);

  // The point on the curve nearest to `given`; with `extend` the open ends of the curve run on.
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& closest,
                                              bool extend = false) const;
  virtual bool isClosed() const { return false; }

  bool getCurvePieces(std::vector<ge::CurvePiece>& pieces, bool extend) const override;

 protected:
  AcDbCurve() = default;
  AcDbCurve(const AcDbCurve&) = default;
  // The curve's pieces in order from start to end.
  virtual void getPieces(std::vector<ge::CurvePiece>& pieces) const = 0;
};
