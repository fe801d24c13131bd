#include "toolbar/CGvToolbar.h"

#include <ctime>

#include "afx/AfxMessageBox.h"
#include "afx/WindowFramework.h"
#include "db/AcCmColor.h"
#include "resources/resource.h"
#include "toolbar/ToolbarKeyboard.h"
#include "toolbar/ToolbarSettings.h"

namespace {

constexpr int kNoColor = -1;
constexpr int kNoColorValue = static_cast<int>(0xFF000000);
constexpr int kOwnColorNone = -3;  // the "ByBlock" or "None" box

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace

CGvToolbar& theToolbar()
{
  static CGvToolbar toolbar;
  return toolbar;
}

CGvToolbar::CGvToolbar()
    : highlightColor(GetSysColor(COLOR_BTNHIGHLIGHT)),
      faceColor(GetSysColor(COLOR_BTNFACE)),
      shadowColor(GetSysColor(COLOR_BTNSHADOW)),
      lastHideTime(now())
{
}

CGvToolbar::~CGvToolbar()
{
  if (GetSafeHwnd() != nullptr)
    DestroyWindow();
}

const MessageMap* CGvToolbar::GetMessageMap() const
{
  static const MessageMap map(CToolBar::GetMessageMap(), {
      on<WM_PAINT>(&CGvToolbar::OnPaint),
      on<WM_NCCALCSIZE>(&CGvToolbar::OnNcCalcSize),
      on<WM_NCPAINT>(&CGvToolbar::OnNcPaint),
      on<WM_WINDOWPOSCHANGING>(&CGvToolbar::OnWindowPosChanging),
      on<WM_DESTROY>(&CGvToolbar::OnDestroy),
      // Every button works whatever is selected: the operations say when there is no table.
      onUpdateCommandUIRange(0, 0xFFFF, &CGvToolbar::OnUpdateButton),
  });
  return &map;
}

BOOL CGvToolbar::PreTranslateMessage(MSG* msg)
{
  return ToolbarKey(*this, *msg) ? TRUE : CToolBar::PreTranslateMessage(msg);
}

CRect CGvToolbar::ButtonScreenRect(UINT id) const
{
  CRect r;
  GetToolBarCtrl().GetRect(static_cast<int>(id), &r);
  ClientToScreen(&r);
  return r;
}

void CGvToolbar::SetButtonImage(UINT id, int image)
{
  int index = CommandToIndex(id);
  if (index < 0)
    return;
  UINT buttonId = 0, style = 0;
  int oldImage = 0;
  GetButtonInfo(index, buttonId, style, oldImage);
  SetButtonInfo(index, buttonId, style, image);
}

void CGvToolbar::RedrawButton(UINT id)
{
  CRect r;
  if (GetToolBarCtrl().GetRect(static_cast<int>(id), &r))
    InvalidateRect(&r, TRUE);
}

// ---- Painting -------------------------------------------------------------------------------------

void CGvToolbar::OnPaint()
{
  Default();
  CClientDC dc(this);
  DrawColorStrip(dc, ID_FONT_COLOR, lastTextColorIndex);
  DrawColorStrip(dc, ID_BORDER_COLOR, lastBorderColorIndex);
  DrawColorStrip(dc, ID_SHADING_COLOR, lastFillColorIndex);
}

// A bar under the button's picture in the last colour chosen for it.
void CGvToolbar::DrawColorStrip(CDC& dc, UINT id, int colorIndex)
{
  if (colorIndex == kNoColor || colorIndex == kNoColorValue)
    return;
  CRect r;
  if (!GetToolBarCtrl().GetRect(static_cast<int>(id), &r))
    return;
  r.left += 4;
  r.right = r.left + 14;
  r.top += 14;
  r.bottom -= 3;
  if (GetToolBarCtrl().IsButtonPressed(static_cast<int>(id)))
    r.OffsetRect(1, 1);
  if (colorIndex == kOwnColorNone) {
    // "ByBlock" and "None" give the cells no colour of their own: an empty frame, not a colour.
    COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&r, ink, ink);
    return;
  }
  dc.FillSolidRect(&r, static_cast<COLORREF>(acedGetRGB(colorIndex)));
}

void CGvToolbar::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
  CToolBar::OnNcCalcSize(calcValidRects, params);
  RECT& client = params->rgrc[0];
  if (client.left <= 0 || client.top <= 0)
    return;
  // Room for the gripper: beside the buttons when horizontal, above them when upright.
  if (GetBarStyle() & CBRS_ORIENT_HORZ)
    client.left += 6;
  else
    client.top += 4;
}

void CGvToolbar::OnNcPaint()
{
  if (IsFloating())
    return;
  EraseNonClient();
  CWindowDC dc(this);
  DrawGripper(dc);
  Invalidate(TRUE);
}

// Two raised grip bars at the leading end of the docked bar.
void CGvToolbar::DrawGripper(CWindowDC& dc)
{
  if (GetBarStyle() & CBRS_FLOATING)
    return;
  CRect r;
  GetWindowRect(&r);
  ScreenToClient(&r);
  r.OffsetRect(-r.left, -r.top);
  if (GetBarStyle() & CBRS_ORIENT_HORZ) {
    r.DeflateRect(4, 2);
    r.right = r.left + 3;
    dc.Draw3dRect(&r, faceColor, faceColor);
    r.OffsetRect(1, 0);
    dc.Draw3dRect(&r, highlightColor, shadowColor);
    r.OffsetRect(4, 0);
    dc.Draw3dRect(&r, highlightColor, shadowColor);
  } else {
    r.DeflateRect(2, 4);
    r.bottom = r.top + 3;
    dc.Draw3dRect(&r, highlightColor, shadowColor);
    r.OffsetRect(0, 4);
    dc.Draw3dRect(&r, highlightColor, shadowColor);
  }
}

// ---- Tooltips -------------------------------------------------------------------------------------

// The two buttons whose picture follows the last choice are named after it; the others keep the
// tip of their string.
std::wstring CGvToolbar::TipText(UINT id) const
{
  if (id == ID_CELLS_BORDER)
    return lastBorderStyleName;
  if (id == ID_ALIGNMENT)
    return lastAlignmentName;
  return CToolBar::TipText(id);
}

// ---- Showing, hiding and the saved place -----------------------------------------------------------

void CGvToolbar::OnWindowPosChanging(WINDOWPOS* pos)
{
  if (pos->flags & SWP_HIDEWINDOW)
    lastHideTime = now();
  Default();
}

void CGvToolbar::OnDestroy()
{
  Default();
  SaveState();
}

void CGvToolbar::SaveState()
{
  tagToolbarPlace place;
  // Hidden within the last second: by the editor closing its last drawing, not by the person.
  place.visible = now() - lastHideTime <= 1;
  CRect frame(100, 100, 100, 100);
  if (CFrameWnd* parent = GetParentFrame())
    parent->GetWindowRect(&frame);
  place.x = frame.left;
  place.y = frame.top;
  place.floating = IsFloating() != FALSE;
  place.dockStyle = static_cast<int>(GetBarStyle() & CBRS_ALIGN_ANY);
  if (!WriteToolbarPlace(place))
    AfxMessageBox(L"Error from ToolBar DestroyWindow!", MB_OK);
}
