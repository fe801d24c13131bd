#include "table/CCellPreview.h"

#include "db/AcDbObjectPointer.h"
#include "db/table/AcDbTable.h"
#include "gs/StandIns.h"
#include "table/SelectedTable.h"

CCellPreview::CCellPreview() = default;
CCellPreview::~CCellPreview() { Restore(); }

bool CCellPreview::Show(const Change& change)
{
  // Read only: opening the table for write would already be a change to undo.
  AcDbObjectId found;
  tagAcadTableRange range{};
  std::unique_ptr<AcDbTable> copy;
  ForEachTableId([&](const AcDbObjectId& id) {
    AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead);
    if (!table || table->GetSelectedRange(range.rowMin, range.rowMax, range.colMin, range.colMax) != Acad::eOk)
      return true;
    copy.reset(static_cast<AcDbTable*>(table->clone()));
    found = id;
    return false;
  });
  if (copy == nullptr) {
    Restore();
    return false;
  }
  change(*copy, range);
  if (!m_table.isNull() && m_table != found)
    acgsWithdrawStandIn(m_table);
  // The new copy is shown before the old one goes: no view is left drawing a deleted table.
  acgsShowStandIn(found, copy.get());
  m_table = found;
  m_copy = std::move(copy);
  return true;
}

void CCellPreview::Restore()
{
  if (!m_table.isNull())
    acgsWithdrawStandIn(m_table);
  m_table = AcDbObjectId::kNull;
  m_copy.reset();
}
