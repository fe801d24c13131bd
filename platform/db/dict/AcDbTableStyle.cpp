/*
 * Holds the look of cells and grid lines for each kind of row, and lets callers read one kind or
 * change several at once. Getters turn a row type and a line type into array positions through
 * rowIndex and gridIndex. The per-row setters check values that have limits, then pass a small
 * change to forRows or forGrid, which test the masks and write access before applying it. The
 * style's name is not stored but looked up in the owning dictionary each time.
 */
#include "db/dict/AcDbTableStyle.h"

#include <cmath>

#include "db/AcDbDatabase.h"
#include "db/dict/AcDbDictionary.h"
#include "db/internal/Stub.h"
#include "db/internal/Text.h"
#include "db/symtab/AcDbTextStyleTable.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbTableStyle, AcDbObject, L"TABLESTYLE")

AcDbTableStyle::AcDbTableStyle()
{
  for (Cells& cells : m_rows) {
    cells.textColor.setByBlock();
    cells.fillColor.setColorIndex(7);
    for (Grid& grid : cells.grid)
      grid.color.setByBlock();
  }
  // Title text is 0.25 high against the 0.18 the other rows keep from Cells. Title and header
  // cells get alignment 2, while data cells stay at 1.
  m_rows[rowIndex(AcDb::kTitleRow)].textHeight = 0.25;
  m_rows[rowIndex(AcDb::kTitleRow)].alignment = 2;
  m_rows[rowIndex(AcDb::kHeaderRow)].alignment = 2;
}

int AcDbTableStyle::rowIndex(AcDb::RowType row)
{
  // Whatever is not exactly the title or header value reads as the data row, so title and header
  // combined also give 0.
  return row == AcDb::kTitleRow ? 1 : row == AcDb::kHeaderRow ? 2 : 0;
}

int AcDbTableStyle::gridIndex(AcDb::GridLineType line)
{
  // Bit i of the line type maps to grid[i]: 1 gives 0, 4 gives 2 and 32 gives 5. forGrid counts
  // the bits the same way, so getters and setters reach the same slot.
  for (int i = 0; i < 6; ++i)
    if (line == (1 << i))
      return i;
  return 1;  // anything else reads as an inside line
}

template <typename Change>
Acad::ErrorStatus AcDbTableStyle::forRows(int rowTypes, Change change)
{
  // An empty mask, or one with a bit outside kAllRows, is refused before anything changes, so a
  // call changes all the rows it names or none.
  if ((rowTypes & kAllRows) == 0 || (rowTypes & ~kAllRows) != 0)
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  for (AcDb::RowType row : {AcDb::kDataRow, AcDb::kTitleRow, AcDb::kHeaderRow})
    if (rowTypes & row)
      change(m_rows[rowIndex(row)]);
  return Acad::eOk;
}

template <typename Change>
Acad::ErrorStatus AcDbTableStyle::forGrid(int lineTypes, int rowTypes, Change change)
{
  if ((lineTypes & kAllGridLines) == 0 || (lineTypes & ~kAllGridLines) != 0)
    return Acad::eInvalidInput;
  // The row mask and write access are checked inside forRows. With lineTypes 5, bits 0 and 2 are
  // set, so grid[0] and grid[2] change in each row named.
  return forRows(rowTypes, [&](Cells& cells) {
    for (int i = 0; i < 6; ++i)
      if (lineTypes & (1 << i))
        change(cells.grid[i]);
  });
}

std::wstring AcDbTableStyle::name() const
{
  std::wstring found;
  // Reading the name from the dictionary means a rename there shows at once. With no dictionary as
  // owner, or no entry for this style, found stays empty.
  if (auto* dictionary = dbinternal::peekAs<AcDbDictionary>(ownerId()))
    dictionary->nameAt(objectId(), found);
  return found;
}

Acad::ErrorStatus AcDbTableStyle::getName(ACHAR*& text) const
{
  // Reports success even when the style has no entry; the text is then a copy of the empty name.
  text = dbinternal::copyText(name());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTableStyle::setDescription(const ACHAR* text)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // A null text clears the description.
  m_description = text ? text : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTableStyle::setFlowDirection(AcDb::FlowDirection direction)
{
  if (direction != AcDb::kTtoB && direction != AcDb::kBtoT)
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_flow = direction;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTableStyle::setHorzCellMargin(double margin)
{
  // NaN fails the comparison and infinity fails isfinite, while a margin of zero is allowed.
  if (!(margin >= 0) || !std::isfinite(margin))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_horzMargin = margin;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTableStyle::setVertCellMargin(double margin)
{
  if (!(margin >= 0) || !std::isfinite(margin))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_vertMargin = margin;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTableStyle::suppressTitleRow(bool suppress)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_titleSuppressed = suppress;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTableStyle::suppressHeaderRow(bool suppress)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_headerSuppressed = suppress;
  return Acad::eOk;
}

AcDbObjectId AcDbTableStyle::textStyle(AcDb::RowType row) const { return m_rows[rowIndex(row)].textStyle; }
double AcDbTableStyle::textHeight(AcDb::RowType row) const { return m_rows[rowIndex(row)].textHeight; }
int AcDbTableStyle::alignment(AcDb::RowType row) const { return m_rows[rowIndex(row)].alignment; }
AcCmColor AcDbTableStyle::color(AcDb::RowType row) const { return m_rows[rowIndex(row)].textColor; }
AcCmColor AcDbTableStyle::backgroundColor(AcDb::RowType row) const { return m_rows[rowIndex(row)].fillColor; }
bool AcDbTableStyle::isBackgroundColorNone(AcDb::RowType row) const { return m_rows[rowIndex(row)].fillNone; }

Acad::ErrorStatus AcDbTableStyle::setTextStyle(AcDbObjectId style, int rowTypes)
{
  // An id that doesn't lead to a text style record is refused before any row changes.
  if (AcDbTextStyleTableRecord::cast(dbinternal::peek(style)) == nullptr)
    return Acad::eInvalidInput;
  return forRows(rowTypes, [&](Cells& c) { c.textStyle = style; });
}

Acad::ErrorStatus AcDbTableStyle::setTextHeight(double height, int rowTypes)
{
  // Zero is refused here, unlike for margins; NaN and infinity are refused as well.
  if (!(height > 0) || !std::isfinite(height))
    return Acad::eInvalidInput;
  return forRows(rowTypes, [&](Cells& c) { c.textHeight = height; });
}

Acad::ErrorStatus AcDbTableStyle::setAlignment(int alignment, int rowTypes)
{
  if (alignment < 1 || alignment > 9)
    return Acad::eInvalidInput;
  return forRows(rowTypes, [&](Cells& c) { c.alignment = alignment; });
}

Acad::ErrorStatus AcDbTableStyle::setColor(const AcCmColor& color, int rowTypes)
{
  return forRows(rowTypes, [&](Cells& c) { c.textColor = color; });
}

Acad::ErrorStatus AcDbTableStyle::setBackgroundColor(const AcCmColor& color, int rowTypes)
{
  // Sets the colour only. fillNone is separate and starts out true, so isBackgroundColorNone keeps
  // its answer until setBackgroundColorNone is called.
  return forRows(rowTypes, [&](Cells& c) { c.fillColor = color; });
}

Acad::ErrorStatus AcDbTableStyle::setBackgroundColorNone(bool none, int rowTypes)
{
  return forRows(rowTypes, [&](Cells& c) { c.fillNone = none; });
}

AcDb::LineWeight AcDbTableStyle::gridLineWeight(AcDb::GridLineType line, AcDb::RowType row) const
{
  return m_rows[rowIndex(row)].grid[gridIndex(line)].weight;
}

AcCmColor AcDbTableStyle::gridColor(AcDb::GridLineType line, AcDb::RowType row) const
{
  return m_rows[rowIndex(row)].grid[gridIndex(line)].color;
}

bool AcDbTableStyle::gridVisibility(AcDb::GridLineType line, AcDb::RowType row) const
{
  return m_rows[rowIndex(row)].grid[gridIndex(line)].visible;
}

Acad::ErrorStatus AcDbTableStyle::setGridLineWeight(AcDb::LineWeight weight, int lineTypes, int rowTypes)
{
  // The weight is checked before the masks, and a failure of either leaves the grid lines
  // untouched.
  if (!AcDb::isValidLineWeight(weight))
    return Acad::eInvalidInput;
  return forGrid(lineTypes, rowTypes, [&](Grid& g) { g.weight = weight; });
}

Acad::ErrorStatus AcDbTableStyle::setGridColor(const AcCmColor& color, int lineTypes, int rowTypes)
{
  return forGrid(lineTypes, rowTypes, [&](Grid& g) { g.color = color; });
}

Acad::ErrorStatus AcDbTableStyle::setGridVisibility(bool visible, int lineTypes, int rowTypes)
{
  return forGrid(lineTypes, rowTypes, [&](Grid& g) { g.visible = visible; });
}

void AcDbTableStyle::visitReferences(const std::function<void(AcDbObjectId&)>& visit)
{
  // Each id is passed by reference, so the visitor can replace the text style of a row in place.
  for (Cells& cells : m_rows)
    visit(cells.textStyle);
}

void AcDbTableStyle::subAddedToDatabase()
{
  // A text style that is null or from another database is replaced by this database's own, so rows
  // don't refer across databases. database() must already be set when this runs, as it is
  // dereferenced. Ids that already belong here are kept.
  for (Cells& cells : m_rows)
    if (cells.textStyle.isNull() || cells.textStyle.database() != database())
      cells.textStyle = database()->textstyle();
}
