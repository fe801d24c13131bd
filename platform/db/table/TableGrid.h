#pragma once
// What a table holds, without the database around it: row heights and column widths, the
// cells, the grid lines between them and the merged regions.
//
// Grid lines are kept once: the line above row r (r = 0..rows) in column c, and the line left
// of column c (c = 0..cols) in row r. A cell's bottom line is the next row's top line and its
// right line the next column's left line, so both cells see one change.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/AcCmColor.h"
#include "db/AcDbLineWeight.h"
#include "db/AcDbObjectId.h"
#include "db/KeptTags.h"
#include "db/table/CellText.h"
#include "db/table/SharedChunks.h"

namespace dbtable {

// An inclusive rectangle of cells.
struct CellRange {
  int rowMin = 0, rowMax = 0, colMin = 0, colMax = 0;

  bool contains(int row, int col) const { return row >= rowMin && row <= rowMax && col >= colMin && col <= colMax; }
  bool contains(const CellRange& o) const
  {
    return o.rowMin >= rowMin && o.rowMax <= rowMax && o.colMin >= colMin && o.colMax <= colMax;
  }
  bool overlaps(const CellRange& o) const
  {
    return o.rowMin <= rowMax && o.rowMax >= rowMin && o.colMin <= colMax && o.colMax >= colMin;
  }
  bool isSingleCell() const { return rowMin == rowMax && colMin == colMax; }
  bool operator==(const CellRange&) const = default;
};

// How a range moves when rows (alongRows) or columns are inserted at `at`: down (right) when
// they come before it, bigger when they come inside it.
void shiftRangeForInsert(CellRange& range, bool alongRows, int at, int count);
// How a range shrinks when rows (columns) at..at+count-1 go; false when nothing is left.
bool shrinkRangeForRemove(CellRange& range, bool alongRows, int at, int count);

// Which of a line's properties the table sets itself instead of taking them from the style.
enum EdgeOverride : std::uint8_t { kEdgeColor = 1, kEdgeLineWeight = 2, kEdgeVisibility = 4 };

struct GridLine {
  std::uint8_t overrides = 0;
  bool visible = true;
  AcDb::LineWeight weight = AcDb::kLnWtByBlock;
  AcCmColor color;
};

struct BlockContent {
  AcDbObjectId block;
  double scale = 1;
  bool autoFit = false;
  std::vector<std::pair<AcDbObjectId, std::wstring>> attributes;  // by attribute definition
};

// A cell value of a kind the table does not model (a number, a date, a point with its format),
// as a file gave it; the cell shows `text`. Written back while the cell's text is unchanged.
struct KeptCellValue {
  std::wstring text;
  dbinternal::KeptTags tags;
};

// A value that few cells have, kept on the heap and copied with the cell, so that the others
// carry a pointer for it instead of its room.
template <typename T>
class RareValue {
 public:
  RareValue() = default;
  RareValue(const RareValue& other) : m_value(copyOf(other)) {}
  RareValue(RareValue&&) noexcept = default;
  RareValue& operator=(const RareValue& other)
  {
    if (this != &other)
      m_value = copyOf(other);
    return *this;
  }
  RareValue& operator=(RareValue&&) noexcept = default;
  RareValue& operator=(T value)
  {
    m_value = std::make_unique<T>(std::move(value));
    return *this;
  }
  ~RareValue() = default;

  explicit operator bool() const { return m_value != nullptr; }
  T& operator*() { return *m_value; }
  const T& operator*() const { return *m_value; }
  T* operator->() { return m_value.get(); }
  const T* operator->() const { return m_value.get(); }
  void reset() { m_value.reset(); }

 private:
  static std::unique_ptr<T> copyOf(const RareValue& other)
  {
    return other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
  }
  std::unique_ptr<T> m_value;
};

struct TableCell {
  std::uint32_t overrides = 0;  // bits of the cell's own properties (CellPropertyInfo)
  std::uint8_t kind = 1;        // 1 text, 2 block
  std::uint8_t alignment = 1;
  bool fillNone = true;
  AcCmColor fillColor;
  AcCmColor textColor;
  AcDbObjectId textStyle;
  double textHeight = 0;
  double rotation = 0;
  CellText text;
  RareValue<BlockContent> block;
  std::shared_ptr<const KeptCellValue> keptValue;
  int merge = -1;  // the merged region the cell lies in, -1 for none

  // The same format with no content.
  TableCell formatOnly() const;
};

// Table-wide overrides by kind of row and grid line that a file gave and the table keeps
// without modelling: their override flags and values, written back as they came.
struct KeptTableOverrides {
  std::uint32_t borderColors = 0, borderWeights = 0, borderVisibility = 0;
  dbinternal::KeptTags tags;
};

class TableGrid {
 public:
  int rows() const { return m_rows; }
  int cols() const { return m_cols; }
  bool isValidCell(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }

  std::vector<double>& heights() { return m_heights; }
  const std::vector<double>& heights() const { return m_heights; }
  std::vector<double>& widths() { return m_widths; }
  const std::vector<double>& widths() const { return m_widths; }

  TableCell& cell(int row, int col) { return m_cells[index(row, col)]; }
  const TableCell& cell(int row, int col) const { return m_cells[index(row, col)]; }
  // The line above row `line` (0..rows) in column col.
  GridLine& horizontal(int line, int col) { return m_horizontal[static_cast<std::size_t>(line * m_cols + col)]; }
  const GridLine& horizontal(int line, int col) const
  {
    return m_horizontal[static_cast<std::size_t>(line * m_cols + col)];
  }
  // The line left of column `line` (0..cols) in row `row`.
  GridLine& vertical(int row, int line) { return m_vertical[static_cast<std::size_t>(row * (m_cols + 1) + line)]; }
  const GridLine& vertical(int row, int line) const
  {
    return m_vertical[static_cast<std::size_t>(row * (m_cols + 1) + line)];
  }
  // One edge of a cell: 1 top, 2 right, 4 bottom, 8 left.
  GridLine& edge(int row, int col, int which)
  {
    switch (which) {
    case 1: return horizontal(row, col);
    case 4: return horizontal(row + 1, col);
    case 8: return vertical(row, col);
    default: return vertical(row, col + 1);
    }
  }
  const GridLine& edge(int row, int col, int which) const
  {
    switch (which) {
    case 1: return horizontal(row, col);
    case 4: return horizontal(row + 1, col);
    case 8: return vertical(row, col);
    default: return vertical(row, col + 1);
    }
  }

  // A fresh grid of equal rows and columns; everything else is dropped.
  void reset(int rows, int cols, double rowHeight, double colWidth);

  // New rows (or columns) before index `at` (0..count of rows); they take the format, but
  // not the content, of the row they are inserted at (the last row when appended). Merged
  // regions move down, or grow when the rows go inside them.
  void insertRows(int at, int count, double height);
  void insertColumns(int at, int count, double width);
  // Removes rows (columns) at..at+count-1. Merged regions shrink; the content of a region
  // whose first row goes moves to its new first row; a region left one cell is dissolved.
  void removeRows(int at, int count);
  void removeColumns(int at, int count);

  // The merged region the cell lies in.
  const CellRange* mergeAt(int row, int col) const;
  // Merges the range; regions inside it are absorbed. False when the range cuts through a
  // merged region or is a single cell.
  bool join(const CellRange& range);
  // Splits the merged region that is exactly `range`; false when there is none.
  bool split(const CellRange& range);
  std::vector<CellRange> mergedRanges() const;

  // The memory this grid holds that no copy of it shares, roughly.
  std::size_t bytesHeldAlone() const;

 private:
  std::size_t index(int row, int col) const { return static_cast<std::size_t>(row * m_cols + col); }
  // Rebuilds the grid along rows (or columns) with `count` slices: `source(i)` is the old slice
  // a new slice comes from, or -1 for a new slice formatted like old slice `ref`; lines
  // across the axis come from `lineSource(k)`.
  template <typename Source, typename LineSource>
  void rebuild(bool alongRows, int count, Source source, int ref, LineSource lineSource);
  void insertAlong(bool alongRows, int at, int count, double size);
  void removeAlong(bool alongRows, int at, int count);
  void rebuildMergeIndex();
  void moveRegionContent(bool alongRows, int at, int count);

  int m_rows = 0, m_cols = 0;
  std::vector<double> m_heights, m_widths;
  // Copies share these until they change (undo keeps a copy of every table it may give back).
  SharedChunks<TableCell> m_cells;
  SharedChunks<GridLine, 256> m_horizontal;  // (rows + 1) x cols
  SharedChunks<GridLine, 256> m_vertical;    // rows x (cols + 1)
  std::vector<CellRange> m_merges;  // slots; a free slot has rowMin -1
  std::vector<int> m_freeMerges;
};

}  // namespace dbtable
