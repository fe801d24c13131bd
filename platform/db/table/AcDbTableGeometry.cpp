// Where a table's cells are in the world, and how the table moves and explodes.

#include <algorithm>
#include <cmath>

#include "db/table/AcDbTable.h"
#include "db/table/TableGraphics.h"

using dbtable::CellRange;

void AcDbTable::cellBox(const CellRange& range, double& x0, double& y0, double& x1, double& y1) const
{
  const auto& widths = m_grid.widths();
  const auto& heights = m_grid.heights();
  x0 = 0;
  for (int c = 0; c < range.colMin; ++c)
    x0 += widths[static_cast<std::size_t>(c)];
  x1 = x0;
  for (int c = range.colMin; c <= range.colMax; ++c)
    x1 += widths[static_cast<std::size_t>(c)];
  y0 = 0;
  for (int r = 0; r < range.rowMin; ++r)
    y0 -= heights[static_cast<std::size_t>(r)];
  y1 = y0;
  for (int r = range.rowMin; r <= range.rowMax; ++r)
    y1 -= heights[static_cast<std::size_t>(r)];
}

Acad::ErrorStatus AcDbTable::GetCellCorners(int row, int col, bool outerEdges, AcGePoint3dArray& corners) const
{
  if (!validCell(row, col))
    return Acad::eInvalidInput;
  double x0, y0, x1, y1;
  cellBox(regionOf(row, col), x0, y0, x1, y1);
  if (!outerEdges) {
    double hm = std::min(GetHorizontalMargin(), (x1 - x0) / 2);
    double vm = std::min(GetVerticalMargin(), (y0 - y1) / 2);
    x0 += hm;
    x1 -= hm;
    y0 -= vm;
    y1 += vm;
  }
  AcGeMatrix3d xform = blockTransform();
  corners.removeAll();
  corners.append(xform * AcGePoint3d(x0, y0, 0));
  corners.append(xform * AcGePoint3d(x1, y0, 0));
  corners.append(xform * AcGePoint3d(x0, y1, 0));
  corners.append(xform * AcGePoint3d(x1, y1, 0));
  return Acad::eOk;
}

bool AcDbTable::hitTestCell(const AcGePoint3d& point, int& row, int& col) const
{
  AcGePoint3d local = blockTransform().inverse() * point;
  double tol = AcGeContext::gTol.equalPoint();
  if (local.x < -tol || local.y > tol)
    return false;
  double x = 0;
  int c = 0;
  for (; c < m_grid.cols(); ++c) {
    x += m_grid.widths()[static_cast<std::size_t>(c)];
    if (local.x < x || (c == m_grid.cols() - 1 && local.x <= x + tol))
      break;
  }
  double y = 0;
  int r = 0;
  for (; r < m_grid.rows(); ++r) {
    y -= m_grid.heights()[static_cast<std::size_t>(r)];
    if (local.y > y || (r == m_grid.rows() - 1 && local.y >= y - tol))
      break;
  }
  if (c >= m_grid.cols() || r >= m_grid.rows())
    return false;
  row = r;
  col = c;
  return true;
}

Acad::ErrorStatus AcDbTable::getGeomExtents(AcDbExtents& extents) const
{
  extents = AcDbExtents(AcGePoint3d(0, -height(), 0), AcGePoint3d(width(), 0, 0));
  extents.transformBy(blockTransform());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::transformBy(const AcGeMatrix3d& xform)
{
  if (!xform.isUniScaledOrtho())
    return Acad::eCannotScaleNonUniformly;
  Acad::ErrorStatus es = AcDbBlockReference::transformBy(xform);
  if (es != Acad::eOk)
    return es;
  // A table keeps scale 1: its sizes take the scale instead.
  double s = xform.scale();
  setScaleFactors(AcGeScale3d(1));
  if (std::fabs(s - 1) <= 1e-12)
    return Acad::eOk;
  double hm = GetHorizontalMargin(), vm = GetVerticalMargin();
  for (double& h : m_grid.heights())
    h *= s;
  for (double& w : m_grid.widths())
    w *= s;
  PutHorizontalMargin(hm * s);
  PutVerticalMargin(vm * s);
  for (int r = 0; r < m_grid.rows(); ++r)
    for (int c = 0; c < m_grid.cols(); ++c) {
      PutCellTextHeight(r, c, GetCellTextHeight(r, c) * s);
      if (auto* content = blockContent(r, c))
        content->scale *= s;
    }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::explode(AcDbVoidPtrArray& entities) const
{
  std::vector<AcDbEntity*> graphics;
  TableGraphics::build(*this, graphics);
  AcGeMatrix3d xform = blockTransform();
  for (AcDbEntity* entity : graphics) {
    entity->transformBy(xform);
    entities.append(entity);
  }
  return Acad::eOk;
}
