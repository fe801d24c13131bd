// The table's size, rows and columns, merging, sub-selection, table-wide settings and its life
// in a database.

#include "db/table/AcDbTable.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbUndoRecord.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/table/TableGraphics.h"

// Edits a table's grid and keeps its sub-selection, row fitting and graphics block in step with
// it. Edits check their arguments before write access and mark the cells as changed; the picture
// is not redrawn at that point. Closing the table first grows rows to fit and then rebuilds the
// graphics block from the grid. That block belongs to one table alone, so copies start without it
// and get their own on entering a database, while undo restores or hands over the graphics through
// TableGraphics.
ACRX_DEFINE_MEMBERS_DXF(AcDbTable, AcDbBlockReference, L"ACAD_TABLE")

using dbtable::CellRange;

namespace {

// Table-wide override flags as files store them.
constexpr std::uint32_t kHorzMarginOverride = tablePropertyInfo(TableProperty::HorizontalMargin).overrideBit;
constexpr std::uint32_t kVertMarginOverride = tablePropertyInfo(TableProperty::VerticalMargin).overrideBit;

// Tables never grow beyond what a drawing can reasonably show.
constexpr long long kMaxCells = 20'000'000;
// With both counts capped here, the product of rows and columns is at most 10^12, which fits the
// 64-bit arithmetic used against kMaxCells.
constexpr int kMaxRowsOrColumns = 1'000'000;

// What a cell costs once the table is in a drawing with its graphics: its grid entry, its
// text and the lines and text of its picture (measured: 20 million cells take 7.7 GB).
constexpr unsigned long long kBytesPerCell = 400;

// Zero, negative, infinite and NaN lengths are refused; NaN fails the comparison itself.
bool validLength(double value) { return value > 0 && std::isfinite(value); }

// The memory the program can still have: what the system can give without swapping (from
// /proc/meminfo), and no more than the process's own limit allows beyond what it holds.
// Unknown parts count as unlimited.
unsigned long long availableMemory()
{
  // Starts at the largest value, so a figure that cannot be read sets no limit.
  unsigned long long available = ~0ULL;
  std::ifstream info("/proc/meminfo");
  std::string word;
  unsigned long long kib = 0;
  // The file is read word by word until the label turns up; the number after it is in units of
  // 1024 bytes.
  while (info >> word)
    if (word == "MemAvailable:" && info >> kib) {
      available = kib * 1024;
      break;
    }
  rlimit limit{};
  unsigned long long pages = 0;
  // The first number in statm is the total program size in pages, the same quantity that RLIMIT_AS
  // restricts.
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && std::ifstream("/proc/self/statm") >> pages) {
    unsigned long long held = pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
    // When the process already holds its limit or more, the remainder is zero; a plain unsigned
    // subtraction would wrap to a huge value.
    available = std::min(available, limit.rlim_cur > held ? limit.rlim_cur - held : 0ULL);
  }
  return available;
}

}  // namespace

// A new table has one cell, 0.5 high and 2.5 wide, so the grid is never empty.
AcDbTable::AcDbTable() { m_grid.reset(1, 1, 0.5, 2.5); }

AcDbTable::~AcDbTable() = default;

// The graphics block is not shared: two tables drawing into one block would overwrite each other.
// The copy is marked stale and receives a block in subAddedToDatabase. The sub-selection is left
// out as well; subKeepPlaceOf carries over both when the copy has to stand in for the original.
AcDbTable::AcDbTable(const AcDbTable& other)
    : AcDbBlockReference(other), m_grid(other.m_grid), m_style(other.m_style),
      m_tableOverrides(other.m_tableOverrides), m_keptOverrides(other.m_keptOverrides),
      m_horzMargin(other.m_horzMargin), m_vertMargin(other.m_vertMargin), m_sinceKept(other.m_sinceKept)
{
  m_block = AcDbObjectId::kNull;
  m_graphicsStale = true;
}

// ---- Size, rows and columns -----------------------------------------------------------------

Acad::ErrorStatus AcDbTable::setSize(int rows, int columns, double rowHeight, double columnWidth)
{
  // The limits on each count come before the product. For example, 5000 by 5000 passes the first
  // limit but is refused for its 25 million cells.
  if (rows < 1 || columns < 1 || rows > kMaxRowsOrColumns || columns > kMaxRowsOrColumns ||
      static_cast<long long>(rows) * columns > kMaxCells || !validLength(rowHeight) || !validLength(columnWidth))
    return Acad::eInvalidInput;
  // Refused before it is made: a table that cannot be held would exhaust the memory half way.
  if (static_cast<unsigned long long>(rows) * static_cast<unsigned long long>(columns) * kBytesPerCell >
      availableMemory())
    return Acad::eOutOfMemory;
  // Write access is asked for only after the size and memory checks, so a refused size leaves the
  // table untouched.
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteAllChanged();
  m_grid.reset(rows, columns, rowHeight, columnWidth);
  // The old selection may point at cells the new grid does not have.
  m_subSelection.reset();
  return Acad::eOk;
}

double AcDbTable::GetRowHeight(int row) const
{
  // A row outside the grid gives 0, which cannot be mistaken for a real height because the setters
  // refuse zero.
  return row >= 0 && row < m_grid.rows() ? m_grid.heights()[static_cast<std::size_t>(row)] : 0.0;
}

double AcDbTable::GetColumnWidth(int col) const
{
  return col >= 0 && col < m_grid.cols() ? m_grid.widths()[static_cast<std::size_t>(col)] : 0.0;
}

Acad::ErrorStatus AcDbTable::PutRowHeight(int row, double height)
{
  if (row < 0 || row >= m_grid.rows() || !validLength(height))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // A single height marks the whole table as changed, since the rows after it move as well.
  noteAllChanged();
  m_grid.heights()[static_cast<std::size_t>(row)] = height;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::PutColumnWidth(int col, double width)
{
  if (col < 0 || col >= m_grid.cols() || !validLength(width))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteAllChanged();
  m_grid.widths()[static_cast<std::size_t>(col)] = width;
  return Acad::eOk;
}

double AcDbTable::width() const
{
  double sum = 0;
  for (double w : m_grid.widths())
    sum += w;
  return sum;
}

double AcDbTable::height() const
{
  double sum = 0;
  for (double h : m_grid.heights())
    sum += h;
  return sum;
}

Acad::ErrorStatus AcDbTable::AddColumns(int col, double width, int count)
{
  // A position equal to the column count is allowed and appends. The count is widened before the
  // first sum, so a huge count cannot overflow; the second sum stays in int and is reached only
  // once the first test has shown it to be within the limit.
  if (col < 0 || col > m_grid.cols() || count < 1 || !validLength(width) ||
      m_grid.cols() + static_cast<long long>(count) > kMaxRowsOrColumns ||
      static_cast<long long>(m_grid.cols() + count) * m_grid.rows() > kMaxCells)
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteAllChanged();
  m_grid.insertColumns(col, count, width);
  // The selection moves with its cells, so it does not end up on the new columns by mistake.
  if (m_subSelection)
    dbtable::shiftRangeForInsert(*m_subSelection, false, col, count);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::AddRows(int row, double height, int count)
{
  // The same rules as AddColumns, with the roles of rows and columns exchanged.
  if (row < 0 || row > m_grid.rows() || count < 1 || !validLength(height) ||
      m_grid.rows() + static_cast<long long>(count) > kMaxRowsOrColumns ||
      static_cast<long long>(m_grid.rows() + count) * m_grid.cols() > kMaxCells)
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteAllChanged();
  m_grid.insertRows(row, count, height);
  if (m_subSelection)
    dbtable::shiftRangeForInsert(*m_subSelection, true, row, count);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::RemoveColumns(int col, int count)
{
  // Comparing the count with what is left after the position avoids a sum that could overflow. The
  // last test keeps at least one column: with 3 columns, removing 2 from position 1 is allowed,
  // but removing 3 from position 0 is not.
  if (col < 0 || col >= m_grid.cols() || count < 1 || count > m_grid.cols() - col || count >= m_grid.cols())
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteAllChanged();
  m_grid.removeColumns(col, count);
  // The selection shrinks to the columns that remain, and is dropped when the helper reports that
  // nothing of it is left.
  if (m_subSelection && !dbtable::shrinkRangeForRemove(*m_subSelection, false, col, count))
    m_subSelection.reset();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::RemoveRows(int row, int count)
{
  // As with columns, one row must remain after the removal.
  if (row < 0 || row >= m_grid.rows() || count < 1 || count > m_grid.rows() - row || count >= m_grid.rows())
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteAllChanged();
  m_grid.removeRows(row, count);
  if (m_subSelection && !dbtable::shrinkRangeForRemove(*m_subSelection, true, row, count))
    m_subSelection.reset();
  return Acad::eOk;
}

// ---- Merging --------------------------------------------------------------------------------

Acad::ErrorStatus AcDbTable::JoinRange(int rowMin, int rowMax, int colMin, int colMax)
{
  // The two corners must be existing cells in ascending order; a reversed range is refused, not
  // swapped.
  if (!validCell(rowMin, colMin) || !validCell(rowMax, colMax) || rowMin > rowMax || colMin > colMax)
    return Acad::eInvalidInput;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  // join checks the range before it changes anything.
  if (!m_grid.join({rowMin, rowMax, colMin, colMax}))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  noteAllChanged();
  return Acad::eOk;
}

bool AcDbTable::GetJoinedRange(int row, int col, int& rowMin, int& rowMax, int& colMin, int& colMax) const
{
  // When the cell is not merged, the output arguments keep the values the caller gave them.
  const CellRange* range = m_grid.mergeAt(row, col);
  if (range == nullptr)
    return false;
  rowMin = range->rowMin;
  rowMax = range->rowMax;
  colMin = range->colMin;
  colMax = range->colMax;
  return true;
}

Acad::ErrorStatus AcDbTable::SplitRange(int rowMin, int rowMax, int colMin, int colMax)
{
  const CellRange* range = m_grid.mergeAt(rowMin, colMin);
  // Only a whole merged range can be split. If rows 0 to 1 and columns 0 to 2 are merged, asking
  // for row 0 alone is refused.
  if (range == nullptr || !(*range == CellRange{rowMin, rowMax, colMin, colMax}))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteAllChanged();
  m_grid.split({rowMin, rowMax, colMin, colMax});
  return Acad::eOk;
}

// An unmerged cell counts as a range of one cell, so callers need no separate case for it.
CellRange AcDbTable::regionOf(int row, int col) const
{
  const CellRange* range = m_grid.mergeAt(row, col);
  return range ? *range : CellRange{row, row, col, col};
}

// ---- Sub-selection --------------------------------------------------------------------------

Acad::ErrorStatus AcDbTable::GetSelectedRange(int& rowMin, int& rowMax, int& colMin, int& colMax) const
{
  // Without a selection the output arguments are left unset, so the status must be checked before
  // they are used.
  if (!m_subSelection)
    return Acad::eNotApplicable;
  rowMin = m_subSelection->rowMin;
  rowMax = m_subSelection->rowMax;
  colMin = m_subSelection->colMin;
  colMax = m_subSelection->colMax;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::setSubSelection(int rowMin, int rowMax, int colMin, int colMax)
{
  if (!validCell(rowMin, colMin) || !validCell(rowMax, colMax) || rowMin > rowMax || colMin > colMax)
    return Acad::eInvalidInput;
  // Selecting cells does not change what they hold, so write access is only tested and no cell is
  // marked as changed.
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_subSelection = CellRange{rowMin, rowMax, colMin, colMax};
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::clearSubSelection()
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_subSelection.reset();
  return Acad::eOk;
}

// ---- Table-wide -----------------------------------------------------------------------------

double AcDbTable::GetHorizontalMargin() const
{
  // The table's own margin counts only while its override bit is set. After that comes the style's
  // margin, and 0.06 when there is no style to ask.
  if (m_tableOverrides & kHorzMarginOverride)
    return m_horzMargin;
  auto* style = dbinternal::peekAs<AcDbTableStyle>(m_style);
  return style ? style->horzCellMargin() : 0.06;
}

double AcDbTable::GetVerticalMargin() const
{
  if (m_tableOverrides & kVertMarginOverride)
    return m_vertMargin;
  auto* style = dbinternal::peekAs<AcDbTableStyle>(m_style);
  return style ? style->vertCellMargin() : 0.06;
}

Acad::ErrorStatus AcDbTable::PutHorizontalMargin(double margin)
{
  // Written as a negated comparison so that NaN is refused along with negative margins.
  if (!(margin >= 0) || !std::isfinite(margin))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteAllChanged();
  // Compared with the margin in effect, so this must come before the new value and its bit are
  // stored. If the style gives 0.06 and 0.06 is put, the override is set but no cell needs fitting
  // again.
  if (margin != GetHorizontalMargin())
    noteFitAll();
  m_horzMargin = margin;
  m_tableOverrides |= kHorzMarginOverride;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::PutVerticalMargin(double margin)
{
  if (!(margin >= 0) || !std::isfinite(margin))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteAllChanged();
  // As for the horizontal margin, the old effective value has to be read before it is replaced.
  if (margin != GetVerticalMargin())
    noteFitAll();
  m_vertMargin = margin;
  m_tableOverrides |= kVertMarginOverride;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::PutTableStyle(const AcDbObjectId& style)
{
  // The style must exist and not be erased. A table outside a database takes a style from any
  // database; subAddedToDatabase replaces it later if it does not match.
  if (AcDbTableStyle::cast(dbinternal::peek(style)) == nullptr || style.isErased() ||
      (database() != nullptr && style.database() != database()))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteAllChanged();
  // Putting the same style again skips the refit; the test needs the old id, so it precedes the
  // assignment.
  if (style != m_style)
    noteFitAll();
  m_style = style;
  return Acad::eOk;
}

// With no style, both title and header are shown. The header takes the first row after the title:
// with both, row 0 is the title, row 1 the header and row 2 data; with the title suppressed, row 0
// is the header and row 1 data.
AcDb::RowType AcDbTable::rowType(int row) const
{
  auto* style = dbinternal::peekAs<AcDbTableStyle>(m_style);
  bool title = style == nullptr || !style->isTitleSuppressed();
  bool header = style == nullptr || !style->isHeaderSuppressed();
  if (row == 0 && title)
    return AcDb::kTitleRow;
  if (row == (title ? 1 : 0) && header)
    return AcDb::kHeaderRow;
  return AcDb::kDataRow;
}

AcGeVector3d AcDbTable::direction() const
{
  AcGeMatrix3d m = blockTransform();
  // The first column of the transform is where the block's X axis points; normalizing removes the
  // scale.
  return AcGeVector3d(m(0, 0), m(1, 0), m(2, 0)).normal();
}

bool AcDbTable::refersToBlock(AcDbObjectId block) const
{
  // Compares the blocks placed directly in cells and does not look inside them for nested ones.
  for (int r = 0; r < m_grid.rows(); ++r)
    for (int c = 0; c < m_grid.cols(); ++c)
      if (const auto* content = blockContent(r, c); content && content->block == block)
        return true;
  return false;
}

void AcDbTable::visitReferences(const std::function<void(AcDbObjectId&)>& visit)
{
  AcDbEntity::visitReferences(visit);
  // The visitor receives references and may rewrite ids in the style or in any cell, so everything
  // counts as changed beforehand.
  noteAllChanged();
  visit(m_style);
  for (int r = 0; r < m_grid.rows(); ++r)
    for (int c = 0; c < m_grid.cols(); ++c) {
      dbtable::TableCell& cell = m_grid.cell(r, c);
      visit(cell.textStyle);
      if (cell.block) {
        visit(cell.block->block);  // the block first: its attribute definitions follow it
        for (auto& attribute : cell.block->attributes)
          visit(attribute.first);
      }
    }
}

// ---- Life in a database ---------------------------------------------------------------------

void AcDbTable::subAddedToDatabase()
{
  AcDbBlockReference::subAddedToDatabase();
  AcDbDatabase* db = database();
  // A style from another database would be a dangling choice here, so the database's current table
  // style takes its place.
  if (m_style.isNull() || m_style.database() != db)
    m_style = db->tablestyle();
  // A table read from a file comes with its graphics block; any other gets a new one.
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(m_block);
  // The block is kept only if it is an anonymous block of this database. Layouts are refused
  // because they hold drawing content, and the owner is refused because a table drawn into the
  // block that contains it would contain itself.
  if (block == nullptr || m_block.database() != db || !block->isAnonymous() || block->isLayout() ||
      m_block == ownerId())
    m_block = TableGraphics::newGraphicsBlock(*db);
  m_graphicsStale = true;
}

// Completes what the copy constructor leaves out, for a copy that takes the original's place and
// so must keep its graphics block and selection.
void AcDbTable::subKeepPlaceOf(const AcDbObject& original)
{
  AcDbBlockReference::subKeepPlaceOf(original);
  const auto& table = static_cast<const AcDbTable&>(original);
  m_block = table.m_block;
  m_subSelection = table.m_subSelection;
  m_graphicsStale = table.m_graphicsStale;
  m_asRead = table.m_asRead;
}

void AcDbTable::subClose()
{
  m_asRead = false;
  // Row heights must be final before the graphics are built from them. Rows also grow in a table
  // without a database, but only a live table in a database is drawn.
  growRowsToFit();
  if (database() != nullptr && !isErased())
    TableGraphics::rebuild(*this);
}

Acad::ErrorStatus AcDbTable::recomputeTableBlock(bool forceUpdate)
{
  if (database() == nullptr)
    return Acad::eNoDatabase;
  // Without force, only changed cells are redrawn; the status of the rebuild goes back to the
  // caller.
  return TableGraphics::rebuild(*this, nullptr,
                                forceUpdate ? TableGraphics::Extent::Everything : TableGraphics::Extent::ChangedCells);
}

Acad::ErrorStatus AcDbTable::subErase(bool erasing)
{
  // The graphics follow the table; undo rebuilds them rather than keep them.
  AcDbUndoPause derived;
  // The same path serves erasing and bringing back, following the flag. A table that has no
  // graphics block yet skips this step.
  if (AcDbObject* graphics = dbinternal::peek(m_block))
    AcDbObjectAccess::setErased(graphics, erasing);
  return AcDbBlockReference::subErase(erasing);
}

// A table's copy shares its cells with the table until either changes.
std::size_t AcDbTable::subKeptBytes() const { return grid().bytesHeldAlone(); }

std::size_t AcDbTable::subKeptBytesAtStepEnd() const { return grid().bytesHeldAlone(); }

// A table's graphics are made again rather than kept, with the handles they had.
std::deque<AcDbHandle> AcDbTable::subHandlesForUndo() const
{
  // The handles are collected only when undo will need them; otherwise the list is empty.
  return TableGraphics::undoNeedsHandles(*this) ? TableGraphics::handles(*this) : std::deque<AcDbHandle>();
}

void AcDbTable::subKeptForUndo() { TableGraphics::keptForUndo(*this); }

// If the object being replaced is a table, its graphics can be used for the one put back.
// Otherwise there is nothing to take over, and the graphics are rebuilt with the handles saved for
// undo.
void AcDbTable::subPutBack(AcDbObject& leaving, bool undoing, const std::deque<AcDbHandle>& handles)
{
  if (auto* outgoing = AcDbTable::cast(&leaving))
    TableGraphics::restore(*this, *outgoing, undoing, handles);
  else
    TableGraphics::rebuild(*this, &handles);
}

void AcDbTable::subPutBackErased(AcDbObject& leaving)
{
  // An erased table is not redrawn; it only takes over the graphics of the table it replaces, and
  // does nothing if the leaving object is of another kind.
  if (auto* outgoing = AcDbTable::cast(&leaving))
    TableGraphics::handOver(*this, *outgoing);
}
