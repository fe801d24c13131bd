#pragma once
// The framework's tooltip control: tools by rectangle or by window, mouse messages relayed by the
// window that owns them (RelayEvent from its PreTranslateMessage).

#include "afx/CWnd.h"
#include "win/commctrl.h"

class CToolTipCtrl : public CWnd {
 public:
  // A pop-up owned by the parent's window.
  BOOL Create(CWnd* parent, DWORD style = 0);

  // A tool covering `rect` of `wnd` (or, with a null rect, the whole window, identified by its
  // handle). LPSTR_TEXTCALLBACK asks `wnd` for the text each time.
  BOOL AddTool(CWnd* wnd, LPCTSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR id = 0);
  BOOL AddTool(CWnd* wnd, UINT textId, LPCRECT rect = nullptr, UINT_PTR id = 0);
  BOOL AddTool(const TOOLINFOW* info) { return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(info))); }
  void DelTool(CWnd* wnd, UINT_PTR id = 0);
  void SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect);
  void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0);
  void UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR id = 0);
  std::wstring GetText(CWnd* wnd, UINT_PTR id = 0) const;
  int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

  void RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
  void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
  void Pop() { SendMessage(TTM_POP); }
  void Update() { SendMessage(TTM_UPDATE); }

 private:
  TOOLINFOW toolInfo(CWnd* wnd, UINT_PTR id) const;
};
