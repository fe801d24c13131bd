/*
 * Paints the toolbar by turning each visible button's state into a ToolbarItemLook and handing it
 * to drawToolbarItem(). The stored rectangles come from layout(), so painting measures nothing
 * itself.
 */
#include "win/impl/ToolbarControl.h"

#include "win/sysparams.h"

namespace win::controls::toolbar {

void Toolbar::paint()
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hwnd, &ps);
  RECT r = client();
  paintBackground(dc, r);
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    const Button& b = m_buttons[i];
    RECT overlap{};
    // Buttons outside the area to repaint are skipped.
    if (isHidden(b.tb) || !IntersectRect(&overlap, &b.rect, &ps.rcPaint))
      continue;
    drawToolbarItem(dc, lookOf(b, static_cast<int>(i)));
  }
  EndPaint(m_hwnd, &ps);
}

void Toolbar::paintDivider() const
{
  // The window DC has its origin at the window's corner, not the client's, so the line falls on
  // the top edge of the whole window.
  HDC dc = GetWindowDC(m_hwnd);
  RECT window{};
  GetWindowRect(m_hwnd, &window);
  RECT line{0, 0, window.right - window.left, kDividerHeight};
  DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
  ReleaseDC(m_hwnd, dc);
}

void Toolbar::paintBackground(HDC dc, RECT r) const
{
  HWND parent = GetParent(m_hwnd);
  if ((style() & TBSTYLE_TRANSPARENT) && parent != nullptr) {
    POINT origin{0, 0};
    MapWindowPoints(m_hwnd, parent, &origin, 1);
    POINT previous{};
    // The parent draws in its own coordinates. For a toolbar at (10, 30) the origin moves by (-10,
    // -30), which brings the parent's point (10, 30) to the toolbar's (0, 0). The old origin is
    // put back before the buttons are drawn.
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
    SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    return;
  }
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
}

ToolbarItemLook Toolbar::lookOf(const Button& b, int index) const
{
  ToolbarItemLook look;
  look.rect = b.rect;
  look.separator = isSeparator(b.tb);
  look.across = vertical() || (b.tb.fsState & TBSTATE_WRAP) != 0;
  look.flat = flat();
  look.arrow = arrowRect(b);
  // A whole drop-down has an arrow but no separate part to press, so it is framed as one.
  look.separateArrow = hasArrowPart(b.tb) && (b.tb.fsStyle & BTNS_WHOLEDROPDOWN) == 0;
  look.enabled = (b.tb.fsState & TBSTATE_ENABLED) != 0;
  look.pressed = (b.tb.fsState & TBSTATE_PRESSED) != 0;
  look.checked = (b.tb.fsState & TBSTATE_CHECKED) != 0;
  look.hot = index == m_hot;
  look.dropped = index == m_dropped;
  look.images = images();
  look.image = b.tb.iBitmap;
  look.imageSize = m_bitmap;
  return look;
}

}  // namespace win::controls::toolbar
