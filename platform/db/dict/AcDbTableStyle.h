#pragma once
// A table style: what cells and grid lines of a table look like unless the table says
// otherwise, for each kind of row (data, title, header). Styles live in the table-style
// dictionary; a style's name is its entry name there.

#include <string>

#include "db/AcCmColor.h"
#include "db/AcDbObject.h"

class AcDbTableStyle : public AcDbObject {
 public:
  ACDB_DECLARE_MEMBERS(AcDbTableStyle);
  AcDbTableStyle();

  // The entry name in the owning dictionary; empty for a style in no dictionary.
  std::wstring name() const;
  // A copy the caller frees with delete[] (or acutDelString).
  Acad::ErrorStatus getName(ACHAR*& name) const;
  const ACHAR* description() const { return m_description.c_str(); }
  Acad::ErrorStatus setDescription(const ACHAR* text);

  AcDb::FlowDirection flowDirection() const { return m_flow; }
  Acad::ErrorStatus setFlowDirection(AcDb::FlowDirection direction);
  double horzCellMargin() const { return m_horzMargin; }
  Acad::ErrorStatus setHorzCellMargin(double margin);
  double vertCellMargin() const { return m_vertMargin; }
  Acad::ErrorStatus setVertCellMargin(double margin);
  bool isTitleSuppressed() const { return m_titleSuppressed; }
  Acad::ErrorStatus suppressTitleRow(bool suppress);
  bool isHeaderSuppressed() const { return m_headerSuppressed; }
  Acad::ErrorStatus suppressHeaderRow(bool suppress);
  // Bits of the style's flags as files store them (group 71).
  int flags() const { return m_flags; }

  // Per kind of row. Getters take one row type; setters any combination (AcDb::RowType bits).
  AcDbObjectId textStyle(AcDb::RowType row = AcDb::kDataRow) const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId style, int rowTypes = kAllRows);
  double textHeight(AcDb::RowType row = AcDb::kDataRow) const;
  Acad::ErrorStatus setTextHeight(double height, int rowTypes = kAllRows);
  // 1 top left ... 9 bottom right.
  int alignment(AcDb::RowType row = AcDb::kDataRow) const;
  Acad::ErrorStatus setAlignment(int alignment, int rowTypes = kAllRows);
  AcCmColor color(AcDb::RowType row = AcDb::kDataRow) const;
  Acad::ErrorStatus setColor(const AcCmColor& color, int rowTypes = kAllRows);
  AcCmColor backgroundColor(AcDb::RowType row = AcDb::kDataRow) const;
  Acad::ErrorStatus setBackgroundColor(const AcCmColor& color, int rowTypes = kAllRows);
  bool isBackgroundColorNone(AcDb::RowType row = AcDb::kDataRow) const;
  Acad::ErrorStatus setBackgroundColorNone(bool none, int rowTypes = kAllRows);

  // Per grid line kind (one AcDb::GridLineType) and kind of row; setters take combinations.
  AcDb::LineWeight gridLineWeight(AcDb::GridLineType line, AcDb::RowType row = AcDb::kDataRow) const;
  Acad::ErrorStatus setGridLineWeight(AcDb::LineWeight weight, int lineTypes = kAllGridLines, int rowTypes = kAllRows);
  AcCmColor gridColor(AcDb::GridLineType line, AcDb::RowType row = AcDb::kDataRow) const;
  Acad::ErrorStatus setGridColor(const AcCmColor& color, int lineTypes = kAllGridLines, int rowTypes = kAllRows);
  bool gridVisibility(AcDb::GridLineType line, AcDb::RowType row = AcDb::kDataRow) const;
  Acad::ErrorStatus setGridVisibility(bool visible, int lineTypes = kAllGridLines, int rowTypes = kAllRows);

  void visitReferences(const std::function<void(AcDbObjectId&)>& visit) override;

  static constexpr int kAllRows = AcDb::kDataRow | AcDb::kTitleRow | AcDb::kHeaderRow;
  static constexpr int kAllGridLines = 0x3F;

 protected:
  AcDbTableStyle(const AcDbTableStyle&) = default;
  void subAddedToDatabase() override;

 private:
  friend struct AcDbTableStyleAccess;
  struct Grid {
    AcDb::LineWeight weight = AcDb::kLnWtByBlock;
    AcCmColor color;
    bool visible = true;
  };
  struct Cells {
    AcDbObjectId textStyle;
    double textHeight = 0.18;
    int alignment = 1;
    AcCmColor textColor;
    AcCmColor fillColor;
    bool fillNone = true;
    Grid grid[6];
  };
  static int rowIndex(AcDb::RowType row);
  static int gridIndex(AcDb::GridLineType line);
  // Applies `change` to every row (and grid line) the masks name; false for an empty mask.
  template <typename Change>
  Acad::ErrorStatus forRows(int rowTypes, Change change);
  template <typename Change>
  Acad::ErrorStatus forGrid(int lineTypes, int rowTypes, Change change);

  std::wstring m_description;
  AcDb::FlowDirection m_flow = AcDb::kTtoB;
  int m_flags = 0;
  double m_horzMargin = 0.06;
  double m_vertMargin = 0.06;
  bool m_titleSuppressed = false;
  bool m_headerSuppressed = false;
  Cells m_rows[3];  // data, title, header
};

// What readers of drawing files set on a table style beyond its public operations.
struct AcDbTableStyleAccess {
  static void setFlags(AcDbTableStyle& style, int flags) { style.m_flags = flags; }
};
