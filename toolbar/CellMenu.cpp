#include "toolbar/CellMenu.h"

#include <span>
#include <string>

#include "afx/CMenu.h"
#include "base/ModuleResourceScope.h"
#include "db/AcDbObjectPointer.h"
#include "db/table/AcDbTable.h"
#include "resources/resource.h"
#include "table/CellAlignment.h"
#include "table/CellBorders.h"
#include "toolbar/CToolbarHandle.h"

namespace {

// Items after the Insert Table menu's; 0 is a separator.
struct tagCellMenuItem {
  UINT id;
  const wchar_t* text;
};
const tagCellMenuItem kMergeItems[] = {
    {ID_MERGE_CELLS, L"Merge Cells"},
    {ID_UNMERGE_CELLS, L"Unmerge Cells"},
};
const tagCellMenuItem kLastItems[] = {
    {ID_SIZE_ROWS_EQUALLY, L"Size Rows Equally"},
    {ID_SIZE_COLUMNS_EQUALLY, L"Size Columns Equally"},
    {0, nullptr},
    {ID_INSERT_BLOCK, L"Insert block..."},
    {ID_MATCH_CELL, L"Match Cell"},
};

bool hasSelectedCells(const AcDbObjectId& id)
{
  AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead);
  return table && table->hasSubSelection();
}

void appendItems(CMenu& menu, std::span<const tagCellMenuItem> items)
{
  for (const tagCellMenuItem& item : items)
    menu.AppendMenu(item.id == 0 ? MF_SEPARATOR : MF_STRING, item.id, item.text);
}

// A sub-menu of named choices whose commands follow one another from `firstId`.
void appendChoices(CMenu& menu, const wchar_t* title, UINT firstId, std::span<const wchar_t* const> names)
{
  CMenu choices;
  choices.CreatePopupMenu();
  for (std::size_t i = 0; i < names.size(); ++i)
    choices.AppendMenu(MF_STRING, firstId + static_cast<UINT>(i), names[i]);
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(choices.Detach()), title);
}

// The Insert Table menu's insert and delete items with its separators; its first item makes a
// new table, which has nothing to do with the selected cells.
void appendInsertTableItems(CMenu& menu)
{
  CMenu insertTable;
  if (!insertTable.LoadMenu(IDR_INSERT_TABLE_MENU))
    return;
  CMenu* items = insertTable.GetSubMenu(0);
  if (items == nullptr)
    return;
  for (UINT i = 0, n = items->GetMenuItemCount(); i < n; ++i) {
    UINT id = items->GetMenuItemID(static_cast<int>(i));
    if (id == ID_INSERT_TABLE_COMMAND)
      continue;
    std::wstring text;
    items->GetMenuString(i, text, MF_BYPOSITION);
    menu.AppendMenu(id == 0 ? MF_SEPARATOR : MF_STRING, id, text.c_str());
  }
}

// The whole menu; the plug-in's resources are current.
void makeCellMenu(CMenu& menu)
{
  menu.CreatePopupMenu();
  appendChoices(menu, L"Borders", IDC_BORDER_FIRST_STYLE, kBorderStyleNames);
  appendChoices(menu, L"Alignment", IDC_ALIGN_FIRST, kAlignmentNames);
  menu.AppendMenu(MF_SEPARATOR);
  appendItems(menu, kMergeItems);
  menu.AppendMenu(MF_SEPARATOR);
  appendInsertTableItems(menu);
  menu.AppendMenu(MF_SEPARATOR);
  appendItems(menu, kLastItems);
}

}  // namespace

bool ShowCellMenu(const AcDbObjectIdArray& objects, POINT screen)
{
  bool cells = false;
  for (int i = 0; i < objects.length() && !cells; ++i)
    cells = hasSelectedCells(objects[i]);
  if (!cells)
    return false;
  ModuleResourceScope scope;
  CMenu menu;
  makeCellMenu(menu);
  // The chosen item is posted to the command window and runs as its button, named as the item.
  menu.TrackPopupMenuEx(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, &theToolbarHandle(), nullptr);
  return true;
}

std::wstring CellMenuItemText(UINT id)
{
  ModuleResourceScope scope;
  CMenu menu;
  makeCellMenu(menu);
  std::wstring text;
  menu.GetMenuString(id, text, MF_BYCOMMAND);
  return text;
}
