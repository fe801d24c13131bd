/*
 * Runs a small modal window that exercises painting, mouse capture, commands and keys. The
 * DEMOWINDOW command creates it, runs its modal loop and destroys it. The buttons are drawn by
 * hand and report a click to the parent as WM_COMMAND, which the message map turns into OnCount or
 * OnCancel. Painting reads m_count and m_cell, so the handlers change those and then invalidate.
 */
#include "host/DemoWindow.h"

#include <string>

#include "afx/CDC.h"
#include "ed/Editor.h"
#include "host/HostSession.h"
#include "win/sysparams.h"

namespace {

constexpr COLORREF kCellColors[CDemoWindow::kCells] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                                       RGB(255, 255, 0)};

HFONT messageFont()
{
  // Made at the first call and kept for the life of the program, so callers must not delete it.
  static HFONT font = [] {
    NONCLIENTMETRICSW metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
  }();
  return font;
}

}  // namespace

// ---- The button ---------------------------------------------------------------------------------

BOOL CDemoButton::Create(LPCTSTR text, const RECT& rect, CWnd* parent, UINT id)
{
  return CWnd::Create(nullptr, text, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

const MessageMap* CDemoButton::GetMessageMap() const
{
  // Built once and shared by all buttons; messages without an entry go on to the base class's map.
  static const MessageMap map(CWnd::GetMessageMap(), {
      on<WM_PAINT>(&CDemoButton::OnPaint),
      on<WM_LBUTTONDOWN>(&CDemoButton::OnLButtonDown),
      on<WM_MOUSEMOVE>(&CDemoButton::OnMouseMove),
      on<WM_LBUTTONUP>(&CDemoButton::OnLButtonUp),
  });
  return &map;
}

void CDemoButton::OnPaint()
{
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  dc.DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH | (m_pushed ? DFCS_PUSHED : 0));
  // The label moves one pixel right and down with the pressed face.
  if (m_pushed)
    r.OffsetRect(1, 1);
  dc.SelectObject(CFont::FromHandle(messageFont()));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  dc.DrawText(GetWindowText(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CDemoButton::OnLButtonDown(UINT, CPoint)
{
  // Held while the button is down, so the release reaches it wherever it happens.
  SetCapture();
  m_pushed = true;
  Invalidate();
}

void CDemoButton::OnMouseMove(UINT, CPoint point)
{
  // Without the capture the mouse is only passing over, not holding this button down.
  if (GetCapture() != this)
    return;
  CRect r;
  GetClientRect(&r);
  bool inside = r.PtInRect(point) != FALSE;
  // Dragging off the button raises it and dragging back presses it again; it repaints only when
  // that changes.
  if (inside != m_pushed) {
    m_pushed = inside;
    Invalidate();
  }
}

void CDemoButton::OnLButtonUp(UINT, CPoint point)
{
  if (GetCapture() != this)
    return;
  // The capture is given back before the parent hears of the click, since SendMessage returns only
  // after the parent's handler has run.
  ReleaseCapture();
  CRect r;
  GetClientRect(&r);
  m_pushed = false;
  Invalidate();
  // A release outside the button is no click, which lets the person change their mind by dragging
  // away.
  if (r.PtInRect(point))
    GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- The window ---------------------------------------------------------------------------------

BOOL CDemoWindow::Create()
{
  SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // These are outer sizes, caption and border included; on a screen 1024 wide the left edge lies
  // at (1024 - 240) / 2 = 392.
  int width = 240, height = 150;
  return CreateEx(WS_EX_DLGMODALFRAME, nullptr, L"Demo", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                  (screen.cx - width) / 2, (screen.cy - height) / 2, width, height, nullptr, nullptr);
}

const MessageMap* CDemoWindow::GetMessageMap() const
{
  // The Close button, the caption's close box and Escape all end in OnCancel, so there is one way
  // out of the modal loop.
  static const MessageMap map(CWnd::GetMessageMap(), {
      on<WM_CREATE>(&CDemoWindow::OnCreate),
      on<WM_PAINT>(&CDemoWindow::OnPaint),
      on<WM_LBUTTONDOWN>(&CDemoWindow::OnLButtonDown),
      on<WM_KEYDOWN>(&CDemoWindow::OnKeyDown),
      on<WM_CLOSE>(&CDemoWindow::OnClose),
      onCommand(kCountButton, &CDemoWindow::OnCount),
      onCommand(IDCANCEL, &CDemoWindow::OnCancel),
  });
  return &map;
}

int CDemoWindow::OnCreate(LPCREATESTRUCT)
{
  CRect client;
  GetClientRect(&client);
  // The buttons are placed from the bottom right corner: 23 high with 8 pixels below, Close 75
  // wide with 8 to its right, and Count 78 wide with a gap of 5 between them.
  int y = client.bottom - 31;
  m_countButton.Create(L"Count", CRect(client.right - 166, y, client.right - 88, y + 23), this, kCountButton);
  m_closeButton.Create(L"Close", CRect(client.right - 83, y, client.right - 8, y + 23), this, IDCANCEL);
  return 0;
}

// Cells are 24 pixels square and start 26 apart, leaving a gap of 2: cell 0 spans x 10 to 34, cell
// 1 spans 36 to 60. Painting, hit testing and automation share this one layout.
CRect CDemoWindow::cellRect(int index) const { return CRect(10 + index * 26, 36, 34 + index * 26, 60); }

BOOL CDemoWindow::GetAutomationPart(const AutomationPart& part, RECT& rect) const
{
  // The index comes from outside, so it is checked before a rectangle is worked out from it.
  if (part.kind != "cell" || part.index < 0 || part.index >= kCells)
    return FALSE;
  rect = cellRect(part.index);
  return TRUE;
}

void CDemoWindow::OnPaint()
{
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_3DFACE));
  dc.SelectObject(CFont::FromHandle(messageFont()));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  dc.TextOut(10, 10, L"Count: " + std::to_wstring(m_count));
  for (int i = 0; i < kCells; ++i) {
    CRect r = cellRect(i);
    // BF_ADJUST shrinks r to the inside of the edge, so the colour fill does not paint over the
    // edge. While m_cell is -1 no cell is drawn sunken.
    dc.DrawEdge(&r, i == m_cell ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    dc.FillSolidRect(&r, kCellColors[i]);
  }
}

void CDemoWindow::OnLButtonDown(UINT, CPoint point)
{
  // The cells do not overlap, so at most one matches; a click elsewhere leaves the choice as it
  // was.
  for (int i = 0; i < kCells; ++i) {
    if (!cellRect(i).PtInRect(point))
      continue;
    m_cell = i;
    Editor::instance().print(L"\nDemo: cell " + std::to_wstring(i) + L" chosen.");
    Invalidate();
  }
}

void CDemoWindow::OnKeyDown(UINT key, UINT, UINT)
{
  if (key == VK_ESCAPE)
    OnCancel();
  else if (key == VK_RETURN)
    OnCount();
}

void CDemoWindow::OnClose() { OnCancel(); }

void CDemoWindow::OnCount()
{
  ++m_count;
  Editor::instance().print(L"\nDemo: count " + std::to_wstring(m_count) + L".");
  Invalidate();
}

// This only ends the loop; the command that started it destroys the window afterwards.
void CDemoWindow::OnCancel() { EndModalLoop(IDCANCEL); }

void registerWindowCommands()
{
  Editor::instance().addBuiltin(L"DEMOWINDOW", [] {
    CDemoWindow demo;
    if (!demo.Create()) {
      Editor::instance().commandFailed(L"The demo window cannot be created.");
      return;
    }
    demo.ShowWindow(SW_SHOW);
    demo.RunModalLoop();
    demo.DestroyWindow();
    // The object outlives its window, so the count can still be read here.
    Editor::instance().print(L"\nDemo closed after " + std::to_wstring(demo.count()) + L" counts.");
  });
}
