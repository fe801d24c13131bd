/*
 * Gives the control classes their shared behaviour: a fallback message handler, reads of the
 * window's text, font and client area, and the traffic with the parent. A control's handle passes
 * on what it has no case for to handleCommon, and the rest goes to DefWindowProcW. Outside the
 * class, two functions register window classes, and drawControlText paints text and puts back the
 * font, mode and colour it found in the device context.
 */
#include "win/controls/ControlState.h"

#include "win/sysparams.h"

namespace win::controls {

LRESULT ControlState::handleCommon(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    case WM_SETFONT:
      // The font stays the sender's: it is kept here but not deleted, so it must live as long as
      // the control draws with it.
      m_font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0)
        redraw();
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE: return dialogCode();
    case WM_ENABLE: redraw(); return 0;
    default: return DefWindowProcW(m_hwnd, message, wParam, lParam);
  }
}

std::wstring ControlState::text() const
{
  int length = GetWindowTextLengthW(m_hwnd);
  // One place more than the length, for the terminator that GetWindowTextW writes; resize then
  // cuts the string to the count really copied.
  std::wstring value(static_cast<std::size_t>(length) + 1, L'\0');
  value.resize(static_cast<std::size_t>(GetWindowTextW(m_hwnd, value.data(), length + 1)));
  return value;
}

HFONT ControlState::font() const
{
  return m_font != nullptr ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

RECT ControlState::client() const
{
  RECT r{};
  GetClientRect(m_hwnd, &r);
  return r;
}

void ControlState::notify(WORD code) const
{
  HWND parent = GetParent(m_hwnd);
  if (parent != nullptr)
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id(), code), reinterpret_cast<LPARAM>(m_hwnd));
}

HBRUSH ControlState::colors(HDC dc, UINT message) const
{
  HWND parent = GetParent(m_hwnd);
  LRESULT brush = parent != nullptr
                      ? SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hwnd))
                      : DefWindowProcW(m_hwnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hwnd));
  // An answer of 0 names no brush, so the system's default for this message is used instead.
  if (brush == 0)
    brush = DefWindowProcW(m_hwnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hwnd));
  return reinterpret_cast<HBRUSH>(brush);
}

bool ensureWindowClass(const wchar_t* name, WNDPROC proc, UINT classStyle, HBRUSH background)
{
  WNDCLASSW existing;
  if (GetClassInfoW(nullptr, name, &existing))
    return true;
  WNDCLASSW wc;
  wc.style = classStyle;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassW(&wc) != 0;
}

void registerControlClass(const wchar_t* name, WNDPROC proc, UINT classStyle)
{
  WNDCLASSW wc;
  wc.style = classStyle | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  // Room for the one pointer that controlProc keeps at offset 0 of the window's extra bytes.
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}

void drawControlText(HDC dc, HFONT font, const std::wstring& text, RECT rect, UINT format, bool enabled,
                     COLORREF color)
{
  HGDIOBJ old = SelectObject(dc, font);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(dc, enabled ? color : GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
  SelectObject(dc, old);
}

}  // namespace win::controls
