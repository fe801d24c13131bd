/*
 * Wraps the tooltip control's messages and settles how a tool is identified. A tool is either a
 * rectangle named by its window and a nonzero id, or a whole window named by its handle. toolInfo
 * builds that identity for adding, changing, removing and reading alike, so later calls must use
 * the same window and id as the tool was added with.
 */
#include "afx/CToolTipCtrl.h"

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent != nullptr ? parent->m_hWnd : nullptr,
                  nullptr);
}

TOOLINFOW CToolTipCtrl::toolInfo(CWnd* wnd, UINT_PTR id) const
{
  TOOLINFOW info;
  if (wnd == nullptr)
    return info;
  if (id != 0) {
    info.hwnd = wnd->m_hWnd;
    info.uId = id;
    return info;
  }
  // Without an identifier the tool is the whole window, as AddTool made it.
  HWND parent = ::GetParent(wnd->m_hWnd);
  // The parent is named as the tool's window, and the handle itself serves as the id. A window
  // without a parent stands in for it.
  info.hwnd = parent != nullptr ? parent : wnd->m_hWnd;
  info.uId = reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
  return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
  if (wnd == nullptr)
    return FALSE;
  // A rectangle without an id, or an id without a rectangle, becomes a whole-window tool. An id
  // given without a rectangle is dropped, so such a tool must later be addressed with id 0.
  bool whole = rect == nullptr || id == 0;
  TOOLINFOW info = toolInfo(wnd, whole ? 0 : id);
  if (whole)
    info.uFlags = TTF_IDISHWND;
  else
    info.rect = *rect;
  info.lpszText = const_cast<LPWSTR>(text);
  return AddTool(&info);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR id)
{
  // The string id travels in the pointer argument itself, so text must not be read as characters
  // on the way.
  return AddTool(wnd, MAKEINTRESOURCEW(textId), rect, id);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
  TOOLINFOW info = toolInfo(wnd, id);
  SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect)
{
  TOOLINFOW info = toolInfo(wnd, id);
  info.rect = *rect;
  SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id)
{
  TOOLINFOW info = toolInfo(wnd, id);
  info.lpszText = const_cast<LPWSTR>(text);
  SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR id)
{
  UpdateTipText(MAKEINTRESOURCEW(textId), wnd, id);
}

std::wstring CToolTipCtrl::GetText(CWnd* wnd, UINT_PTR id) const
{
  TOOLINFOW info = toolInfo(wnd, id);
  // Starts zeroed, so a tool the control does not know yields an empty string.
  WCHAR buffer[1024] = {};
  info.lpszText = buffer;
  SendMessage(TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&info));
  return buffer;
}
