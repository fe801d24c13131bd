// The small frames floating bars live in.

#include "afx/CFrameWnd.h"
#include "afx/impl/DockTracking.h"

BOOL CMiniDockFrameWnd::Create(CFrameWnd* dockSite, CControlBar* bar, CPoint topLeft)
{
  m_dockSite = dockSite;
  m_bar = bar;
  std::wstring title = bar->GetWindowText();
  if (!CreateEx(WS_EX_TOOLWINDOW, nullptr, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                topLeft.x, topLeft.y, 40, 20, dockSite->GetSafeHwnd(), nullptr))
    return FALSE;
  SendMessage(WM_NCACTIVATE, TRUE);
  return TRUE;
}

void CMiniDockFrameWnd::FitToBar()
{
  if (m_bar == nullptr || m_bar->GetSafeHwnd() == nullptr)
    return;
  bool horz = m_bar->IsHorizontal();
  CSize size = m_bar->CalcDynamicLayout(-1, horz ? LM_HORZ | LM_COMMIT : LM_COMMIT);
  CRect frame(0, 0, size.cx, size.cy);
  ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
  CRect now;
  GetWindowRect(&now);
  SetWindowPos(nullptr, now.left, now.top, frame.Width(), frame.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  m_bar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) { FitToBar(); }

void CMiniDockFrameWnd::ReleaseBar()
{
  m_bar = nullptr;
  DestroyWindow();
}

void CMiniDockFrameWnd::BarGone()
{
  m_bar = nullptr;
  if (m_destroying || m_hWnd == nullptr)
    return;
  // Not from inside the bar's own destruction: the frame closes itself once that is over.
  ShowWindow(SW_HIDE);
  PostMessage(WM_CLOSE);
}

LRESULT CMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // What the floating bar's controls tell their parent belongs to the frame the bar docks in.
  if ((message == WM_COMMAND || message == WM_NOTIFY) && m_dockSite != nullptr && m_dockSite->GetSafeHwnd() != nullptr) {
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
      return result;
    return m_dockSite->SendMessage(message, wParam, lParam);
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

const MessageMap* CMiniDockFrameWnd::GetMessageMap() const
{
  static const MessageMap map(CFrameWnd::GetMessageMap(), {
      on<WM_CLOSE>(&CMiniDockFrameWnd::OnClose),
      on<WM_NCLBUTTONDOWN>(&CMiniDockFrameWnd::OnNcLButtonDown),
      on<WM_DESTROY>(&CMiniDockFrameWnd::OnDestroy),
      on<WM_NCACTIVATE>(&CMiniDockFrameWnd::OnNcActivate),
      on<WM_MOUSEACTIVATE>(&CMiniDockFrameWnd::OnMouseActivate),
  });
  return &map;
}

CWnd* CMiniDockFrameWnd::FocusTarget() const { return nullptr; }

void CMiniDockFrameWnd::OnClose()
{
  // The close box hides the bar; it stays made, to be shown again.
  if (m_bar != nullptr && m_dockSite != nullptr)
    m_dockSite->ShowControlBar(m_bar, FALSE, FALSE);
  else
    DestroyWindow();
}

BOOL CMiniDockFrameWnd::OnNcActivate(BOOL)
{
  // A floating bar belongs to the editor's window: its caption looks active along with it, not
  // only while the person works in the bar.
  return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, TRUE, 0));
}

int CMiniDockFrameWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
  // Clicking a floating bar leaves the editor's window active, with the keyboard where it was.
  return MA_NOACTIVATE;
}

void CMiniDockFrameWnd::OnDestroy()
{
  m_destroying = true;
  Default();
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT hitTest, CPoint point)
{
  if (hitTest == HTCAPTION && m_bar != nullptr && afx::detail::trackBarDrag(m_bar, point))
    return;
  Default();
}

void CMiniDockFrameWnd::PostNcDestroy()
{
  if (m_dockSite != nullptr)
    m_dockSite->FloatingFrameGone(this);
}
