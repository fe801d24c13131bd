#pragma once
// A planar polyline: straight or arc segments (bulges) between vertices, open or closed.

#include <vector>

#include "db/entity/AcDbCurve.h"

class AcDb2dPolyline : public AcDbCurve {
 public:
  ACDB_DECLARE_MEMBERS(AcDb2dPolyline);

  struct Vertex {
    AcGePoint3d position;  // x and y in the polyline's plane; z is the elevation
    double bulge = 0;      // tan of a quarter of the segment's included angle; 0 is straight
    double startWidth = 0;
    double endWidth = 0;
  };

  AcDb2dPolyline() = default;
  // The vertices' x and y with the given elevation.
  AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0, bool closed = false,
                 double defaultStartWidth = 0, double defaultEndWidth = 0, const AcGeDoubleArray* bulges = nullptr);

  AcDb::Poly2dType polyType() const { return m_type; }
  double elevation() const { return m_elevation; }
  AcGeVector3d normal() const { return m_normal; }
  double defaultStartWidth() const { return m_startWidth; }
  double defaultEndWidth() const { return m_endWidth; }

  int numVerts() const { return static_cast<int>(m_vertices.size()); }
  const Vertex& vertexAt(int index) const { return m_vertices.at(static_cast<std::size_t>(index)); }
  // The widths of the segment that starts at the vertex; negative widths are refused.
  Acad::ErrorStatus setWidthsAt(int index, double startWidth, double endWidth);

  bool isClosed() const override { return m_closed; }
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

 protected:
  AcDb2dPolyline(const AcDb2dPolyline&) = default;
  void getPieces(std::vector<ge::CurvePiece>& pieces) const override;

 private:
  AcGePoint3d worldPoint(const Vertex& v) const { return {v.position.x, v.position.y, m_elevation}; }

  AcDb::Poly2dType m_type = AcDb::k2dSimplePoly;
  std::vector<Vertex> m_vertices;
  double m_elevation = 0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  bool m_closed = false;
  double m_startWidth = 0, m_endWidth = 0;
};
