#pragma once
// A table: rows and columns of text or block cells with their format, grid lines shared by
// neighbouring cells, merged regions, and a table style for whatever the table does not set
// itself. Like a block reference, it shows an anonymous block ("*T...") that holds its
// graphics, rebuilt whenever the table is closed after a change.
//
// Rows and columns count from 0; ranges are inclusive. Alignment 1 top left ... 9 bottom right;
// edges 1 top, 2 right, 4 bottom, 8 left; edge visibility 0 shown, 1 hidden; cell kind 1 text,
// 2 block. Every change is refused with eInvalidInput, and changes nothing, when a row or column
// is out of range or a value is not one the table can hold.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "db/entity/AcDbBlockReference.h"
#include "db/table/CellProperties.h"
#include "db/table/TableGraphics.h"
#include "db/table/TableGrid.h"

class AcDbTable : public AcDbBlockReference {
 public:
  ACDB_DECLARE_MEMBERS(AcDbTable);
  AcDbTable();
  ~AcDbTable() override;

  // ---- Size --------------------------------------------------------------------------------
  // Gives a table rows x columns empty cells of the given height and width; merges go.
  // eOutOfMemory when the cells would not fit in the memory the system has free.
  Acad::ErrorStatus setSize(int rows, int columns, double rowHeight, double columnWidth);
  int GetRowCount() const { return m_grid.rows(); }
  int GetColumnCount() const { return m_grid.cols(); }
  double GetRowHeight(int row) const;
  Acad::ErrorStatus PutRowHeight(int row, double height);
  double GetColumnWidth(int col) const;
  Acad::ErrorStatus PutColumnWidth(int col, double width);
  double width() const;
  double height() const;

  // ---- Rows and columns --------------------------------------------------------------------
  // count new columns of the given width before column `col` (0..column count).
  Acad::ErrorStatus AddColumns(int col, double width, int count);
  // count columns from `col`; at least one column stays.
  Acad::ErrorStatus RemoveColumns(int col, int count);
  Acad::ErrorStatus AddRows(int row, double height, int count);
  Acad::ErrorStatus RemoveRows(int row, int count);

  // ---- Merging -----------------------------------------------------------------------------
  // The range becomes one cell; merged regions inside it are absorbed. Refused: a single cell,
  // a range that cuts through a merged region.
  Acad::ErrorStatus JoinRange(int rowMin, int rowMax, int colMin, int colMax);
  // True, with its bounds, when the cell lies in a merged region.
  bool GetJoinedRange(int row, int col, int& rowMin, int& rowMax, int& colMin, int& colMax) const;
  // Splits the merged region with exactly these bounds; eInvalidInput (3) for anything else.
  Acad::ErrorStatus SplitRange(int rowMin, int rowMax, int colMin, int colMax);
  std::vector<dbtable::CellRange> mergedRanges() const { return m_grid.mergedRanges(); }

  // ---- Cell sub-selection (set and cleared by the editor) ----------------------------------
  // eOk with the bounds when the table carries a cell sub-selection, else eNotApplicable.
  Acad::ErrorStatus GetSelectedRange(int& rowMin, int& rowMax, int& colMin, int& colMax) const;
  Acad::ErrorStatus setSubSelection(int rowMin, int rowMax, int colMin, int colMax);
  Acad::ErrorStatus clearSubSelection();
  bool hasSubSelection() const { return m_subSelection.has_value(); }

  // ---- Cell content ------------------------------------------------------------------------
  int GetCellKind(int row, int col) const;
  std::wstring GetCellText(int row, int col) const;
  // Makes the cell a text cell with this text.
  Acad::ErrorStatus PutCellText(int row, int col, const ACHAR* text);
  AcDbObjectId GetCellBlock(int row, int col) const;
  // Makes the cell show the block (a named block definition of the table's database). Another
  // block than before drops the attribute texts.
  Acad::ErrorStatus PutCellBlock(int row, int col, const AcDbObjectId& block, bool autoFit);
  bool GetCellBlockAutoFit(int row, int col) const;
  Acad::ErrorStatus PutCellBlockAutoFit(int row, int col, bool autoFit);
  double GetCellBlockScale(int row, int col) const;
  Acad::ErrorStatus PutCellBlockScale(int row, int col, double scale);
  // Radians; the rotation of the cell's content.
  double GetCellBlockRotation(int row, int col) const;
  Acad::ErrorStatus PutCellBlockRotation(int row, int col, double angle);
  // The text of an attribute of the cell's block, by the (non-constant) attribute definition.
  Acad::ErrorStatus GetCellBlockAttributeText(int row, int col, const AcDbObjectId& definition,
                                              std::wstring& text) const;
  Acad::ErrorStatus PutCellBlockAttributeText(int row, int col, const AcDbObjectId& definition, const ACHAR* text);
  // Attribute texts of a block cell in the order they were set.
  std::vector<std::pair<AcDbObjectId, std::wstring>> GetCellBlockAttributes(int row, int col) const;

  // ---- Cell format -------------------------------------------------------------------------
  int GetCellAlignment(int row, int col) const;
  Acad::ErrorStatus PutCellAlignment(int row, int col, int alignment);
  bool GetFillCleared(int row, int col) const;
  Acad::ErrorStatus PutFillCleared(int row, int col, bool cleared);
  AcCmColor GetCellFillColor(int row, int col) const;
  Acad::ErrorStatus PutCellFillColor(int row, int col, const AcCmColor& color);
  AcCmColor GetCellTextColor(int row, int col) const;
  Acad::ErrorStatus PutCellTextColor(int row, int col, const AcCmColor& color);
  AcDbObjectId GetCellTextStyle(int row, int col) const;
  Acad::ErrorStatus PutCellTextStyle(int row, int col, const AcDbObjectId& style);
  double GetCellTextHeight(int row, int col) const;
  Acad::ErrorStatus PutCellTextHeight(int row, int col, double height);

  // One edge per query (1, 2, 4 or 8); changes take any combination of edges.
  int GetEdgeVisibility(int row, int col, int edge) const;
  Acad::ErrorStatus PutEdgeVisibility(int row, int col, int edges, int visibility);
  AcCmColor GetEdgeColor(int row, int col, int edge) const;
  Acad::ErrorStatus PutEdgeColor(int row, int col, int edges, const AcCmColor& color);
  AcDb::LineWeight GetEdgeLineWeight(int row, int col, int edge) const;
  Acad::ErrorStatus PutEdgeLineWeight(int row, int col, int edges, AcDb::LineWeight weight);

  // Any format property by number: the value in effect (the table's or the style's), whether
  // the table sets it itself, setting it, and handing it back to the style.
  CellValue getCellProperty(int row, int col, CellProperty property) const;
  bool isCellPropertyOverridden(int row, int col, CellProperty property) const;
  Acad::ErrorStatus setCellProperty(int row, int col, CellProperty property, const CellValue& value);
  Acad::ErrorStatus clearCellOverride(int row, int col, CellProperty property);
  // The override flags of a cell as files store them.
  std::uint32_t GetCellOverrides(int row, int col) const;

  // ---- Table-wide --------------------------------------------------------------------------
  // The table-wide override flags as files store them (0x08 horizontal, 0x10 vertical margin).
  std::uint32_t GetTableOverrides() const { return m_tableOverrides; }
  double GetHorizontalMargin() const;
  Acad::ErrorStatus PutHorizontalMargin(double margin);
  double GetVerticalMargin() const;
  Acad::ErrorStatus PutVerticalMargin(double margin);
  AcDbObjectId GetTableStyle() const { return m_style; }
  // A table style of the table's database.
  Acad::ErrorStatus PutTableStyle(const AcDbObjectId& style);
  // The kind of row the style formats a row as.
  AcDb::RowType rowType(int row) const;
  // The table's x axis in the world (its rotation about its normal).
  AcGeVector3d direction() const;

  // ---- Geometry ----------------------------------------------------------------------------
  // The four corners of the cell (of its merged region, for a merged cell): top left, top
  // right, bottom left, bottom right, so that 0, 1, 3, 2 walk the border. With outerEdges the
  // corners lie on the grid lines, else inside the cell margins.
  Acad::ErrorStatus GetCellCorners(int row, int col, bool outerEdges, AcGePoint3dArray& corners) const;
  // Every cell's outer corners, row by row and within a row column by column, each the same to
  // the last bit as GetCellCorners with outerEdges gives: the sizes are summed and the
  // placement made once for the whole table, not once a cell.
  using CellCornersVisitor = std::function<void(int row, int col, const AcGePoint3d (&corners)[4])>;
  void visitAllCellCorners(const CellCornersVisitor& visit) const;
  // The cell whose area holds the point (on a grid line: the cell right of it and below it).
  bool hitTestCell(const AcGePoint3d& point, int& row, int& col) const;

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  // The table's graphics: lines, fills, texts and block references.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entities) const override;
  bool refersToBlock(AcDbObjectId block) const override;
  void visitReferences(const std::function<void(AcDbObjectId&)>& visit) override;
  // Rebuilds the graphics block now (it is rebuilt on close after changes anyway): whole, or
  // without forceUpdate only where the table changed since.
  Acad::ErrorStatus recomputeTableBlock(bool forceUpdate = true);

  // The height the cell's text needs, margins included, over its merged region's width: its
  // lines wrapped at blanks, without fonts at dbinternal::kCharAdvance text heights a
  // character. 0 for a block or an empty cell.
  double GetCellContentHeight(int row, int col) const;

  // The grid itself, for readers, writers and dumps.
  const dbtable::TableGrid& grid() const { return m_grid; }

 protected:
  // A copy has its own new graphics block once it joins a database, and no sub-selection.
  AcDbTable(const AcDbTable& other);
  void subClose() override;
  Acad::ErrorStatus subErase(bool erasing) override;
  void subAddedToDatabase() override;
  void subKeepPlaceOf(const AcDbObject& original) override;
  std::size_t subKeptBytes() const override;
  std::size_t subKeptBytesAtStepEnd() const override;
  std::deque<AcDbHandle> subHandlesForUndo() const override;
  void subKeptForUndo() override;
  void subPutBack(AcDbObject& leaving, bool undoing, const std::deque<AcDbHandle>& handles) override;
  void subPutBackErased(AcDbObject& leaving) override;

 private:
  friend class TableGraphics;
  friend class TableGraphicsBuilder;
  friend struct AcDbTableAccess;
  bool validCell(int row, int col) const { return m_grid.isValidCell(row, col); }
  static bool validEdgeMask(int edges) { return edges > 0 && edges <= 15; }
  static bool validSingleEdge(int edge) { return edge == 1 || edge == 2 || edge == 4 || edge == 8; }
  // The style's value for a line of the grid, for the cell edge that the line is.
  CellValue styleEdgeValue(int row, int col, int edge, dbtable::EdgeOverride aspect) const;
  CellValue styleCellValue(int row, CellProperty property) const;
  // Applies `change` to each grid line the edge mask names.
  template <typename Change>
  Acad::ErrorStatus changeEdges(int row, int col, int edges, Change change);
  // The block cell's content, or null.
  dbtable::BlockContent* blockContent(int row, int col);
  const dbtable::BlockContent* blockContent(int row, int col) const;
  // The cell's area in the table's own coordinates (x right, y up, origin top left).
  void cellBox(const dbtable::CellRange& range, double& x0, double& y0, double& x1, double& y1) const;
  dbtable::CellRange regionOf(int row, int col) const;
  // A cell's text or format changed: when the table is closed, the last row of its region
  // grows if the text no longer fits. Rows never shrink by themselves, and a table read from a
  // file keeps its heights until one of its cells changes.
  void noteFit(int row, int col)
  {
    // Setters in a row on one cell note it once.
    if (m_cellsToFit.empty() || m_cellsToFit.back() != std::pair(row, col))
      m_cellsToFit.emplace_back(row, col);
  }
  void noteFitAll();
  void growRowsToFit();
  // What the fit of every cell asks alike: the columns' left edges, the margins and the
  // style's text heights, worked out once.
  struct FitSizes;
  FitSizes fitSizes() const;
  double contentHeight(int row, int col, const FitSizes& sizes) const;
  // The value the cell holds itself for one of its own (not grid-line) properties.
  static CellValue ownValue(const dbtable::TableCell& cell, CellProperty property);
  // What the graphics must show again at the next rebuild: a cell's content, its fill, its
  // grid lines, or anything.
  void noteCellChanged(int row, int col)
  {
    m_changed.noteContent(row, col);
    m_sinceKept.parts.noteContent(row, col);
  }
  void noteFillChanged(int row, int col)
  {
    m_changed.noteFill(row, col);
    m_sinceKept.parts.noteFill(row, col);
  }
  void noteEdgeChanged(int row, int col)
  {
    m_changed.noteEdge(row, col);
    m_sinceKept.parts.noteEdge(row, col);
  }
  void noteAllChanged() { m_changed.all = m_sinceKept.parts.all = true; }
  void noteLookChanged(int row, int col, CellProperty property);

  dbtable::TableGrid m_grid;
  AcDbObjectId m_style;
  std::uint32_t m_tableOverrides = 0;  // table-wide override flags as files store them
  dbtable::KeptTableOverrides m_keptOverrides;
  double m_horzMargin = 0.06;
  double m_vertMargin = 0.06;
  std::optional<dbtable::CellRange> m_subSelection;
  bool m_graphicsStale = false;
  bool m_asRead = false;  // holds what a file gave it, unchanged since
  std::vector<std::pair<int, int>> m_cellsToFit;  // in any order, repeats allowed
  std::unique_ptr<dbtable::GraphicsIndex> m_graphicsIndex;  // the parts of the graphics block
  dbtable::ChangedParts m_changed{{}, {}, {}, true};             // since the graphics were built
  dbtable::ChangesSinceKept m_sinceKept;
  // Held by undo: the graphics this table had that the graphics now lack, for when it comes back.
  std::optional<dbtable::GoneHandles> m_returning;
};
