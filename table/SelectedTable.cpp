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
    if (m_valid)
      acedSSFree(m_name);
  }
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

AcDbTable* FindSelectedTable()
{
  try {
    SelectionSet tables;
    if (!tables.selectAllTables())
      return nullptr;
    for (Adesk::Int32 i = 0, n = tables.length(); i < n; ++i) {
      AcDbObjectId id;
      if (!tables.idAt(i, id))
        continue;
      AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite);
      if (!table)
        continue;
      int rowMin, rowMax, colMin, colMax;
      if (table->GetSelectedRange(rowMin, rowMax, colMin, colMax) == Acad::eOk)
        return table.release();
    }
  } catch (...) {
    // The owners have released the filter, the set and the table.
  }
  return nullptr;
}

bool RunOnSelectedTable(const std::function<void(AcDbTable& table, const tagAcadTableRange& range)>& work)
{
  AcApDocument* document = acDocManager->CurrentDocument();
  acDocManager->LockDocument(document, AcAp::kWrite, nullptr, nullptr, false);
  AcDbTable* table = FindSelectedTable();
  if (table == nullptr) {
    CUtiCommonFunc::CancelWithMessage(kNoTableMessage);
    acDocManager->ReleaseDocumentLock(acDocManager->CurrentDocument());
    return false;
  }
  tagAcadTableRange range;
  table->GetSelectedRange(range.rowMin, range.rowMax, range.colMin, range.colMax);
  try {
    work(*table, range);
  } catch (...) {
    // Never across a handler: what was changed stays changed, the table still closes.
  }
  table->close();
  acDocManager->ReleaseDocumentLock(acDocManager->CurrentDocument());
  GiveFocusToFrame();
  return true;
}
