// The content of a table's cells: text, or a block with its scale, rotation, fit and
// attribute texts.

#include <cmath>

#include "db/AcDbDatabase.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"

using dbtable::BlockContent;
using dbtable::TableCell;

// ---- Content --------------------------------------------------------------------------------

int AcDbTable::GetCellKind(int row, int col) const { return validCell(row, col) ? m_grid.cell(row, col).kind : 0; }

std::wstring AcDbTable::GetCellText(int row, int col) const
{
  return validCell(row, col) ? m_grid.cell(row, col).text.str() : std::wstring();
}

// A refused call returns before anything is noted or written, so the cell and the list of changed
// parts stay as they were.
Acad::ErrorStatus AcDbTable::PutCellText(int row, int col, const ACHAR* text)
{
  if (!validCell(row, col))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteCellChanged(row, col);
  TableCell& cell = m_grid.cell(row, col);
  cell.kind = AcDb::kTextCell;
  // Scale, fit and attribute texts go with the block; rotation and format are held by the cell
  // itself and stay. Showing a block here again later starts at scale 1.0 with no attribute texts.
  cell.block.reset();
  cell.text = text ? text : L"";
  // No row height changes here; the cell is only queued for the fit made when the table is closed.
  noteFit(row, col);
  return Acad::eOk;
}

// Null stands for both a cell out of range and a text cell, so callers need no range check of
// their own. The pointer leads into the grid's own cell, and PutCellText on that cell ends its
// life.
BlockContent* AcDbTable::blockContent(int row, int col)
{
  if (!validCell(row, col))
    return nullptr;
  TableCell& cell = m_grid.cell(row, col);
  return cell.kind == AcDb::kBlockCell && cell.block ? &*cell.block : nullptr;
}

const BlockContent* AcDbTable::blockContent(int row, int col) const
{
  // Both overloads share one set of tests; the other one only reads, and its result becomes const
  // again on return.
  return const_cast<AcDbTable*>(this)->blockContent(row, col);
}

AcDbObjectId AcDbTable::GetCellBlock(int row, int col) const
{
  const BlockContent* content = blockContent(row, col);
  return content ? content->block : AcDbObjectId::kNull;
}

Acad::ErrorStatus AcDbTable::PutCellBlock(int row, int col, const AcDbObjectId& blockId, bool autoFit)
{
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(blockId);
  // The database test waits until the table has a database. The last test refuses the block that
  // directly owns this table, which would otherwise contain itself.
  if (!validCell(row, col) || block == nullptr || block->isErased() || block->isLayout() || block->isAnonymous() ||
      block->isFromExternalReference() || (database() != nullptr && blockId.database() != database()) ||
      blockId == ownerId())
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteCellChanged(row, col);
  TableCell& cell = m_grid.cell(row, col);
  // Attribute texts are keyed by definitions of the old block, so another block starts afresh.
  // With block A at scale 2.0, putting A again keeps 2.0 and the texts and takes only autoFit;
  // putting B gives 1.0 and no texts.
  if (cell.kind != AcDb::kBlockCell || !cell.block || cell.block->block != blockId)
    cell.block = BlockContent{blockId, 1.0, autoFit, {}};
  else
    cell.block->autoFit = autoFit;
  cell.kind = AcDb::kBlockCell;
  // GetCellText must read empty for a block cell. No fit is queued, since a block needs no text
  // height.
  cell.text.clear();
  return Acad::eOk;
}

bool AcDbTable::GetCellBlockAutoFit(int row, int col) const
{
  const BlockContent* content = blockContent(row, col);
  return content && content->autoFit;
}

Acad::ErrorStatus AcDbTable::PutCellBlockAutoFit(int row, int col, bool autoFit)
{
  BlockContent* content = blockContent(row, col);
  if (content == nullptr)
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteCellChanged(row, col);
  content->autoFit = autoFit;
  return Acad::eOk;
}

double AcDbTable::GetCellBlockScale(int row, int col) const
{
  const BlockContent* content = blockContent(row, col);
  return content ? content->scale : 1.0;
}

Acad::ErrorStatus AcDbTable::PutCellBlockScale(int row, int col, double scale)
{
  BlockContent* content = blockContent(row, col);
  // Written as !(scale > 0) so that NaN, which fails every comparison, is refused too; isfinite
  // then stops infinity.
  if (content == nullptr || !(scale > 0) || !std::isfinite(scale))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteCellChanged(row, col);
  content->scale = scale;
  return Acad::eOk;
}

double AcDbTable::GetCellBlockRotation(int row, int col) const
{
  return validCell(row, col) ? m_grid.cell(row, col).rotation : 0.0;
}

// Works for text cells as well, as the rotation belongs to the cell. A finite angle is stored as
// given, without being brought into one turn.
Acad::ErrorStatus AcDbTable::PutCellBlockRotation(int row, int col, double angle)
{
  if (!validCell(row, col) || !std::isfinite(angle))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteCellChanged(row, col);
  m_grid.cell(row, col).rotation = angle;
  return Acad::eOk;
}

namespace {

// The definition, when it is a non-constant attribute definition of the block.
const AcDbAttributeDefinition* definitionIn(const BlockContent& content, const AcDbObjectId& definition)
{
  auto* def = dbinternal::peekAs<AcDbAttributeDefinition>(definition);
  // The owner test ties the definition to the block this cell shows now, so one from another block
  // is refused.
  if (def == nullptr || def->isErased() || def->isConstant() || def->ownerId() != content.block)
    return nullptr;
  return def;
}

}  // namespace

Acad::ErrorStatus AcDbTable::GetCellBlockAttributeText(int row, int col, const AcDbObjectId& definition,
                                                       std::wstring& text) const
{
  const BlockContent* content = blockContent(row, col);
  const AcDbAttributeDefinition* def = content ? definitionIn(*content, definition) : nullptr;
  // On refusal the caller's text is left untouched.
  if (def == nullptr)
    return Acad::eInvalidInput;
  for (const auto& attribute : content->attributes)
    if (attribute.first == definition) {
      text = attribute.second;
      return Acad::eOk;
    }
  // The cell has no text of its own for this attribute, so the definition's default shows.
  text = def->textStringConst();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::PutCellBlockAttributeText(int row, int col, const AcDbObjectId& definition,
                                                       const ACHAR* text)
{
  BlockContent* content = blockContent(row, col);
  if (content == nullptr || definitionIn(*content, definition) == nullptr)
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  noteCellChanged(row, col);
  // Null is stored as an empty text, which still counts as set and hides the definition's default.
  std::wstring value = text ? text : L"";
  // Overwriting in place keeps one entry for each definition and the order in which they were
  // first set.
  for (auto& attribute : content->attributes)
    if (attribute.first == definition) {
      attribute.second = value;
      return Acad::eOk;
    }
  content->attributes.emplace_back(definition, value);
  return Acad::eOk;
}

// Returns a copy with only the texts set on this cell; attributes still at their default are not
// listed.
std::vector<std::pair<AcDbObjectId, std::wstring>> AcDbTable::GetCellBlockAttributes(int row, int col) const
{
  const BlockContent* content = blockContent(row, col);
  return content ? content->attributes : std::vector<std::pair<AcDbObjectId, std::wstring>>{};
}
