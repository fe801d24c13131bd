#include "blocks/InsertBlockIntoCells.h"

#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "base/ModuleResourceScope.h"
#include "blocks/AttributeDefinitions.h"
#include "blocks/CEditAttDlg.h"
#include "blocks/CInsertBlockDlg.h"
#include "db/table/AcDbTable.h"
#include "table/CUtiCommonFunc.h"
#include "table/SelectedTable.h"

namespace {

// The person types degrees, as in the editor's other dialogs; the table keeps radians.
double radiansOf(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Asks for the values of the block's attributes; false when the person cancels. No attribute
// definitions to fill: true with no records.
bool askAttributeValues(const std::wstring& blockName, std::vector<tagAttribute>& records)
{
  AcDbObjectIdArray ids;
  std::vector<std::wstring> tags, prompts, defaults;
  CollectAttributeDefinitions(blockName.c_str(), ids, tags, prompts, defaults);
  if (ids.isEmpty())
    return true;
  CEditAttDlg dialog;
  dialog.SetBlockName(blockName);
  for (int i = 0; i < ids.length(); ++i) {
    auto at = static_cast<std::size_t>(i);
    dialog.AddAttribute(tags[at], prompts[at], defaults[at], ids[i]);
  }
  if (dialog.DoModal() != IDOK)
    return false;
  records = dialog.Attributes();
  return true;
}

void putBlockIntoCells(AcDbTable& table, const CInsertBlockDlg& choice, const std::vector<tagAttribute>& records)
{
  AcDbObjectId block = CUtiCommonFunc::FindBlockId(choice.m_blockName.c_str());
  if (block.isNull())
    return;
  tagAcadTableRange range;
  table.GetSelectedRange(range.rowMin, range.rowMax, range.colMin, range.colMax);
  ForEachCell(range, [&](int row, int col) {
    table.PutCellBlock(row, col, block, false);
    for (const tagAttribute& record : records)
      table.PutCellBlockAttributeText(row, col, record.definitionId, record.value.c_str());
    table.PutCellBlockRotation(row, col, radiansOf(choice.m_rotation));
    if (choice.m_autoFit)
      table.PutCellBlockAutoFit(row, col, true);
    else
      table.PutCellBlockScale(row, col, choice.m_scale);
    table.PutCellAlignment(row, col, choice.m_alignment);
  });
}

}  // namespace

bool InsertBlockIntoCells(const std::wstring& step)
{
  try {
    // The plug-in's resources are given back last, after the table and the lock.
    std::optional<ModuleResourceScope> resources;
    SelectedTableScope selected(step);
    if (selected.table() == nullptr) {
      CUtiCommonFunc::CancelWithMessage(kNoTableMessage);
      selected.giveFocusToFrameAtEnd();
      return false;
    }
    resources.emplace();
    CInsertBlockDlg blockDialog;
    if (blockDialog.DoModal() != IDOK)
      return false;
    std::vector<tagAttribute> records;
    if (!askAttributeValues(blockDialog.m_blockName, records))
      return false;
    putBlockIntoCells(*selected.table(), blockDialog, records);
    selected.giveFocusToFrameAtEnd();
    return true;
  } catch (...) {
    // Never across the toolbar's handler; the scopes have given everything back.
    return false;
  }
}
