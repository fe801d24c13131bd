#include "toolbar/CToolbarHandle.h"

#include "app/ModuleResourceScope.h"
#include "resources/resource.h"
#include "toolbar/ButtonActions.h"
#include "toolbar/CGvToolbar.h"
#include "toolbar/CommandSenders.h"
#include "win/CMenu.h"
#include "win/WindowFramework.h"

namespace {

// The buttons, each with its operation. Only a plain press (the whole command word equal to the
// identifier) matches; anything else goes on to the message map.
struct ButtonRoute {
  UINT id;
  void (*operation)();
};
const ButtonRoute kButtonRoutes[] = {
    {ID_BORDER_COLOR, [] { ChooseBorderColor(); }},
    {ID_CELLS_BORDER, [] { ApplyChosenBorder(); }},
    {ID_SHADING_COLOR, [] { ApplyChosenFillColor(); }},
    {ID_FONT_COLOR, [] { ApplyChosenTextColor(); }},
    {ID_INSERT_TABLE, [] { SendTableCommand(); }},
    {ID_MERGE_CELLS, [] { MergeSelection(); }},
    {ID_UNMERGE_CELLS, [] { UnmergeSelection(theToolbarHandle().CellRangeList); }},
    {ID_ALIGNMENT, [] { ApplyChosenAlignment(); }},
    {ID_SIZE_ROWS_EQUALLY, [] { SizeEqually(true); }},
    {ID_SIZE_COLUMNS_EQUALLY, [] { SizeEqually(false); }},
    {ID_INSERT_BLOCK, [] { InsertBlockIntoCells(); }},
    {ID_MATCH_CELL, [] { MatchCell(); }},
    {ID_OPEN_TEMPLATE, [] { SendOpenTemplateCommand(); }},
    {ID_SAVE_TEMPLATE, [] { SendSaveTemplateCommand(); }},
    {ID_APPLY_STYLE, [] { SendApplyStyleCommand(); }},
    {ID_PROPERTIES, [] { SendPropertiesCommand(); }},
};

// Menu positions that carry a picture; 3 and 6 are separators.
constexpr UINT kMenuPicturePositions[] = {0, 1, 2, 4, 5, 7, 8};
const wchar_t* const kMenuPictureNames[] = {
    L"{630D19EC-39AB-4087-9C7C-3FB1B4551F94}", L"{580296E2-EB75-46da-B881-093AA1CA65A6}",
    L"{3A8243E5-AE55-441b-A6FE-08CE27B63147}", L"{795CBDCD-4167-4f7f-B544-56BC22068FEB}",
    L"{E24D408C-DFB3-4ff5-9CEC-FEF5E76ACBB9}", L"{5FF83D1D-5651-4465-913C-764FF61C2145}",
    L"{4F69DC48-DA3A-4be3-8A3C-D6D57F5DF714}",
};

}  // namespace

CToolbarHandle& theToolbarHandle()
{
  static CToolbarHandle handle;
  return handle;
}

CToolbarHandle::~CToolbarHandle()
{
  if (GetSafeHwnd() != nullptr)
    DestroyWindow();
}

bool CToolbarHandle::LoadMenuBitmaps()
{
  bool all = true;
  for (std::size_t i = 0; i < menuBitmaps.size(); ++i) {
    menuBitmaps[i].DeleteObject();
    all = menuBitmaps[i].LoadBitmap(kMenuPictureNames[i]) && all;
  }
  return all;
}

BOOL CToolbarHandle::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  if (nCode == 0 && pHandlerInfo == nullptr) {
    for (const ButtonRoute& route : kButtonRoutes) {
      if (route.id == nID) {
        route.operation();
        return TRUE;
      }
    }
  }
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

const MessageMap* CToolbarHandle::GetMessageMap() const
{
  static const MessageMap map(CWnd::GetMessageMap(), {
      onCommand(ID_INSERT_COLUMNS_LEFT, &CToolbarHandle::OnInsertColumnsLeft),
      onCommand(ID_INSERT_COLUMNS_RIGHT, &CToolbarHandle::OnInsertColumnsRight),
      onCommand(ID_INSERT_ROWS_ABOVE, &CToolbarHandle::OnInsertRowsAbove),
      onCommand(ID_INSERT_ROWS_BELOW, &CToolbarHandle::OnInsertRowsBelow),
      onCommand(ID_INSERT_TABLE_COMMAND, &CToolbarHandle::OnInsertTableCommand),
      onCommand(ID_DELETE_COLUMNS, &CToolbarHandle::OnDeleteColumns),
      onCommand(ID_DELETE_ROWS, &CToolbarHandle::OnDeleteRows),
      onNotify(TBN_DROPDOWN, AFX_IDW_TOOLBAR, &CToolbarHandle::OnDropDown),
  });
  return &map;
}

void CToolbarHandle::OnInsertColumnsLeft() { InsertColumnsBeside(true); }
void CToolbarHandle::OnInsertColumnsRight() { InsertColumnsBeside(false); }
void CToolbarHandle::OnInsertRowsAbove() { InsertRowsBeside(true); }
void CToolbarHandle::OnInsertRowsBelow() { InsertRowsBeside(false); }
void CToolbarHandle::OnInsertTableCommand() { SendTableCommand(); }
void CToolbarHandle::OnDeleteColumns() { DeleteSelectedColumns(); }
void CToolbarHandle::OnDeleteRows() { DeleteSelectedRows(); }

void CToolbarHandle::OnDropDown(NMHDR* header, LRESULT* result)
{
  *result = TBDDRET_DEFAULT;
  ModuleResourceScope scope;
  auto* info = reinterpret_cast<NMTOOLBARW*>(header);
  const UINT id = static_cast<UINT>(info->iItem);
  CRect button = theToolbar().ButtonScreenRect(id);
  switch (id) {
    case ID_INSERT_TABLE: ShowInsertTableMenu(button); break;
    case ID_FONT_COLOR: DropDownFontColor(button); break;
    case ID_SHADING_COLOR: DropDownShadingColor(button); break;
    case ID_CELLS_BORDER: DropDownBorder(button); break;
    case ID_ALIGNMENT: DropDownAlignment(button); break;
    default: break;
  }
}

void CToolbarHandle::ShowInsertTableMenu(const CRect& button)
{
  CMenu menu;
  if (!menu.LoadMenu(IDR_INSERT_TABLE_MENU))
    return;
  CMenu* popup = menu.GetSubMenu(0);
  if (popup == nullptr)
    return;
  for (std::size_t i = 0; i < menuBitmaps.size(); ++i)
    popup->SetMenuItemBitmaps(kMenuPicturePositions[i], MF_BYPOSITION, &menuBitmaps[i], &menuBitmaps[i]);
  TPMPARAMS params;
  params.rcExclude = button;
  popup->TrackPopupMenuEx(TPM_LEFTALIGN | TPM_VERTICAL, button.left, button.bottom, this, &params);
}

// Where each palette opens under its button; the palettes themselves come with their own module.
void CToolbarHandle::DropDownFontColor(const CRect&) {}
void CToolbarHandle::DropDownShadingColor(const CRect&) {}
void CToolbarHandle::DropDownBorder(const CRect&) {}
void CToolbarHandle::DropDownAlignment(const CRect&) {}
