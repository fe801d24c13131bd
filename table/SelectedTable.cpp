/*
 * Finds the table that has selected cells and runs work on it under a document lock.
 * ForEachTableId searches the drawing through a temporary selection set, and FindSelectedTable
 * stops at the first table that reports a selected range. SelectedTableScope locks first, then
 * holds that table open, and undoes both in reverse order. RunOnSelectedTable wraps the scope
 * around the caller's work and an optional second stage that runs with the table closed.
 */
#include "table/SelectedTable.h"

#include <memory>

#include "db/AcDbObjectPointer.h"
#include "db/table/AcDbTable.h"
#include "ed/AcApDocManager.h"
#include "ed/aced.h"
#include "table/CUtiCommonFunc.h"
#include "table/FrameFocus.h"

namespace {

// Owns a selection set until it goes out of scope: a search must never leave one behind.
class SelectionSet {
 public:
  SelectionSet() { ads_name_clear(m_name); }
  ~SelectionSet()
  {
    // Only a successful acedSSGet has produced a set that needs freeing.
    if (m_valid)
      acedSSFree(m_name);
  }
  // A copy would free the same selection set a second time.
  SelectionSet(const SelectionSet&) = delete;
  SelectionSet& operator=(const SelectionSet&) = delete;

  // Every table of the drawing; false when the selection fails.
  bool selectAllTables()
  {
    std::unique_ptr<resbuf, decltype(&acutRelRb)> filter(acutBuildList(RTDXF0, L"ACAD_TABLE", 0), acutRelRb);
    int rc = acedSSGet(L"X", nullptr, nullptr, filter.get(), m_name);
    m_valid = rc == RTNORM;
    return m_valid;
  }
  Adesk::Int32 length() const
  {
    Adesk::Int32 n = 0;
    return acedSSLength(m_name, &n) == RTNORM ? n : 0;
  }
  bool idAt(Adesk::Int32 index, AcDbObjectId& id) const
  {
    ads_name entity;
    return acedSSName(m_name, index, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk;
  }

 private:
  ads_name m_name;
  bool m_valid = false;
};

}  // namespace

bool ForEachTableId(const std::function<bool(const AcDbObjectId& id)>& visit)
{
  SelectionSet tables;
  if (!tables.selectAllTables())
    return false;
  for (Adesk::Int32 i = 0, n = tables.length(); i < n; ++i) {
    AcDbObjectId id;
    // An entry that gives no object id is passed over; the walk stops early only when the visitor
    // returns false.
    if (tables.idAt(i, id) && !visit(id))
      break;
  }
  // True means the search worked, even if the visitor ended it early.
  return true;
}

// The table comes back open for write, and the caller must close it; null when no table has a
// selection.
AcDbTable* FindSelectedTable()
{
  AcDbTable* found = nullptr;
  try {
    ForEachTableId([&](const AcDbObjectId& id) {
      AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite);
      int rowMin, rowMax, colMin, colMax;
      if (!table || table->GetSelectedRange(rowMin, rowMax, colMin, colMax) != Acad::eOk)
        return true;
      // release() keeps the table open beyond this callback; tables without a selection are closed
      // by their pointer as the callback returns.
      found = table.release();
      return false;
    });
  } catch (...) {
    // The owners have released the filter, the set and the table.
  }
  return found;
}

SelectedTableScope::SelectedTableScope(const std::wstring& step) : m_document(acDocManager->CurrentDocument())
{
  // The lock comes before the search because FindSelectedTable opens tables for write.
  acDocManager->LockDocument(m_document, AcAp::kWrite, step.c_str(), nullptr, false);
  m_table.acquire(FindSelectedTable());
  if (m_table)
    m_table->GetSelectedRange(m_range.rowMin, m_range.rowMax, m_range.colMin, m_range.colMax);
}

SelectedTableScope::~SelectedTableScope()
{
  // The table must be closed while the document is still locked.
  m_table.close();
  acDocManager->ReleaseDocumentLock(m_document);
  if (m_focusToFrame)
    GiveFocusToFrame();
}

void SelectedTableScope::closeTable() { m_table.close(); }

bool RunOnSelectedTable(const std::wstring& step,
                        const std::function<void(AcDbTable& table, const tagAcadTableRange& range)>& work)
{
  return RunOnSelectedTable(step, work, nullptr);
}

bool RunOnSelectedTable(const std::wstring& step,
                        const std::function<void(AcDbTable& table, const tagAcadTableRange& range)>& work,
                        const std::function<void()>& afterClose)
{
  SelectedTableScope selected(step);
  if (selected.table() == nullptr) {
    CUtiCommonFunc::CancelWithMessage(kNoTableMessage);
    return false;
  }
  selected.giveFocusToFrameAtEnd();
  // Never across a handler: what was changed stays changed, the table still closes and the
  // lock is still released.
  try {
    work(*selected.table(), selected.range());
  } catch (...) {
  }
  selected.closeTable();
  // The document lock is still held here, so changes made in this stage fall under the same lock
  // as the work before it.
  if (afterClose) {
    try {
      afterClose();
    } catch (...) {
    }
  }
  // Reports that a table was selected, not that the work succeeded.
  return true;
}
