/*
 * Runs a modal grid popup that behaves like a menu. OnInitDialog fixes the margin and cell size,
 * has Layout place strip and cells, and then takes the mouse capture, so that clicks outside
 * arrive here too. Pointer and arrow keys both go through SetHot, and m_hot is what the caller
 * reads after IDOK; the cancelling paths set it to kNone. A strip dragged far enough also cancels,
 * but leaves m_pressedInStrip set as the sign of a tear-off. Derived classes change the layout,
 * the items and the pictures.
 */
#include "toolbar/palettes/CPalettePopup.h"

#include <algorithm>
#include <cstdlib>

#include "afx/CDC.h"
#include "afx/MessageMap.h"
#include "win/sysparams.h"

namespace {

constexpr int kTearOffDistance = 10;  // pixels the strip must be dragged before the palette tears off
// Kept apart from the cells' tool ids, which count up from 1.
constexpr UINT_PTR kStripTipId = 0xFFFF;
const wchar_t* const kStripTip = L"Drag to make this menu float";

bool isMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

// The popup goes where it was asked, unless that would put part of it off the screen.
CPoint keptOnScreen(CPoint at, CSize size)
{
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  // On a screen 1920 wide, a popup 160 wide asked for at 1800 moves to 1760. The outer max comes
  // last, so a popup larger than the screen still shows its top left corner.
  return CPoint(std::max(0, std::min<int>(at.x, width - size.cx)), std::max(0, std::min<int>(at.y, height - size.cy)));
}

}  // namespace

CPalettePopup::CPalettePopup(UINT templateId, CPoint at, CWnd* parent, Grid grid, bool captionStrip)
    : CDialog(templateId, parent), m_at(at), m_grid(grid), m_captionStrip(captionStrip),
      // Without the strip the popup opens on the release of the button's click: no release is pending.
      m_firstReleaseSeen(!captionStrip)
{
}

const MessageMap* CPalettePopup::GetMessageMap() const
{
  static const MessageMap map(CDialog::GetMessageMap(), {
      on<WM_PAINT>(&CPalettePopup::OnPaint),
      on<WM_MOUSEMOVE>(&CPalettePopup::OnMouseMove),
      on<WM_LBUTTONDOWN>(&CPalettePopup::OnLButtonDown),
      on<WM_LBUTTONUP>(&CPalettePopup::OnLButtonUp),
      on<WM_KILLFOCUS>(&CPalettePopup::OnKillFocus),
  });
  return &map;
}

// ---- Layout -------------------------------------------------------------------------------------

BOOL CPalettePopup::OnInitDialog()
{
  CDialog::OnInitDialog();
  // The template has no border; the window keeps exactly the size the layout gives.
  ModifyStyleEx(WS_EX_DLGMODALFRAME, 0);
  m_margin = GetSystemMetrics(SM_CXEDGE);
  // Sets a lower limit for the cell: with a margin of 2 it is at least 11. This and the margin
  // must be settled before Layout, which builds every rectangle from them.
  m_grid.cellSize = std::max(m_grid.cellSize, 2 * m_margin + 7);
  CSize size = Layout();
  CPoint at = keptOnScreen(m_at, size);
  SetWindowPos(nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // The tips are registered with fixed rectangles, so they can only follow Layout.
  AddTips();
  // Opened from the keyboard (Down on the toolbar), no click waits for its release.
  if (GetKeyState(VK_LBUTTON) >= 0)
    m_firstReleaseSeen = true;
  // With the capture, moves and presses outside the window come here as well, which is how a click
  // elsewhere closes the popup.
  SetCapture();
  return TRUE;
}

CSize CPalettePopup::Layout()
{
  const int m = m_margin, cell = m_grid.cellSize;
  // With margin 2, cells of 20, five columns and two rows, the window is 116 by 64. The strip
  // spans 4 to 12 from the top, and the cells start at (8, 20) and end at 60.
  CSize size(m_grid.columns * cell + 8 * m, Rows() * cell + 12 * m);
  m_strip = HasStrip() ? CRect(2 * m, 2 * m, size.cx - 2 * m, 6 * m) : CRect();
  m_cellOrigin = CPoint(4 * m, 10 * m);
  return size;
}

CRect CPalettePopup::CellRect(int index) const
{
  const int cell = m_grid.cellSize;
  // Cells fill row by row: in five columns index 7 is column 2 of row 1.
  CPoint corner = m_cellOrigin + CPoint(index % m_grid.columns * cell, index / m_grid.columns * cell);
  return CRect(corner, CSize(cell, cell));
}

CRect CPalettePopup::ItemRect(int index) const
{
  // Indexes from 0 are cells; negative ones other than kNone are boxes, whose place the derived
  // class knows.
  if (index >= 0 && index < m_grid.itemCount)
    return CellRect(index);
  return index == kNone ? CRect() : BoxRect(index);
}

std::vector<int> CPalettePopup::Items() const
{
  std::vector<int> items(static_cast<std::size_t>(m_grid.itemCount));
  for (int i = 0; i < m_grid.itemCount; ++i)
    items[static_cast<std::size_t>(i)] = i;
  return items;
}

void CPalettePopup::AddTips()
{
  m_tips.Create(this);
  for (int i = 0; i < m_grid.itemCount; ++i) {
    CRect cell = CellRect(i);
    m_tips.AddTool(this, ItemName(i).c_str(), &cell, static_cast<UINT_PTR>(i + 1));
  }
  if (HasStrip())
    m_tips.AddTool(this, kStripTip, &m_strip, kStripTipId);
}

BOOL CPalettePopup::GetAutomationPart(const AutomationPart& part, RECT& rect) const
{
  CRect found;
  if (part.kind == "cell" && part.index >= 0 && part.index < m_grid.itemCount)
    found = CellRect(part.index);
  else if (part.kind == "default")
    found = BoxRect(kDefaultBox);
  else if (part.kind == "custom")
    found = BoxRect(kCustomBox);
  else if (part.kind == "strip")
    found = m_strip;
  // One test covers an unknown kind, a cell index out of range, a box that is absent and a popup
  // without a strip.
  if (found.IsRectEmpty())
    return FALSE;
  rect = found;
  return TRUE;
}

std::string CPalettePopup::NameAutomationPart(const AutomationPart& part) const
{
  if (part.kind == "default" || part.kind == "custom")
    return part.kind + " box";
  return part.kind == "strip" ? "caption strip" : std::string();
}

// ---- Painting -----------------------------------------------------------------------------------

void CPalettePopup::OnPaint()
{
  CPaintDC dc(this);
  // Goes through Items, so boxes added by a derived class are painted without any change here.
  for (int index : Items())
    PaintItem(dc, index);
  CRect client;
  GetClientRect(&client);
  dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
  if (HasStrip())
    dc.FillSolidRect(&m_strip, GetSysColor(m_stripActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

void CPalettePopup::PaintFace(CDC& dc, const CRect& r, int index) const
{
  // An item both hot and current is drawn as hot; the sunken look of the current one returns when
  // the pointer moves on.
  const bool hot = index == m_hot, current = index == m_current;
  dc.FillSolidRect(&r, GetSysColor(current && !hot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
  CRect edge = r;
  if (hot)
    dc.DrawEdge(&edge, BDR_RAISEDINNER, BF_RECT);
  else if (current)
    dc.DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT);
}

void CPalettePopup::PaintItem(CDC& dc, int index)
{
  CRect r = ItemRect(index);
  PaintFace(dc, r, index);
  DrawItemPicture(dc, index, r);
}

void CPalettePopup::SetHot(int index)
{
  if (index == m_hot)
    return;
  const int old = m_hot;
  // Must change before the painting below, because PaintFace compares with m_hot: the old item is
  // then drawn plain and the new one raised. Only these two are redrawn.
  m_hot = index;
  CClientDC dc(this);
  if (old != kNone)
    PaintItem(dc, old);
  if (index != kNone)
    PaintItem(dc, index);
  if (hotChanged)
    hotChanged(index);
}

void CPalettePopup::SetStripActive(bool active)
{
  // Called on each mouse move, so it paints only when the pointer enters or leaves the strip.
  if (active == m_stripActive)
    return;
  m_stripActive = active;
  CClientDC dc(this);
  dc.FillSolidRect(&m_strip, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

// ---- Mouse --------------------------------------------------------------------------------------

int CPalettePopup::HitTest(CPoint point) const
{
  // The strip, the margins and everything outside the window belong to no item and give kNone.
  for (int index : Items())
    if (ItemRect(index).PtInRect(point))
      return index;
  return kNone;
}

bool CPalettePopup::InWindow(CPoint client) const
{
  // Captured points may lie outside the client area, even at negative coordinates. They are
  // compared in screen coordinates because GetWindowRect answers in those.
  CPoint screen = client;
  ClientToScreen(&screen);
  CRect window;
  GetWindowRect(&window);
  return window.PtInRect(screen) != FALSE;
}

void CPalettePopup::OnMouseMove(UINT, CPoint point)
{
  // Either direction is enough: 10 pixels still count as a click, 11 tear the palette off.
  if (m_pressedInStrip &&
      (std::abs(point.x - m_pressPoint.x) > kTearOffDistance || std::abs(point.y - m_pressPoint.y) > kTearOffDistance)) {
    // Torn off: the flag stays set for the caller.
    m_hot = kNone;
    Close(IDCANCEL);
    return;
  }
  if (HasStrip())
    SetStripActive(m_strip.PtInRect(point) != FALSE);
  SetHot(HitTest(point));
}

void CPalettePopup::OnLButtonDown(UINT, CPoint point)
{
  // A press inside chooses nothing yet; the choice is made on the release, so the pointer can
  // still slide to another item.
  if (!InWindow(point)) {
    Close(IDCANCEL);
    return;
  }
  if (HasStrip() && m_strip.PtInRect(point)) {
    m_pressedInStrip = true;
    m_pressPoint = point;
  }
}

void CPalettePopup::OnLButtonUp(UINT, CPoint point)
{
  // The popup with a strip opens while the toolbar button is still held. The release that ends
  // that press must not pick an item or close the popup.
  if (!m_firstReleaseSeen) {
    m_firstReleaseSeen = true;
    return;
  }
  m_pressedInStrip = false;
  // Any release inside the window but off the strip ends with IDOK, even on a margin. m_hot may be
  // kNone then, so the caller has to allow for OK without an item.
  if (InWindow(point) && !m_strip.PtInRect(point)) {
    Close(IDOK);
    return;
  }
  m_hot = kNone;
  Close(IDCANCEL);
}

void CPalettePopup::Close(int result)
{
  // The order matters: while ContinueModal() holds, WindowProc takes the capture back with the
  // next message. Ending the dialog first lets the release last.
  EndDialog(result);
  ReleaseCapture();
}

void CPalettePopup::OnCancel()
{
  // Set directly instead of through SetHot, so a closing popup neither repaints nor calls
  // hotChanged.
  m_hot = kNone;
  Close(IDCANCEL);
}

// ---- Keyboard and capture -----------------------------------------------------------------------

BOOL CPalettePopup::PreTranslateMessage(MSG* msg)
{
  // Handled before the dialog's own key processing, which would otherwise use the arrows, Enter
  // and Escape itself. TRUE marks the key as consumed.
  if (msg->message != WM_KEYDOWN || msg->hwnd != m_hWnd)
    return CDialog::PreTranslateMessage(msg);
  switch (msg->wParam) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: SetHot(NextByKey(static_cast<UINT>(msg->wParam), m_hot)); return TRUE;
    case VK_ESCAPE: OnCancel(); return TRUE;
    case VK_RETURN:
    case VK_SPACE: Close(IDOK); return TRUE;
    default: return CDialog::PreTranslateMessage(msg);
  }
}

int CPalettePopup::NextByKey(UINT key, int hot) const
{
  const int columns = m_grid.columns, count = m_grid.itemCount, last = count - 1;
  // With nothing hot, row and column are both -1: Right and Down then fail the validity test and
  // start at item 0, while Left and Up start at the last item.
  const int r = hot >= 0 ? hot / columns : -1, c = hot >= 0 ? hot % columns : -1;
  auto valid = [&](int row, int col) { return row >= 0 && row < Rows() && col >= 0 && col < columns && row * columns + col < count; };
  switch (key) {
    case VK_RIGHT: {
      // Right runs on into the next row. With ten items in five columns, 4 leads to 5 and 9 wraps
      // to 0.
      const int row = c + 1 < columns ? r : r + 1, col = c + 1 < columns ? c + 1 : 0;
      return valid(row, col) ? row * columns + col : 0;
    }
    case VK_LEFT:
      if (c > 0)
        return r * columns + c - 1;
      // Left from the first column goes to the end of the row above, so 5 leads to 4; from item 0
      // it wraps to the last.
      return c == 0 && r > 0 ? (r - 1) * columns + columns - 1 : last;
    // Down and Up keep the column while there is a row to go to. In the same grid Down from 2
    // gives 7, but Down from 7 gives 0 and Up from 2 gives 9.
    case VK_DOWN: return valid(r + 1, c) ? (r + 1) * columns + c : 0;
    case VK_UP: return r > 0 ? (r - 1) * columns + c : last;
    default: return hot;
  }
}

void CPalettePopup::OnKillFocus(CWnd*)
{
  // Taken back with the next message, while the popup runs.
  ReleaseCapture();
}

LRESULT CPalettePopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The tooltip control learns of the pointer only through relayed messages. Messages also arrive
  // before AddTips has created it, hence the handle test.
  if (m_tips.GetSafeHwnd() != nullptr && isMouseMessage(message)) {
    MSG msg{m_hWnd, message, wParam, lParam, 0, {}};
    m_tips.RelayEvent(&msg);
  }
  // Restores a capture lost while the popup runs, or clicks outside would no longer reach it.
  // WM_CAPTURECHANGED is left out, since taking the capture back while it is being handed over
  // would fight the window that is getting it.
  if (ContinueModal() && message != WM_CAPTURECHANGED && ::GetCapture() != m_hWnd)
    SetCapture();
  return CDialog::WindowProc(message, wParam, lParam);
}
