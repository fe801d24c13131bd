#pragma once
// The framework's window: a C++ object over a window of the window system. Messages reach it
// through its message map (OnWndMsg), commands through the command hook (OnCmdMsg), keyboard and
// mouse input first through PreTranslateMessage; what it leaves alone goes to DefWindowProc.

#include <string>

#include "afx/CCmdTarget.h"
#include "afx/CRect.h"

class CDC;
class CFont;
class ModalLoop;
class CWnd;

namespace afx::detail {
void attachObjectBeingCreated(HWND hwnd);
}  // namespace afx::detail

class CWnd : public CCmdTarget {
 public:
  HWND m_hWnd = nullptr;

  CWnd() = default;
  // Destroys the window if it still exists.
  ~CWnd() override;

  // For SetWindowPos: the places in the z-order the system names by special handles.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object attached to a window; for a window without one, a temporary object that lives as
  // long as the window.
  static CWnd* FromHandle(HWND hwnd);
  // The attached object only, or null.
  static CWnd* FromHandlePermanent(HWND hwnd);
  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Routes the window's messages through this object (for windows made elsewhere, like dialog
  // controls); the window's own procedure becomes the default processing.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  // Called when SubclassWindow has attached the object to a window made elsewhere.
  virtual void PreSubclassWindow() {}
  HWND UnsubclassWindow();

  // ---- Creating and destroying ----
  // A null class name means the framework's default window class ("AfxWnd").
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                        int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // Called after the window's last message (WM_NCDESTROY), when the object no longer has one.
  virtual void PostNcDestroy() {}

  // ---- Messages ----
  // Sees keyboard and mouse messages before they are dispatched; TRUE keeps them from the window.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Offers a message to the windows from its target up to its top-level window.
  static BOOL WalkPreTranslateTree(MSG& msg);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND: the low half of wParam is the identifier, the upper half the notification code.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A control's chance to handle its own notification (reflected by its parent).
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The default processing of the message being handled now.
  LRESULT Default();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  // ---- Modal loops ----
  // Runs a nested loop until EndModalLoop; returns its result. When the person has nothing more
  // to do while it waits the result is IDCANCEL.
  int RunModalLoop(DWORD flags = 0);
  virtual void EndModalLoop(int result);
  BOOL ContinueModal() const;

  // ---- Place, size and state ----
  BOOL ShowWindow(int command) const { return ::ShowWindow(m_hWnd, command); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL EnableWindow(BOOL enable = TRUE) const { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) const;
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE) const;
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) const;
  void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
  void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
  void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
  void ScreenToClient(LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
  void MapWindowPoints(CWnd* to, LPRECT rect) const;
  void CenterWindow(CWnd* alternateOwner = nullptr) const;
  BOOL BringWindowToTop() const { return ::BringWindowToTop(m_hWnd); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
  // Returns whether anything changed; flags (SWP_...) ask for the frame to be redrawn.
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0) const;
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0) const;

  // ---- Family ----
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  CWnd* SetParent(CWnd* newParent) const;
  CWnd* GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
  CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  int SetDlgCtrlID(int id) const;
  CWnd* GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
  CWnd* GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
  BOOL IsChild(const CWnd* other) const { return other != nullptr && ::IsChild(m_hWnd, other->m_hWnd); }
  static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
  static CWnd* WindowFromPoint(POINT screen) { return FromHandle(::WindowFromPoint(screen)); }
  CWnd* ChildWindowFromPoint(POINT client) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, client)); }

  // ---- Text and font ----
  void SetWindowText(LPCTSTR text) const { ::SetWindowTextW(m_hWnd, text); }
  int GetWindowText(LPTSTR buffer, int size) const { return ::GetWindowTextW(m_hWnd, buffer, size); }
  std::wstring GetWindowText() const;
  void GetWindowText(std::wstring& text) const { text = GetWindowText(); }
  int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
  // A message box owned by this window, captioned with the application's name when no caption is given.
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = 0) const;
  void SetFont(CFont* font, BOOL redraw = TRUE) const;
  CFont* GetFont() const;

  // ---- Painting ----
  void Invalidate(BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, rect, erase); }
  void ValidateRect(LPCRECT rect) const { ::ValidateRect(m_hWnd, rect); }
  void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
  BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) const
  {
    return ::RedrawWindow(m_hWnd, rect, region, flags);
  }
  // Device contexts of the framework's own: give them back with ReleaseDC / EndPaint.
  CDC* GetDC() const;
  CDC* GetWindowDC() const;
  int ReleaseDC(CDC* dc) const;
  CDC* BeginPaint(LPPAINTSTRUCT paint) const;
  void EndPaint(LPPAINTSTRUCT paint) const;

  // ---- Focus, activation and the mouse ----
  CWnd* SetFocus() const { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  CWnd* SetCapture() const { return FromHandle(::SetCapture(m_hWnd)); }
  static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
  CWnd* SetActiveWindow() const { return FromHandle(::SetActiveWindow(m_hWnd)); }
  static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
  BOOL SetForegroundWindow() const { return ::SetForegroundWindow(m_hWnd); }

  // ---- Default handlers: each passes its message on to the default processing ----
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  void OnNcPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  LRESULT OnNcHitTest(CPoint point);
  BOOL OnNcActivate(BOOL active);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMButtonDown(UINT flags, CPoint point);
  void OnMButtonUp(UINT flags, CPoint point);
  void OnMButtonDblClk(UINT flags, CPoint point);
  void OnNcLButtonDown(UINT hitTest, CPoint point);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT character, UINT repeat, UINT flags);
  void OnSetFocus(CWnd* oldFocus);
  void OnKillFocus(CWnd* newFocus);
  void OnCaptureChanged(CWnd* newCapture);
  void OnWindowPosChanging(WINDOWPOS* pos);
  void OnSize(UINT kind, int cx, int cy);
  void OnShowWindow(BOOL show, UINT status);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
  void OnClose();
  void OnContextMenu(CWnd* wnd, CPoint point);
  void OnMouseLeave();

 protected:
  const MessageMap* GetMessageMap() const override;
  // Runs the control's reflected WM_COMMAND entries; TRUE when one handled it.
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  WNDPROC m_pfnSuper = nullptr;  // the window's own procedure, for default processing
  int m_nModalResult = -1;
  ModalLoop* m_modalLoop = nullptr;

 private:
  explicit CWnd(HWND special) : m_hWnd(special) {}
  friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend void afx::detail::attachObjectBeingCreated(HWND hwnd);
};

// The window procedure of every window with a framework object.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Registers a window class with a generated name and returns the name.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
// The framework's default window class for CWnd::Create without a class name.
inline constexpr const wchar_t* kAfxWndClass = L"AfxWnd";
