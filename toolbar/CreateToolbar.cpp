// Making the toolbar in the editor's frame at start, showing and hiding it, and taking it down
// with the module.

#include <algorithm>
#include <exception>

#include "afx/AfxMessageBox.h"
#include "afx/WindowFramework.h"
#include "base/ModuleResourceScope.h"
#include "ed/EditorFrame.h"
#include "ed/aced.h"
#include "resources/resource.h"
#include "toolbar/CGvToolbar.h"
#include "toolbar/CToolbarHandle.h"
#include "toolbar/ToolbarHooks.h"
#include "toolbar/ToolbarSettings.h"

namespace {

constexpr DWORD kToolbarStyle = 0x50402834;  // child, visible, gripper, top, bottom border, fly-by, tips, dynamic
constexpr UINT kHandleId = 10;
constexpr int kComboWidth = 100;
constexpr int kComboListHeight = 100;
constexpr COLORREF kTransparent = RGB(255, 0, 255);
const CPoint kFirstPlace(120, 120);
constexpr DWORD kDraggableSides = CBRS_ALIGN_TOP;  // where a person may dock it by dragging

const UINT kDropDownButtons[] = {ID_INSERT_TABLE, ID_ALIGNMENT, ID_SHADING_COLOR, ID_FONT_COLOR, ID_CELLS_BORDER};

UINT dockBarFor(int dockStyle)
{
  switch (dockStyle) {
    case CBRS_ALIGN_LEFT: return AFX_IDW_DOCKBAR_LEFT;
    case CBRS_ALIGN_TOP: return AFX_IDW_DOCKBAR_TOP;
    case CBRS_ALIGN_RIGHT: return AFX_IDW_DOCKBAR_RIGHT;
    case CBRS_ALIGN_BOTTOM: return AFX_IDW_DOCKBAR_BOTTOM;
    default: return 0;
  }
}

// A stored place off the screen (another monitor's, or damaged settings) would leave the
// toolbar where nobody can reach it: enough of it to grab stays on the screen.
CPoint onScreen(CPoint place)
{
  constexpr int kGrabbable = 48;
  int right = std::max(0, ::GetSystemMetrics(SM_CXSCREEN) - kGrabbable);
  int bottom = std::max(0, ::GetSystemMetrics(SM_CYSCREEN) - kGrabbable);
  return CPoint(std::clamp(static_cast<int>(place.x), 0, right), std::clamp(static_cast<int>(place.y), 0, bottom));
}

void restorePlace(CFrameWnd* frame, CGvToolbar& toolbar)
{
  tagToolbarPlace place = ReadToolbarPlace();
  if (!place.visible)
    frame->ShowControlBar(&toolbar, FALSE, FALSE);
  if (place.floating) {
    frame->FloatControlBar(&toolbar, onScreen(CPoint(place.x, place.y)), CBRS_ALIGN_TOP);
  } else if (UINT dockBar = dockBarFor(place.dockStyle)) {
    // The saved side, even one that dragging does not offer.
    toolbar.EnableDocking(kDraggableSides | static_cast<DWORD>(place.dockStyle));
    frame->DockControlBar(&toolbar, dockBar);
    toolbar.EnableDocking(kDraggableSides);
  }
  frame->RecalcLayout();
  if (place.visible)
    frame->ShowControlBar(&toolbar, TRUE, FALSE);
}

bool createCombo(CGvToolbar& toolbar)
{
  int index = toolbar.CommandToIndex(ID_LINE_WEIGHT);
  toolbar.SetButtonInfo(index, ID_LINE_WEIGHT, TBBS_SEPARATOR, kComboWidth);
  CRect place;
  toolbar.GetItemRect(index, &place);
  place.top = 0;
  place.bottom = kComboListHeight;
  if (!toolbar.lineWeightCombo.Create(CAcUiLineWeightComboBox::kDefaultStyle, place, &toolbar, ID_LINE_WEIGHT))
    return false;
  toolbar.lineWeightCombo.SetCurSel(1);
  return true;
}

void giveImages(CGvToolbar& toolbar)
{
  CBitmap strip;
  strip.LoadBitmap(IDB_TOOLBAR_IMAGES);
  toolbar.buttonImages.DeleteImageList();
  toolbar.buttonImages.Create(16, 15, ILC_COLORDDB | ILC_MASK, 13, 1);
  toolbar.buttonImages.Add(&strip, kTransparent);
  toolbar.GetToolBarCtrl().SetImageList(&toolbar.buttonImages);
}

void build()
{
  CFrameWnd* frame = acedGetAcadFrame();
  CGvToolbar& toolbar = theToolbar();
  if (frame == nullptr || !toolbar.CreateEx(frame, TBSTYLE_FLAT, kToolbarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
      !toolbar.LoadToolBar(IDR_GRIVET_TOOLBAR)) {
    acedAlert(L"Can't create toolbar.");
    return;
  }
  CToolbarHandle& handle = theToolbarHandle();
  if (!handle.CreateEx(0, nullptr, L"", WS_CHILD | WS_MINIMIZE, CRect(0, 0, 1, 1), frame, kHandleId)) {
    acedAlert(L"Can't create toolbar window.");
    return;
  }
  handle.LoadMenuBitmaps();
  toolbar.SetWindowText(L"Norvo Grivet");
  toolbar.GetToolBarCtrl().SetOwner(&handle);
  toolbar.SetHeight(30);
  toolbar.GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
  for (UINT id : kDropDownButtons) {
    int index = toolbar.CommandToIndex(id);
    toolbar.SetButtonStyle(index, toolbar.GetButtonStyle(index) | TBSTYLE_DROPDOWN);
  }
  if (!createCombo(toolbar)) {
    acedAlert(L"Failed to create the line weight combox.");
    return;
  }
  giveImages(toolbar);
  toolbar.EnableDocking(kDraggableSides);
  frame->EnableDocking(CBRS_ALIGN_ANY);
  frame->FloatControlBar(&toolbar, kFirstPlace, CBRS_ALIGN_TOP);
  restorePlace(frame, toolbar);
}

bool exists(CWnd& window) { return window.GetSafeHwnd() != nullptr; }

}  // namespace

void CreateToolbar()
{
  ModuleResourceScope scope;
  try {
    build();
  } catch (const std::exception&) {
    AfxMessageBox(L"Create Grivet Failed!", MB_OK);
  }
}

void ShowToolbar()
{
  CFrameWnd* frame = acedGetAcadFrame();
  if (frame != nullptr && exists(theToolbar()))
    frame->ShowControlBar(&theToolbar(), TRUE, FALSE);
}

void HideToolbar()
{
  CFrameWnd* frame = acedGetAcadFrame();
  if (frame != nullptr && exists(theToolbar()))
    frame->ShowControlBar(&theToolbar(), FALSE, FALSE);
}

// The floating palettes first, then the toolbar, so it saves its place while its frame is still
// there; then the window it reported to. Nothing of the module stays in the editor's frame.
void DestroyToolbar()
{
  theToolbarHandle().DestroyPalettes();
  if (exists(theToolbar()))
    theToolbar().DestroyWindow();
  theToolbar().buttonImages.DeleteImageList();
  if (exists(theToolbarHandle()))
    theToolbarHandle().DestroyWindow();
}
