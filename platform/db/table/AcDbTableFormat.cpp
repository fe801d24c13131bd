// The format of a table's cells: any property by number, with the style's value where the
// table sets none, and the grid lines.

#include <cmath>

#include "db/AcDbDatabase.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbTextStyleTable.h"
#include "db/table/AcDbTable.h"

using dbtable::GridLine;
using dbtable::TableCell;

namespace {

// Gives the bit an aspect has in GridLine::overrides. These are the line's own bits, not the
// overrideBit values that GetCellOverrides reports; the last branch is Visibility.
std::uint8_t aspectFlag(EdgeAspect aspect)
{
  return aspect == EdgeAspect::Color        ? dbtable::kEdgeColor
         : aspect == EdgeAspect::LineWeight ? dbtable::kEdgeLineWeight
                                            : dbtable::kEdgeVisibility;
}

// Whether a value is one the property can take.
bool acceptable(CellProperty property, const CellValue& value, AcDbDatabase* db)
{
  const CellPropertyInfo& info = cellPropertyInfo(property);
  switch (info.kind) {
  case CellValueKind::Integer: {
    // A value of another type is refused, not converted: a double 5.0 is no alignment. This is
    // what lets setCellProperty use std::get without a throw.
    const auto* n = std::get_if<std::int32_t>(&value);
    if (n == nullptr)
      return false;
    // Integer properties other than the alignment are taken as line weights. For the alignment, 1
    // and 9 pass, 0 and 10 do not.
    return property == CellProperty::Alignment ? *n >= 1 && *n <= 9 : AcDb::isValidLineWeight(*n);
  }
  case CellValueKind::Real: {
    const auto* d = std::get_if<double>(&value);
    // Zero, negative numbers, NaN and infinity are all refused; NaN already fails the > 0 test.
    return d != nullptr && *d > 0 && std::isfinite(*d);
  }
  case CellValueKind::Flag: return std::holds_alternative<bool>(value);
  case CellValueKind::Color: return std::holds_alternative<AcCmColor>(value);
  case CellValueKind::ObjectId: {
    const auto* id = std::get_if<AcDbObjectId>(&value);
    // An id that leads to no text style record is refused, so a null id cannot hand the cell back
    // to the table style; clearCellOverride does that. The database is compared only once the
    // table has one.
    return id != nullptr && AcDbTextStyleTableRecord::cast(dbinternal::peek(*id)) != nullptr && !id->isErased() &&
           (db == nullptr || id->database() == db);
  }
  }
  return false;
}

// Takes the fallback when the variant holds another type, so the typed getters below need no error
// path of their own.
template <typename T>
T valueOr(const CellValue& value, T fallback)
{
  const T* held = std::get_if<T>(&value);
  return held ? *held : fallback;
}

}  // namespace

// A fill shows the two fill properties alone; the content shows the others.
void AcDbTable::noteLookChanged(int row, int col, CellProperty property)
{
  if (property == CellProperty::BackgroundFillNone || property == CellProperty::BackgroundColor)
    noteFillChanged(row, col);
  else
    noteCellChanged(row, col);
}

// ---- Any property by number -----------------------------------------------------------------

CellValue AcDbTable::styleCellValue(int row, CellProperty property) const
{
  // The style is looked up at each query and never copied into cells, so a change in it reaches
  // every property not overridden. When none is found, fixed defaults apply, such as alignment 1,
  // no fill and text height 0.18.
  auto* style = dbinternal::peekAs<AcDbTableStyle>(m_style);
  AcDb::RowType type = rowType(row);
  switch (property) {
  // The cast picks the variant's integer alternative, the type that ownValue returns and
  // GetCellAlignment asks for.
  case CellProperty::Alignment: return std::int32_t(style ? style->alignment(type) : 1);
  case CellProperty::BackgroundFillNone: return style ? style->isBackgroundColorNone(type) : true;
  case CellProperty::BackgroundColor: {
    AcCmColor white;
    white.setColorIndex(7);
    return style ? style->backgroundColor(type) : white;
  }
  case CellProperty::ContentColor: {
    AcCmColor byBlock;
    byBlock.setByBlock();
    return style ? style->color(type) : byBlock;
  }
  case CellProperty::TextStyle: return style ? style->textStyle(type) : AcDbObjectId::kNull;
  case CellProperty::TextHeight: return style ? style->textHeight(type) : 0.18;
  // Grid-line properties have no answer here; getCellProperty sends them to styleEdgeValue.
  default: return CellValue{};
  }
}

// The line's place in the grid picks the line type, and a row picks the row type. Both cells
// beside a line must get the same answer: in a table of 4 rows, edge 4 of row 1 and edge 1 of row
// 2 both give kHorzInside with the type of row 2.
CellValue AcDbTable::styleEdgeValue(int row, int col, int edge, dbtable::EdgeOverride aspect) const
{
  // A horizontal line takes the style of the row below it (the last row for the bottom line).
  AcDb::GridLineType line;
  AcDb::RowType type;
  int rows = m_grid.rows(), cols = m_grid.cols();
  switch (edge) {
  case 1:
    line = row == 0 ? AcDb::kHorzTop : AcDb::kHorzInside;
    type = rowType(row);
    break;
  case 4:
    // In a table of 4 rows, row 3 gives kHorzBottom with its own type, as there is no row 4 to
    // ask. Row 2 gives kHorzInside with the type of row 3.
    line = row + 1 == rows ? AcDb::kHorzBottom : AcDb::kHorzInside;
    type = rowType(row + 1 == rows ? row : row + 1);
    break;
  case 8:
    line = col == 0 ? AcDb::kVertLeft : AcDb::kVertInside;
    // A vertical line lies within one row, so the cells left and right of it agree on the row type
    // without further care.
    type = rowType(row);
    break;
  // The right edge, 2, is handled here.
  default:
    line = col + 1 == cols ? AcDb::kVertRight : AcDb::kVertInside;
    type = rowType(row);
    break;
  }
  auto* style = dbinternal::peekAs<AcDbTableStyle>(m_style);
  switch (aspect) {
  case dbtable::kEdgeColor: {
    AcCmColor byBlock;
    byBlock.setByBlock();
    return style ? style->gridColor(line, type) : byBlock;
  }
  case dbtable::kEdgeLineWeight:
    return std::int32_t(style ? style->gridLineWeight(line, type) : AcDb::kLnWtByBlock);
  default: return style ? style->gridVisibility(line, type) : true;
  }
}

// Chooses between the table's own value and the style's by the override flag alone. A line or cell
// may still hold an old value after its flag was cleared, and that value must not show.
CellValue AcDbTable::getCellProperty(int row, int col, CellProperty property) const
{
  if (!validCell(row, col))
    return CellValue{};
  const CellPropertyInfo& info = cellPropertyInfo(property);
  if (info.edge != 0) {
    EdgeAspect aspect = edgeAspect(property);
    auto flag = static_cast<dbtable::EdgeOverride>(aspectFlag(aspect));
    const GridLine& line = m_grid.edge(row, col, info.edge);
    // Each aspect has its own flag, so a line can have its own colour and still take weight and
    // visibility from the style.
    if ((line.overrides & flag) == 0)
      return styleEdgeValue(row, col, info.edge, flag);
    switch (aspect) {
    case EdgeAspect::Color: return line.color;
    case EdgeAspect::LineWeight: return std::int32_t(line.weight);
    case EdgeAspect::Visibility: return line.visible;
    }
  }
  const TableCell& cell = m_grid.cell(row, col);
  if ((cell.overrides & info.overrideBit) == 0)
    return styleCellValue(row, property);
  return ownValue(cell, property);
}

// Does not look at the override flag; the caller must have tested it, or a value no longer in
// effect comes back. The types returned must match those of styleCellValue for the same property.
CellValue AcDbTable::ownValue(const TableCell& cell, CellProperty property)
{
  switch (property) {
  case CellProperty::Alignment: return std::int32_t(cell.alignment);
  case CellProperty::BackgroundFillNone: return cell.fillNone;
  case CellProperty::BackgroundColor: return cell.fillColor;
  case CellProperty::ContentColor: return cell.textColor;
  case CellProperty::TextStyle: return cell.textStyle;
  case CellProperty::TextHeight: return cell.textHeight;
  default: return CellValue{};
  }
}

bool AcDbTable::isCellPropertyOverridden(int row, int col, CellProperty property) const
{
  // Going through GetCellOverrides lets one bit test serve cell and grid-line properties alike.
  return validCell(row, col) && (GetCellOverrides(row, col) & cellPropertyInfo(property).overrideBit) != 0;
}

// Starts from the cell's own bits and adds one for each overridden aspect of its four edges, 12
// tests in all. As lines are shared, overriding the right edge of cell (0,0) also shows as a left
// edge override of cell (0,1).
std::uint32_t AcDbTable::GetCellOverrides(int row, int col) const
{
  if (!validCell(row, col))
    return 0;
  std::uint32_t bits = m_grid.cell(row, col).overrides;
  for (int edge : {1, 2, 4, 8}) {
    const GridLine& line = m_grid.edge(row, col, edge);
    for (EdgeAspect aspect : {EdgeAspect::Color, EdgeAspect::LineWeight, EdgeAspect::Visibility})
      if (line.overrides & aspectFlag(aspect))
        bits |= cellPropertyInfo(edgeProperty(aspect, edge)).overrideBit;
  }
  return bits;
}

Acad::ErrorStatus AcDbTable::setCellProperty(int row, int col, CellProperty property, const CellValue& value)
{
  // Range and value are checked before the write check and before any flag is set, so a refusal
  // leaves no override without its value.
  if (!validCell(row, col) || !acceptable(property, value, database()))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  const CellPropertyInfo& info = cellPropertyInfo(property);
  if (info.edge != 0) {
    noteEdgeChanged(row, col);
    EdgeAspect aspect = edgeAspect(property);
    GridLine& line = m_grid.edge(row, col, info.edge);
    // Set with |= so that the line's other aspects keep their state. The neighbour across this
    // line sees the new value too.
    line.overrides |= aspectFlag(aspect);
    switch (aspect) {
    case EdgeAspect::Color: line.color = std::get<AcCmColor>(value); break;
    case EdgeAspect::LineWeight: line.weight = static_cast<AcDb::LineWeight>(std::get<std::int32_t>(value)); break;
    case EdgeAspect::Visibility: line.visible = std::get<bool>(value); break;
    }
    // Returns without queuing a fit, which is about the cell's text and not its lines.
    return Acad::eOk;
  }
  TableCell& cell = m_grid.cell(row, col);
  // The flag is set even when the value equals the style's, so later changes of the style no
  // longer reach this property.
  cell.overrides |= info.overrideBit;
  noteLookChanged(row, col, property);
  noteFit(row, col);
  switch (property) {
  // Narrowing to a byte loses nothing, as acceptable let only 1 to 9 through.
  case CellProperty::Alignment: cell.alignment = static_cast<std::uint8_t>(std::get<std::int32_t>(value)); break;
  case CellProperty::BackgroundFillNone: cell.fillNone = std::get<bool>(value); break;
  case CellProperty::BackgroundColor: cell.fillColor = std::get<AcCmColor>(value); break;
  case CellProperty::ContentColor: cell.textColor = std::get<AcCmColor>(value); break;
  case CellProperty::TextStyle: cell.textStyle = std::get<AcDbObjectId>(value); break;
  case CellProperty::TextHeight: cell.textHeight = std::get<double>(value); break;
  default: break;
  }
  return Acad::eOk;
}

// Drops only the flag; the stored value stays behind unread until the property is set again.
// Clearing a property that was not overridden also gives eOk.
Acad::ErrorStatus AcDbTable::clearCellOverride(int row, int col, CellProperty property)
{
  if (!validCell(row, col))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  const CellPropertyInfo& info = cellPropertyInfo(property);
  if (info.edge != 0) {
    noteEdgeChanged(row, col);
    // The ~ works on a promoted int, hence the cast back to the width of the flags. For a shared
    // line the neighbouring cell goes back to the style as well.
    m_grid.edge(row, col, info.edge).overrides &= static_cast<std::uint8_t>(~aspectFlag(edgeAspect(property)));
  } else {
    noteLookChanged(row, col, property);
    m_grid.cell(row, col).overrides &= ~info.overrideBit;
  }
  return Acad::eOk;
}

// ---- Format ---------------------------------------------------------------------------------

int AcDbTable::GetCellAlignment(int row, int col) const
{
  // The fallback 0 lies outside 1 to 9, so a caller can tell a cell out of range from a real
  // alignment.
  return valueOr<std::int32_t>(getCellProperty(row, col, CellProperty::Alignment), 0);
}

Acad::ErrorStatus AcDbTable::PutCellAlignment(int row, int col, int alignment)
{
  return setCellProperty(row, col, CellProperty::Alignment, std::int32_t(alignment));
}

bool AcDbTable::GetFillCleared(int row, int col) const
{
  return valueOr<bool>(getCellProperty(row, col, CellProperty::BackgroundFillNone), true);
}

Acad::ErrorStatus AcDbTable::PutFillCleared(int row, int col, bool cleared)
{
  // Switches the fill alone; the fill colour and its override are kept for when the fill is shown
  // again.
  return setCellProperty(row, col, CellProperty::BackgroundFillNone, cleared);
}

AcCmColor AcDbTable::GetCellFillColor(int row, int col) const
{
  return valueOr<AcCmColor>(getCellProperty(row, col, CellProperty::BackgroundColor), AcCmColor());
}

Acad::ErrorStatus AcDbTable::PutCellFillColor(int row, int col, const AcCmColor& color)
{
  // Sets the colour alone. A cell whose fill is cleared, by itself or by the style, stays without
  // one until PutFillCleared is called with false.
  return setCellProperty(row, col, CellProperty::BackgroundColor, color);
}

AcCmColor AcDbTable::GetCellTextColor(int row, int col) const
{
  return valueOr<AcCmColor>(getCellProperty(row, col, CellProperty::ContentColor), AcCmColor());
}

Acad::ErrorStatus AcDbTable::PutCellTextColor(int row, int col, const AcCmColor& color)
{
  return setCellProperty(row, col, CellProperty::ContentColor, color);
}

AcDbObjectId AcDbTable::GetCellTextStyle(int row, int col) const
{
  return valueOr<AcDbObjectId>(getCellProperty(row, col, CellProperty::TextStyle), AcDbObjectId::kNull);
}

Acad::ErrorStatus AcDbTable::PutCellTextStyle(int row, int col, const AcDbObjectId& style)
{
  return setCellProperty(row, col, CellProperty::TextStyle, style);
}

double AcDbTable::GetCellTextHeight(int row, int col) const
{
  // 0.0 cannot be a height set through setCellProperty, which takes only values above 0.
  return valueOr<double>(getCellProperty(row, col, CellProperty::TextHeight), 0.0);
}

Acad::ErrorStatus AcDbTable::PutCellTextHeight(int row, int col, double height)
{
  return setCellProperty(row, col, CellProperty::TextHeight, height);
}

// ---- Edges ----------------------------------------------------------------------------------

template <typename Change>
Acad::ErrorStatus AcDbTable::changeEdges(int row, int col, int edges, Change change)
{
  if (!validEdgeMask(edges) || !validCell(row, col))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // One note covers the call, however many edges the mask names.
  noteEdgeChanged(row, col);
  // A power of two has no bit in common with the number below it: 4 & 3 is 0, one edge, while 5 &
  // 4 is 4, more than one. Zero would pass as well, but validEdgeMask has refused it.
  if ((edges & (edges - 1)) == 0) {  // one edge, as border styles set them
    change(m_grid.edge(row, col, edges));
    return Acad::eOk;
  }
  // Mask 5 changes edges 1 and 4, the top and the bottom.
  for (int edge : {1, 2, 4, 8})
    if (edges & edge)
      change(m_grid.edge(row, col, edge));
  return Acad::eOk;
}

int AcDbTable::GetEdgeVisibility(int row, int col, int edge) const
{
  // A combination such as 3 has no single answer and reads as 0, shown.
  if (!validSingleEdge(edge))
    return 0;
  // The line stores true for visible, while callers get 0 for shown, so the value is turned round
  // here and again in PutEdgeVisibility.
  return valueOr<bool>(getCellProperty(row, col, edgeProperty(EdgeAspect::Visibility, edge)), true) ? 0 : 1;
}

Acad::ErrorStatus AcDbTable::PutEdgeVisibility(int row, int col, int edges, int visibility)
{
  // Refused here because the callback would take every number but 0 as hidden.
  if (visibility != 0 && visibility != 1)
    return Acad::eInvalidInput;
  return changeEdges(row, col, edges, [&](GridLine& line) {
    line.visible = visibility == 0;
    // Without the flag, getCellProperty would go on giving the style's visibility.
    line.overrides |= dbtable::kEdgeVisibility;
  });
}

AcCmColor AcDbTable::GetEdgeColor(int row, int col, int edge) const
{
  if (!validSingleEdge(edge))
    return AcCmColor();
  return valueOr<AcCmColor>(getCellProperty(row, col, edgeProperty(EdgeAspect::Color, edge)), AcCmColor());
}

Acad::ErrorStatus AcDbTable::PutEdgeColor(int row, int col, int edges, const AcCmColor& color)
{
  // Needs no value check, since the parameter's type already makes it a colour.
  return changeEdges(row, col, edges, [&](GridLine& line) {
    line.color = color;
    line.overrides |= dbtable::kEdgeColor;
  });
}

AcDb::LineWeight AcDbTable::GetEdgeLineWeight(int row, int col, int edge) const
{
  if (!validSingleEdge(edge))
    return AcDb::kLnWtByBlock;
  // Weights travel through CellValue as 32-bit integers and become the enum again here.
  return static_cast<AcDb::LineWeight>(
      valueOr<std::int32_t>(getCellProperty(row, col, edgeProperty(EdgeAspect::LineWeight, edge)), AcDb::kLnWtByBlock));
}

Acad::ErrorStatus AcDbTable::PutEdgeLineWeight(int row, int col, int edges, AcDb::LineWeight weight)
{
  // changeEdges knows nothing of the value, so the weight is checked before it runs, by the same
  // test that acceptable uses.
  if (!AcDb::isValidLineWeight(weight))
    return Acad::eInvalidInput;
  return changeEdges(row, col, edges, [&](GridLine& line) {
    line.weight = weight;
    line.overrides |= dbtable::kEdgeLineWeight;
  });
}
