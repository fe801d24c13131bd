/*
 * Keeps a table's cells, shared grid lines and merged regions consistent while rows and columns
 * come and go and ranges are merged or split. Inserting and removing both go through one routine
 * that copies the old slices into new storage under an index mapping; the sizes and region bounds
 * are adjusted next, and the cells' region numbers are rewritten last. A cell refers to its region
 * by slot number, so joining and splitting free and reuse slots in place, and slots are renumbered
 * only when the whole index is rebuilt.
 */
#include "db/table/TableGrid.h"

#include <algorithm>
#include <utility>

namespace dbtable {

// The kind falls back to text because the block is left out, and the region number stays -1 until
// the merge index is rebuilt.
TableCell TableCell::formatOnly() const
{
  TableCell copy;
  copy.overrides = overrides;
  copy.alignment = alignment;
  copy.fillNone = fillNone;
  copy.fillColor = fillColor;
  copy.textColor = textColor;
  copy.textStyle = textStyle;
  copy.textHeight = textHeight;
  copy.rotation = rotation;
  return copy;
}

void TableGrid::reset(int rows, int cols, double rowHeight, double colWidth)
{
  m_rows = rows;
  m_cols = cols;
  m_heights.assign(static_cast<std::size_t>(rows), rowHeight);
  m_widths.assign(static_cast<std::size_t>(cols), colWidth);
  m_cells.assign(static_cast<std::size_t>(rows * cols), TableCell());
  m_horizontal.assign(static_cast<std::size_t>((rows + 1) * cols), GridLine());
  m_vertical.assign(static_cast<std::size_t>(rows * (cols + 1)), GridLine());
  m_merges.clear();
  m_freeMerges.clear();
}

template <typename Source, typename LineSource>
void TableGrid::rebuild(bool alongRows, int count, Source source, int ref, LineSource lineSource)
{
  int newRows = alongRows ? count : m_rows;
  int newCols = alongRows ? m_cols : count;
  // A new slice reads from `ref`, for its cells' format and for the lines that run between them.
  // When removing, `source` gives no -1, so that caller can pass -1 as `ref`.
  auto slot = [&](int i) { return source(i) >= 0 ? source(i) : ref; };
  SharedChunks<TableCell> cells;
  cells.reserve(static_cast<std::size_t>(newRows * newCols));
  for (int r = 0; r < newRows; ++r)
    for (int c = 0; c < newCols; ++c) {
      bool isNew = source(alongRows ? r : c) < 0;
      const TableCell& old = alongRows ? cell(slot(r), c) : cell(r, slot(c));
      cells.push_back(isNew ? old.formatOnly() : old);
    }
  SharedChunks<GridLine, 256> horizontal, vertical;
  horizontal.reserve(static_cast<std::size_t>((newRows + 1) * newCols));
  vertical.reserve(static_cast<std::size_t>(newRows * (newCols + 1)));
  // There is one more line than there are slices across the axis, so these lines need a mapping of
  // their own; the lines of the other direction simply follow their slice.
  for (int k = 0; k <= newRows; ++k)
    for (int c = 0; c < newCols; ++c)
      horizontal.push_back(alongRows ? this->horizontal(lineSource(k), c) : this->horizontal(k, slot(c)));
  for (int r = 0; r < newRows; ++r)
    for (int k = 0; k <= newCols; ++k)
      vertical.push_back(alongRows ? this->vertical(slot(r), k) : this->vertical(r, lineSource(k)));
  // The accessors compute positions from m_cols, so the counts may change only after everything
  // has been read from the old arrays.
  m_cells = std::move(cells);
  m_horizontal = std::move(horizontal);
  m_vertical = std::move(vertical);
  m_rows = newRows;
  m_cols = newCols;
}

namespace {

// The range's bounds along one axis.
int& lowOf(CellRange& r, bool alongRows) { return alongRows ? r.rowMin : r.colMin; }
int& highOf(CellRange& r, bool alongRows) { return alongRows ? r.rowMax : r.colMax; }

}  // namespace

// For a region on rows 2..4 and two new rows: at 2 it moves to 4..6, at 3 it grows to 2..6, at 5
// it stays, since the new rows come after it.
void shiftRangeForInsert(CellRange& r, bool alongRows, int at, int count)
{
  int& low = lowOf(r, alongRows);
  int& high = highOf(r, alongRows);
  if (at <= low) {
    low += count;
    high += count;
  } else if (at <= high) {
    high += count;
  }
}

// False when nothing of the range is left.
bool shrinkRangeForRemove(CellRange& r, bool alongRows, int at, int count)
{
  int& low = lowOf(r, alongRows);
  int& high = highOf(r, alongRows);
  int end = at + count;
  // A bound inside the removed span snaps to its edge. Rows 2..5 without 4..6 become 2..3; without
  // 1..3 they become 1..2, the old rows 4 and 5. Without 2..5 the result is 2..1, which is how an
  // emptied range is recognised; the bounds are written even then.
  int newLow = low < at ? low : low >= end ? low - count : at;
  int newHigh = high < at ? high : high >= end ? high - count : at - 1;
  low = newLow;
  high = newHigh;
  return newLow <= newHigh;
}

void TableGrid::insertRows(int at, int count, double height) { insertAlong(true, at, count, height); }
void TableGrid::insertColumns(int at, int count, double width) { insertAlong(false, at, count, width); }
void TableGrid::removeRows(int at, int count) { removeAlong(true, at, count); }
void TableGrid::removeColumns(int at, int count) { removeAlong(false, at, count); }

void TableGrid::insertAlong(bool alongRows, int at, int count, double size)
{
  int slices = alongRows ? m_rows : m_cols;
  int ref = at < slices ? at : slices - 1;
  int insertLine = ref + 1;
  rebuild(
      alongRows, slices + count, [&](int i) { return i < at ? i : i < at + count ? -1 : i - count; }, ref,
      [&](int k) { return k < insertLine ? k : k < insertLine + count ? ref : k - count; });
  std::vector<double>& sizes = alongRows ? m_heights : m_widths;
  sizes.insert(sizes.begin() + at, static_cast<std::size_t>(count), size);
  for (CellRange& r : m_merges)
    if (r.rowMin >= 0)
      shiftRangeForInsert(r, alongRows, at, count);
  // New cells carry no region number, so a region that grew over them must be written into its
  // cells again.
  rebuildMergeIndex();
}

void TableGrid::moveRegionContent(bool alongRows, int at, int count)
{
  for (const CellRange& r : m_merges) {
    int low = alongRows ? r.rowMin : r.colMin;
    int high = alongRows ? r.rowMax : r.colMax;
    // Only a region that starts among the removed slices and reaches beyond them has content to
    // rescue. With rows 2..3 going, a region on rows 2..5 copies its first cell to row 4, which
    // then becomes row 2.
    if (r.rowMin < 0 || low < at || low >= at + count || high < at + count)
      continue;
    // The region keeps rows (columns) after the removed ones: its first surviving cell takes
    // what the region showed.
    int toRow = alongRows ? at + count : r.rowMin;
    int toCol = alongRows ? r.colMin : at + count;
    int merge = cell(toRow, toCol).merge;
    cell(toRow, toCol) = cell(r.rowMin, r.colMin);
    cell(toRow, toCol).merge = merge;
  }
}

void TableGrid::removeAlong(bool alongRows, int at, int count)
{
  // This has to come first: it needs the old indexes and the cells that are about to go.
  moveRegionContent(alongRows, at, count);
  int slices = alongRows ? m_rows : m_cols;
  bool toEnd = at + count == slices;
  rebuild(
      alongRows, slices - count, [&](int i) { return i < at ? i : i + count; }, -1,
      [&](int k) { return (toEnd ? k < at : k <= at) ? k : k + count; });
  std::vector<double>& sizes = alongRows ? m_heights : m_widths;
  sizes.erase(sizes.begin() + at, sizes.begin() + at + count);
  for (CellRange& r : m_merges)
    if (r.rowMin >= 0 && !shrinkRangeForRemove(r, alongRows, at, count))
      r.rowMin = -1;
  rebuildMergeIndex();
}

// Dropping free and single-cell slots changes the slot numbers, so the number in each cell is
// cleared and then set from the compacted list. The region bounds must already fit the new grid
// size.
void TableGrid::rebuildMergeIndex()
{
  std::vector<CellRange> live;
  for (const CellRange& r : m_merges)
    if (r.rowMin >= 0 && !r.isSingleCell())
      live.push_back(r);
  m_merges = std::move(live);
  m_freeMerges.clear();
  for (std::size_t i = 0; i < m_cells.size(); ++i)
    if (std::as_const(m_cells)[i].merge != -1)  // a cell only read stays shared with copies
      m_cells[i].merge = -1;
  for (std::size_t i = 0; i < m_merges.size(); ++i) {
    const CellRange& r = m_merges[i];
    for (int row = r.rowMin; row <= r.rowMax; ++row)
      for (int col = r.colMin; col <= r.colMax; ++col)
        cell(row, col).merge = static_cast<int>(i);
  }
}

// An estimate: a block counts with its fixed size, without its attribute list, and kept values are
// left out.
std::size_t TableGrid::bytesHeldAlone() const
{
  auto none = [](const GridLine&) { return std::size_t(0); };
  return m_cells.bytesHeldAlone([](const TableCell& c) { return c.text.bytesOnHeap() + (c.block ? sizeof(BlockContent) : 0); }) +
         m_horizontal.bytesHeldAlone(none) + m_vertical.bytesHeldAlone(none) +
         (m_heights.capacity() + m_widths.capacity()) * sizeof(double) + m_merges.capacity() * sizeof(CellRange);
}

// The pointer leads into the slot list, so joining, splitting, inserting or removing can
// invalidate it or change what it points to. Cells outside the grid give null.
const CellRange* TableGrid::mergeAt(int row, int col) const
{
  if (!isValidCell(row, col))
    return nullptr;
  int m = cell(row, col).merge;
  return m >= 0 ? &m_merges[static_cast<std::size_t>(m)] : nullptr;
}

// The range must lie inside the grid, as its cells are reached unchecked. The first pass changes
// nothing, so a refusal leaves the regions as they were: joining rows 0..2 fails when a region
// covers rows 2..3 of the same columns.
bool TableGrid::join(const CellRange& range)
{
  if (range.isSingleCell())
    return false;
  std::vector<int> absorbed;
  for (int row = range.rowMin; row <= range.rowMax; ++row)
    for (int col = range.colMin; col <= range.colMax; ++col) {
      int m = cell(row, col).merge;
      if (m < 0)
        continue;
      const CellRange& region = m_merges[static_cast<std::size_t>(m)];
      if (!range.contains(region))
        return false;
      if (region == range)
        return true;
      // A region is met once for each of its cells. Its slot must be freed only once, or two later
      // regions could be given the same slot.
      if (std::find(absorbed.begin(), absorbed.end(), m) == absorbed.end())
        absorbed.push_back(m);
    }
  for (int m : absorbed) {
    // The slot stays in the list, because erasing it would shift the numbers that other cells
    // hold.
    m_merges[static_cast<std::size_t>(m)].rowMin = -1;
    m_freeMerges.push_back(m);
  }
  int slot;
  if (!m_freeMerges.empty()) {
    slot = m_freeMerges.back();
    m_freeMerges.pop_back();
    m_merges[static_cast<std::size_t>(slot)] = range;
  } else {
    slot = static_cast<int>(m_merges.size());
    m_merges.push_back(range);
  }
  for (int row = range.rowMin; row <= range.rowMax; ++row)
    for (int col = range.colMin; col <= range.colMax; ++col)
      cell(row, col).merge = slot;
  return true;
}

bool TableGrid::split(const CellRange& range)
{
  if (!isValidCell(range.rowMin, range.colMin))
    return false;
  int m = cell(range.rowMin, range.colMin).merge;
  // An exact match also proves that the rest of the range lies in the grid, as only its first cell
  // was checked.
  if (m < 0 || !(m_merges[static_cast<std::size_t>(m)] == range))
    return false;
  for (int row = range.rowMin; row <= range.rowMax; ++row)
    for (int col = range.colMin; col <= range.colMax; ++col)
      cell(row, col).merge = -1;
  m_merges[static_cast<std::size_t>(m)].rowMin = -1;
  m_freeMerges.push_back(m);
  return true;
}

std::vector<CellRange> TableGrid::mergedRanges() const
{
  std::vector<CellRange> live;
  for (const CellRange& r : m_merges)
    if (r.rowMin >= 0)
      live.push_back(r);
  // Slot order depends on which slots were reused; sorting by top left cell gives an order that
  // does not. Regions do not overlap, so there are no ties.
  std::sort(live.begin(), live.end(), [](const CellRange& a, const CellRange& b) {
    return a.rowMin != b.rowMin ? a.rowMin < b.rowMin : a.colMin < b.colMin;
  });
  return live;
}

}  // namespace dbtable
