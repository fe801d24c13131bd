#pragma once
// What the system's control classes share: each keeps its state in an object hung on its window
// (made at WM_NCCREATE, deleted after WM_NCDESTROY), a font given by WM_SETFONT, colours asked of
// the parent with WM_CTLCOLOR..., and notifications sent to the parent. Private to platform/win.

#include <string>

#include "win/wingdi.h"
#include "win/winuser.h"

namespace win::controls {

class ControlState {
 public:
  explicit ControlState(HWND hwnd) : m_hwnd(hwnd) {}
  virtual ~ControlState() = default;
  ControlState(const ControlState&) = delete;
  ControlState& operator=(const ControlState&) = delete;

  // The class's handling; what it leaves goes to handleCommon and then DefWindowProcW.
  virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  // WM_SETFONT, WM_GETFONT and WM_GETDLGCODE as every control answers them.
  LRESULT handleCommon(UINT message, WPARAM wParam, LPARAM lParam);
  DWORD style() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)); }
  int id() const { return GetDlgCtrlID(m_hwnd); }
  bool enabled() const { return IsWindowEnabled(m_hwnd) != FALSE; }
  bool focused() const { return GetFocus() == m_hwnd; }
  std::wstring text() const;
  HFONT font() const;
  RECT client() const;
  // WM_COMMAND with the code to the parent (the owner of a pop-up).
  void notify(WORD code) const;
  // The parent's brush for the control's background (WM_CTLCOLORSTATIC, ...), with the text and
  // background colours it set in the device context.
  HBRUSH colors(HDC dc, UINT ctlColorMessage) const;
  void redraw() const { InvalidateRect(m_hwnd, nullptr, TRUE); }

  HWND m_hwnd;
  HFONT m_font = nullptr;
  virtual LRESULT dialogCode() const { return 0; }
};

// The window procedure of a control class whose state is S (constructed from the window).
template <class S>
LRESULT controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new S(hwnd)));
  auto* state = reinterpret_cast<S*>(GetWindowLongPtrW(hwnd, 0));
  if (state == nullptr)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = state->handle(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, 0, 0);
    delete state;
  }
  return result;
}

// Registers a class of the system's own windows (a menu, a message box) the first time it is
// needed; true when it exists.
bool ensureWindowClass(const wchar_t* name, WNDPROC proc, UINT classStyle = 0, HBRUSH background = nullptr);

// Registers one class for a control procedure, with room for its state pointer.
void registerControlClass(const wchar_t* name, WNDPROC proc, UINT classStyle = CS_DBLCLKS);

// Text drawn the way controls draw it: the font selected, transparent background, grey when
// disabled.
void drawControlText(HDC dc, HFONT font, const std::wstring& text, RECT rect, UINT format, bool enabled,
                     COLORREF color);

}  // namespace win::controls
