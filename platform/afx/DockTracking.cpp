// Dragging control bars between the frame's sides and floating frames.

#include "afx/impl/DockTracking.h"

#include <algorithm>
#include <cstdlib>

#include "afx/CFrameWnd.h"
#include "win/friend/FrameworkInside.h"
#include "win/winuser.h"

namespace afx::detail {

using win::detail::leftButtonDown;
using win::detail::trackWithCapture;

namespace {

// A dock bar without bars is a thin line; the pointer still finds it within this distance.
constexpr int kDockZone = 24;
// Moves smaller than this are a click, not a drag.
constexpr int kDragStart = 4;

}  // namespace

CDockBar* dockBarAt(CFrameWnd* frame, const CControlBar* bar, CPoint screen)
{
  if (frame == nullptr || bar == nullptr)
    return nullptr;
  // Zones can overlap at the corners; the first match wins, so top and bottom go before left and
  // right.
  for (UINT id : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
    CDockBar* dock = frame->GetDockBar(id);
    if (dock == nullptr || (bar->GetDockStyle() & dock->Side()) == 0)
      continue;
    CRect zone;
    dock->GetWindowRect(&zone);
    // The zone is widened towards the frame's middle only: a top bar from y 100 to 102 reaches
    // down to 124, while one 40 high keeps its own size.
    switch (dock->Side()) {
      case CBRS_ALIGN_TOP: zone.bottom = std::max(zone.bottom, zone.top + kDockZone); break;
      case CBRS_ALIGN_BOTTOM: zone.top = std::min(zone.top, zone.bottom - kDockZone); break;
      case CBRS_ALIGN_LEFT: zone.right = std::max(zone.right, zone.left + kDockZone); break;
      default: zone.left = std::min(zone.left, zone.right - kDockZone); break;
    }
    if (zone.PtInRect(screen))
      return dock;
  }
  return nullptr;
}

bool trackBarDrag(CControlBar* bar, CPoint screenPress)
{
  CFrameWnd* site = bar != nullptr ? bar->GetDockSite() : nullptr;
  if (site == nullptr || !leftButtonDown())
    return false;
  bool floating = bar->IsFloating() != FALSE;
  CFrameWnd* floatingFrame = floating ? bar->GetParentFrame() : nullptr;
  if (floating && floatingFrame == nullptr)
    return false;
  // A floating bar is dragged by moving its whole frame; a docked bar stays where it is until the
  // drop.
  CWnd* moved = floating ? static_cast<CWnd*>(floatingFrame) : bar;
  HWND tracker = moved->GetSafeHwnd();
  CRect start;
  moved->GetWindowRect(&start);
  bool dragging = false, cancelled = false;
  CPoint last = screenPress;

  trackWithCapture(tracker, [&](const MSG& m) {
    if (m.message == WM_MOUSEMOVE) {
      last = m.pt;
      // Three pixels on both axes are still a click, four on either start the drag. Once started,
      // it stays a drag even if the pointer comes back.
      if (!dragging && std::abs(last.x - screenPress.x) < kDragStart && std::abs(last.y - screenPress.y) < kDragStart)
        return true;
      dragging = true;
      // The place is worked out from the starting rectangle and the whole distance, so steps do
      // not add up errors: left 200, press at 210, pointer at 260 gives 250.
      if (floating)
        floatingFrame->SetWindowPos(nullptr, start.left + last.x - screenPress.x, start.top + last.y - screenPress.y,
                                    0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (m.message == WM_LBUTTONUP) {
      last = m.pt;
      return false;
    } else if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
      cancelled = true;
      return false;
    }
    return true;
  });

  // A click also counts as followed, hence true; the frame is put back only if its window still
  // exists.
  if (cancelled || !dragging) {
    if (floating && ::IsWindow(tracker))
      floatingFrame->SetWindowPos(nullptr, start.left, start.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
  }
  if (bar->GetSafeHwnd() == nullptr)
    return true;
  CRect dropped = start;
  dropped.OffsetRect(last.x - screenPress.x, last.y - screenPress.y);
  if (CDockBar* dock = dockBarAt(site, bar, last))
    site->DockControlBar(bar, dock, &dropped);
  else if (!floating)
    site->FloatControlBar(bar, dropped.TopLeft(), CBRS_ALIGN_TOP);
  return true;
}

}  // namespace afx::detail
