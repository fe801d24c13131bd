#include "toolbar/CToolbarHandle.h"

#include <functional>
#include <optional>

#include "afx/CMenu.h"
#include "afx/WindowFramework.h"
#include "base/ModuleResourceScope.h"
#include "resources/resource.h"
#include "table/CCellPreview.h"
#include "toolbar/ButtonActions.h"
#include "toolbar/CGvToolbar.h"
#include "toolbar/CellMenu.h"
#include "toolbar/CommandSenders.h"
#include "toolbar/StepNames.h"
#include "toolbar/palettes/CAlignPicker.h"
#include "toolbar/palettes/CAlignPopup.h"
#include "toolbar/palettes/CBorderPicker.h"
#include "toolbar/palettes/CBorderPopup.h"
#include "toolbar/palettes/CColorPicker.h"
#include "toolbar/palettes/CColorPopup.h"
#include "toolbar/palettes/ColorChoice.h"

namespace {

// The commands of the buttons and of the Insert Table menu, each with its operation and the name
// of its step of undo. Only a plain press or choice (the whole command word equal to the
// identifier) matches; anything else goes on to the framework.
using Step = const std::wstring&;
struct tagCommandRoute {
  UINT id;
  void (*operation)(Step step);
};
const tagCommandRoute kCommandRoutes[] = {
    {ID_BORDER_COLOR, [](Step) { ChooseBorderColor(); }},
    {ID_CELLS_BORDER, [](Step step) { ApplyChosenBorder(step); }},
    {ID_SHADING_COLOR, [](Step step) { ApplyChosenFillColor(step); }},
    {ID_FONT_COLOR, [](Step step) { ApplyChosenTextColor(step); }},
    {ID_INSERT_TABLE, [](Step) { SendTableCommand(); }},
    {ID_MERGE_CELLS, [](Step step) { MergeSelection(step); }},
    {ID_UNMERGE_CELLS, [](Step step) { UnmergeSelection(step, theToolbarHandle().CellRangeList); }},
    {ID_ALIGNMENT, [](Step step) { ApplyChosenAlignment(step); }},
    {ID_SIZE_ROWS_EQUALLY, [](Step step) { SizeEqually(step, true); }},
    {ID_SIZE_COLUMNS_EQUALLY, [](Step step) { SizeEqually(step, false); }},
    {ID_INSERT_BLOCK, [](Step step) { InsertBlockIntoCells(step); }},
    {ID_MATCH_CELL, [](Step step) { MatchCell(step); }},
    {ID_OPEN_TEMPLATE, [](Step) { SendOpenTemplateCommand(); }},
    {ID_SAVE_TEMPLATE, [](Step) { SendSaveTemplateCommand(); }},
    {ID_APPLY_STYLE, [](Step) { SendApplyStyleCommand(); }},
    {ID_PROPERTIES, [](Step) { SendPropertiesCommand(); }},
    // The Insert Table menu's items (also in the cell menu).
    {ID_INSERT_COLUMNS_LEFT, [](Step step) { InsertColumnsBeside(step, true); }},
    {ID_INSERT_COLUMNS_RIGHT, [](Step step) { InsertColumnsBeside(step, false); }},
    {ID_INSERT_ROWS_ABOVE, [](Step step) { InsertRowsBeside(step, true); }},
    {ID_INSERT_ROWS_BELOW, [](Step step) { InsertRowsBeside(step, false); }},
    {ID_INSERT_TABLE_COMMAND, [](Step) { SendTableCommand(); }},
    {ID_DELETE_COLUMNS, [](Step step) { DeleteSelectedColumns(step); }},
    {ID_DELETE_ROWS, [](Step step) { DeleteSelectedRows(step); }},
};

// Menu positions that carry a picture; 3 and 6 are separators.
constexpr UINT kMenuPicturePositions[] = {0, 1, 2, 4, 5, 7, 8};
const wchar_t* const kMenuPictureNames[] = {
    L"{630D19EC-39AB-4087-9C7C-3FB1B4551F94}", L"{580296E2-EB75-46da-B881-093AA1CA65A6}",
    L"{3A8243E5-AE55-441b-A6FE-08CE27B63147}", L"{795CBDCD-4167-4f7f-B544-56BC22068FEB}",
    L"{E24D408C-DFB3-4ff5-9CEC-FEF5E76ACBB9}", L"{5FF83D1D-5651-4465-913C-764FF61C2145}",
    L"{4F69DC48-DA3A-4be3-8A3C-D6D57F5DF714}",
};

bool routeChoice(UINT id);

// Toolbar images the Cells Border and Alignment buttons show for the last choice.
constexpr int kFirstAlignmentImage = 17;
constexpr int kFirstBorderImage = 26;

// The floating palette a popup was dragged off: made the first time, then the same window
// again, shown under the pointer and following it.
template <class Picker>
void tearOff(std::unique_ptr<Picker>& palette, CWnd* parent, const wchar_t* caption)
{
  if (palette == nullptr) {
    auto made = std::make_unique<Picker>(parent, caption);
    if (!made->CreatePalette(parent))
      return;
    palette = std::move(made);
  }
  palette->ShowUnderCursor();
}

}  // namespace

CToolbarHandle& theToolbarHandle()
{
  static CToolbarHandle handle;
  return handle;
}

CToolbarHandle::~CToolbarHandle()
{
  DestroyPalettes();
  if (GetSafeHwnd() != nullptr)
    DestroyWindow();
}

void CToolbarHandle::DestroyPalettes()
{
  fontColorPalette.reset();
  shadeColorPalette.reset();
  borderPalette.reset();
  alignPalette.reset();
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

BOOL CToolbarHandle::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == 0) {
    for (const tagCommandRoute& route : kCommandRoutes) {
      if (route.id == id) {
        // A press comes from the toolbar control; a menu's choice is posted by no window.
        route.operation(lParam != 0 ? ButtonStepName(id) : StepName(CellMenuItemText(id)));
        return TRUE;
      }
    }
    if (routeChoice(id))
      return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

const MessageMap* CToolbarHandle::GetMessageMap() const
{
  static const MessageMap map(CWnd::GetMessageMap(), {
      onNotify(TBN_DROPDOWN, AFX_IDW_TOOLBAR, &CToolbarHandle::OnDropDown),
  });
  return &map;
}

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

// ---- The palettes' drop-downs ----------------------------------------------------------------------

namespace {

// A colour drop-down: the colour chosen is remembered, shown in the button's strip and applied,
// as a step named after the button.
struct ColorDropDown {
  UINT buttonId;
  int CGvToolbar::*remembered;
  const wchar_t* defaultText;
  const wchar_t* caption;  // of the floating palette it tears off into
  void (*apply)(Step step, int colorIndex);
  void (*put)(AcDbTable& table, const tagAcadTableRange& range, int colorIndex);
  int defaultBoxIndex;  // what the default box puts
};

// While the popup is open the choice under the pointer or the keys shows on the selected cells;
// whatever ends the popup shows the drawing as it is again, before anything is applied.
int runWithPreview(CPalettePopup& popup, const std::function<std::optional<CCellPreview::Change>(int index)>& changeFor)
{
  CCellPreview preview;
  popup.hotChanged = [&](int index) {
    if (std::optional<CCellPreview::Change> change = changeFor(index))
      preview.Show(*change);
    else
      preview.Restore();
  };
  const int result = static_cast<int>(popup.DoModal());
  popup.hotChanged = nullptr;
  preview.Restore();
  return result;
}

void dropDownColor(CToolbarHandle& handle, std::unique_ptr<CColorPicker>& palette, const CRect& button,
                   const ColorDropDown& d)
{
  CGvToolbar& toolbar = theToolbar();
  CColorPopup popup(button.left, button.bottom, toolbar.*d.remembered, &handle, d.defaultText, kMoreColorsText, true);
  const int result = runWithPreview(popup, [&d](int index) -> std::optional<CCellPreview::Change> {
    int color = CColorPopup::ChoiceOf(index);
    if (color == CPalettePopup::kDefaultBox)
      color = d.defaultBoxIndex;
    else if (color < 0 || color > 256)
      return std::nullopt;  // nothing, More Colors... or no colour
    return [&d, color](AcDbTable& table, const tagAcadTableRange& range) { d.put(table, range, color); };
  });
  if (result != IDOK) {
    if (popup.PressedInStrip())
      tearOff(palette, &handle, d.caption);
    return;
  }
  std::optional<int> index = ResolveColorChoice(popup.GetChoice());
  if (!index)
    return;
  toolbar.*d.remembered = *index;
  toolbar.RedrawButton(d.buttonId);
  d.apply(ButtonStepName(d.buttonId), *index);
}

// A picture drop-down: the cell chosen shows on the button and names it, and is remembered,
// before the table is looked up; then it is applied, as a step named after it.
struct PictureDropDown {
  UINT buttonId;
  int firstImage;
  std::span<const tagPictureEntry> table;
  int CGvToolbar::*remembered;
  std::wstring CGvToolbar::*rememberedName;
  const wchar_t* caption;
  bool (*apply)(Step step);
  void (*put)(AcDbTable& table, const tagAcadTableRange& range, int index);
};

void putAlignmentIndex(AcDbTable& table, const tagAcadTableRange& range, int index)
{
  PutAlignment(table, range, index + 1);
}

const PictureDropDown kBorderDropDown{ID_CELLS_BORDER, kFirstBorderImage, kBorderStyleTable, &CGvToolbar::lastBorderStyle,
                                      &CGvToolbar::lastBorderStyleName, L"Border", &ApplyChosenBorder, &PutChosenBorder};
const PictureDropDown kAlignmentDropDown{ID_ALIGNMENT, kFirstAlignmentImage, kAlignmentTable, &CGvToolbar::lastAlignment,
                                         &CGvToolbar::lastAlignmentName, L"Alignment", &ApplyChosenAlignment,
                                         &putAlignmentIndex};

void choosePicture(const PictureDropDown& d, int chosen)
{
  CGvToolbar& toolbar = theToolbar();
  toolbar.SetButtonImage(d.buttonId, d.firstImage + chosen);
  toolbar.*d.remembered = chosen;
  toolbar.*d.rememberedName = d.table[static_cast<std::size_t>(chosen)].name;
  d.apply(toolbar.*d.rememberedName);
}

template <class Picker>
void dropDownPicture(CToolbarHandle& handle, CPalettePopup& popup, std::unique_ptr<Picker>& palette,
                     const PictureDropDown& d)
{
  const int result = runWithPreview(popup, [&d](int index) -> std::optional<CCellPreview::Change> {
    if (index < 0 || index >= static_cast<int>(d.table.size()))
      return std::nullopt;
    return [&d, index](AcDbTable& table, const tagAcadTableRange& range) { d.put(table, range, index); };
  });
  const int chosen = result == IDOK ? popup.GetHotIndex() : CPalettePopup::kNone;
  if (chosen == CPalettePopup::kNone) {
    if (popup.PressedInStrip())
      tearOff(palette, &handle, d.caption);
    return;
  }
  choosePicture(d, chosen);
}

// The cell menu's choices of a border style or an alignment: commands that follow one another.
bool routeChoice(UINT id)
{
  if (id >= IDC_BORDER_FIRST_STYLE && id < IDC_BORDER_FIRST_STYLE + kBorderStyleCount) {
    choosePicture(kBorderDropDown, static_cast<int>(id - IDC_BORDER_FIRST_STYLE));
    return true;
  }
  if (id >= IDC_ALIGN_FIRST && id < IDC_ALIGN_FIRST + kAlignmentCount) {
    choosePicture(kAlignmentDropDown, static_cast<int>(id - IDC_ALIGN_FIRST));
    return true;
  }
  return false;
}

}  // namespace

void CToolbarHandle::DropDownFontColor(const CRect& button)
{
  // The default box is ByBlock, colour index 0.
  dropDownColor(*this, fontColorPalette, button,
                {ID_FONT_COLOR, &CGvToolbar::lastTextColorIndex, kByBlockText, CColorPicker::kFontColor,
                 [](Step step, int index) { ApplyTextColor(step, index == CPalettePopup::kDefaultBox ? 0 : index); },
                 &PutTextColor, 0});
}

void CToolbarHandle::DropDownShadingColor(const CRect& button)
{
  // The default box, -3, takes the fill away.
  dropDownColor(*this, shadeColorPalette, button,
                {ID_SHADING_COLOR, &CGvToolbar::lastFillColorIndex, kNoneText, CColorPicker::kShadeColor,
                 [](Step step, int index) { ApplyFillColor(step, index); }, &PutFillColor, kNoFillColorIndex});
}

void CToolbarHandle::DropDownBorder(const CRect& button)
{
  CBorderPopup popup(button.left, button.bottom, nullptr);
  dropDownPicture(*this, popup, borderPalette, kBorderDropDown);
}

void CToolbarHandle::DropDownAlignment(const CRect& button)
{
  CAlignPopup popup(button.left, button.bottom);
  dropDownPicture(*this, popup, alignPalette, kAlignmentDropDown);
}
