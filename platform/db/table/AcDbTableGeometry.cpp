// Where a table's cells are in the world, and how the table moves and explodes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "db/internal/Stub.h"
#include "db/internal/Text.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "db/table/TableGraphics.h"

using dbtable::CellRange;

namespace {

// Where each column begins (then the table's right) and each row's top (then the table's
// bottom, downwards), summed in order from the table's corner as one cell's place would be.
// Asking where every cell of a table is asks with the same sizes again and again, so the last
// sums are kept with the sizes they came from, and summed again when those differ.
struct Offsets {
  std::vector<double> widths, heights, lefts, tops;
};

const Offsets& offsetsOf(const dbtable::TableGrid& grid)
{
  static Offsets kept;
  auto same = [](const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
  };
  auto sum = [](const std::vector<double>& sizes, double sign, std::vector<double>& out) {
    out.assign(1, 0.0);
    for (double size : sizes)
      out.push_back(out.back() + sign * size);
  };
  if (!same(kept.widths, grid.widths())) {
    kept.widths = grid.widths();
    sum(kept.widths, 1, kept.lefts);
  }
  if (!same(kept.heights, grid.heights())) {
    kept.heights = grid.heights();
    sum(kept.heights, -1, kept.tops);
  }
  return kept;
}

}  // namespace

void AcDbTable::cellBox(const CellRange& range, double& x0, double& y0, double& x1, double& y1) const
{
  const Offsets& offsets = offsetsOf(m_grid);
  x0 = offsets.lefts[static_cast<std::size_t>(range.colMin)];
  x1 = offsets.lefts[static_cast<std::size_t>(range.colMax + 1)];
  y0 = offsets.tops[static_cast<std::size_t>(range.rowMin)];
  y1 = offsets.tops[static_cast<std::size_t>(range.rowMax + 1)];
}

namespace {

// The table's placement in the world. Asking for the corners of every cell of a table asks for
// the same transform again and again, so the last one is kept with exactly what it was made
// from, and made again when any of that differs.
AcGeMatrix3d placement(const AcDbTable& table)
{
  struct Kept {
    std::array<double, 13> from{};
    AcGeMatrix3d xform;
    bool valid = false;
  };
  static Kept kept;
  AcGePoint3d origin;
  if (auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(table.blockTableRecord()))
    origin = block->origin();
  AcGePoint3d at = table.position();
  AcGeVector3d normal = table.normal();
  AcGeScale3d scale = table.scaleFactors();
  std::array<double, 13> from{at.x,     at.y,     at.z,     normal.x, normal.y, normal.z,          scale.sx,
                              scale.sy, scale.sz, origin.x, origin.y, origin.z, table.rotation()};
  if (!kept.valid || from != kept.from) {
    kept.xform = table.blockTransform();
    kept.from = from;
    kept.valid = true;
  }
  return kept.xform;
}

}  // namespace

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
  AcGeMatrix3d xform = placement(*this);
  corners.removeAll();
  corners.append(xform * AcGePoint3d(x0, y0, 0));
  corners.append(xform * AcGePoint3d(x1, y0, 0));
  corners.append(xform * AcGePoint3d(x0, y1, 0));
  corners.append(xform * AcGePoint3d(x1, y1, 0));
  return Acad::eOk;
}

void AcDbTable::visitAllCellCorners(const CellCornersVisitor& visit) const
{
  const int rows = m_grid.rows(), cols = m_grid.cols();
  if (rows <= 0 || cols <= 0)
    return;
  // Copies: the visitor may ask another table, and the kept sums and placement are shared.
  const Offsets offsets = offsetsOf(m_grid);
  const AcGeMatrix3d xform = placement(*this);
  // A corner is the placement applied to (x, y, 0). Its products are taken once for each
  // column edge and row edge, then added in the order the placement adds them.
  const auto& e = xform.entry;
  std::vector<AcGeVector3d> alongX, alongY;
  alongX.reserve(offsets.lefts.size());
  for (double x : offsets.lefts)
    alongX.emplace_back(e[0][0] * x, e[1][0] * x, e[2][0] * x);
  alongY.reserve(offsets.tops.size());
  for (double y : offsets.tops)
    alongY.emplace_back(e[0][1] * y, e[1][1] * y, e[2][1] * y);
  const double zero = 0;
  const AcGeVector3d alongZ(e[0][2] * zero, e[1][2] * zero, e[2][2] * zero);
  auto corner = [&](int col, int row) {
    const AcGeVector3d& x = alongX[static_cast<std::size_t>(col)];
    const AcGeVector3d& y = alongY[static_cast<std::size_t>(row)];
    return AcGePoint3d(x.x + y.x + alongZ.x + e[0][3], x.y + y.y + alongZ.y + e[1][3], x.z + y.z + alongZ.z + e[2][3]);
  };
  // The merged region of each cell, looked up in a map of the table only when it has one.
  std::vector<CellRange> merges = m_grid.mergedRanges();
  std::vector<int> mergeOf;
  if (!merges.empty()) {
    mergeOf.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), -1);
    for (std::size_t m = 0; m < merges.size(); ++m)
      for (int r = merges[m].rowMin; r <= merges[m].rowMax; ++r)
        for (int c = merges[m].colMin; c <= merges[m].colMax; ++c)
          mergeOf[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)] =
              static_cast<int>(m);
  }
  AcGePoint3d corners[4];
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      CellRange region{row, row, col, col};
      if (!mergeOf.empty()) {
        int m = mergeOf[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col)];
        if (m >= 0)
          region = merges[static_cast<std::size_t>(m)];
      }
      corners[0] = corner(region.colMin, region.rowMin);
      corners[1] = corner(region.colMax + 1, region.rowMin);
      corners[2] = corner(region.colMin, region.rowMax + 1);
      corners[3] = corner(region.colMax + 1, region.rowMax + 1);
      visit(row, col, corners);
    }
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
  noteAllChanged();
  // Everything scales together: what fitted still fits, and what did not is left as it was.
  std::vector<std::pair<int, int>> toFit = m_cellsToFit;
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
  m_cellsToFit = std::move(toFit);
  return Acad::eOk;
}

// ---- Rows that grow to fit their text ---------------------------------------------------------

namespace {

// Lines of drawn text: MText paragraphs (\P) of words wrapped at blanks within `width`, a
// character `advance` wide; a word longer than the line stands alone.
int lineCount(std::wstring_view text, double width, double advance)
{
  const auto fits = static_cast<std::size_t>(std::max(1.0, std::floor(width / advance)));
  int lines = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(L"\\P", start);
    std::wstring_view paragraph = text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
    ++lines;
    std::size_t line = 0;  // characters on the current line
    std::size_t pos = 0;
    while (pos <= paragraph.size()) {
      std::size_t blank = paragraph.find(L' ', pos);
      if (blank == std::wstring_view::npos)
        blank = paragraph.size();
      std::size_t word = blank - pos;
      if (line > 0 && line + 1 + word > fits) {
        ++lines;
        line = word;
      } else {
        line += (line > 0 ? 1 : 0) + word;
      }
      pos = blank + 1;
    }
    if (end == std::wstring_view::npos)
      return lines;
    start = end + 2;
  }
}

}  // namespace

struct AcDbTable::FitSizes {
  const std::vector<double>* lefts;
  double horizontalMargin, verticalMargin;
  double styleHeights[3];  // of the first row, the second and the rest: only those differ in kind
};

AcDbTable::FitSizes AcDbTable::fitSizes() const
{
  auto styleHeight = [&](int row) { return std::get<double>(styleCellValue(row, CellProperty::TextHeight)); };
  return {&offsetsOf(m_grid).lefts, GetHorizontalMargin(), GetVerticalMargin(), {styleHeight(0), styleHeight(1), styleHeight(2)}};
}

double AcDbTable::GetCellContentHeight(int row, int col) const
{
  return validCell(row, col) ? contentHeight(row, col, fitSizes()) : 0;
}

double AcDbTable::contentHeight(int row, int col, const FitSizes& sizes) const
{
  CellRange region = regionOf(row, col);
  const dbtable::TableCell& cell = m_grid.cell(region.rowMin, region.colMin);
  if (cell.kind != AcDb::kTextCell || cell.text.empty())
    return 0;
  double height = (cell.overrides & cellPropertyInfo(CellProperty::TextHeight).overrideBit) != 0
                      ? cell.textHeight
                      : sizes.styleHeights[std::min(region.rowMin, 2)];
  if (!(height > 0))
    return 0;
  const std::vector<double>& lefts = *sizes.lefts;
  double x0 = lefts[static_cast<std::size_t>(region.colMin)], x1 = lefts[static_cast<std::size_t>(region.colMax + 1)];
  double width = x1 - x0 - 2 * sizes.horizontalMargin;
  // Lines are 5/3 of the text height apart, as the editor draws MText.
  int lines = lineCount(cell.text, width, height * dbinternal::kCharAdvance);
  return height * (1 + 5.0 / 3.0 * (lines - 1)) + 2 * sizes.verticalMargin;
}

void AcDbTable::noteFitAll()
{
  for (int r = 0; r < m_grid.rows(); ++r)
    for (int c = 0; c < m_grid.cols(); ++c)
      noteFit(r, c);
}

void AcDbTable::growRowsToFit()
{
  std::vector<std::pair<int, int>> cells = std::move(m_cellsToFit);
  m_cellsToFit.clear();
  if (!std::is_sorted(cells.begin(), cells.end()))
    std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  // Only heights change below: the columns' edges are summed once.
  std::vector<double> lefts = offsetsOf(m_grid).lefts;
  FitSizes sizes = fitSizes();
  sizes.lefts = &lefts;
  auto& heights = m_grid.heights();
  for (auto [row, col] : cells) {
    if (!validCell(row, col))
      continue;  // gone with a row or column taken out since
    CellRange region = regionOf(row, col);
    double have = 0;
    for (int r = region.rowMin; r <= region.rowMax; ++r)
      have += heights[static_cast<std::size_t>(r)];
    double needed = contentHeight(row, col, sizes);
    if (needed > have * (1 + 1e-9)) {
      heights[static_cast<std::size_t>(region.rowMax)] += needed - have;
      noteAllChanged();  // every row below moves
    }
  }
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
