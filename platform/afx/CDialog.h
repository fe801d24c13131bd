#pragma once
// A dialog built from a dialog template: its controls are placed in dialog units converted to
// pixels through the dialog's font, as the desktop does. Modal (DoModal runs the window system's
// modal loop; 1 is OK, 2 Cancel) or modeless (Create). The dialog handles Enter (the focused push
// button or the default one), Escape (Cancel) and Tab / Shift+Tab (the next or previous tab stop)
// after the focused control's own pre-translation had its chance.

#include <optional>

#include "afx/CGdiObject.h"
#include "afx/CWnd.h"
#include "afx/DataExchange.h"
#include "res/resources.h"

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);

  // -1 when the template cannot be found or the dialog cannot be made.
  virtual INT_PTR DoModal();
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);

  // After the controls exist and before the dialog shows: fills the controls from the members
  // (UpdateData(FALSE)); TRUE gives the focus to the first tab stop.
  virtual BOOL OnInitDialog();
  // Reads the controls back (UpdateData(TRUE)) and ends with IDOK; a refused field keeps the
  // dialog open.
  virtual void OnOK();
  virtual void OnCancel();
  // Ends a modal dialog with the result; hides a modeless one.
  void EndDialog(int result);

  // FALSE: members to controls; TRUE: controls to members, FALSE back when a field was refused.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* dx) {}

  // Dialog units to pixels through this dialog's font.
  void MapDialogRect(LPRECT rect) const;
  void GotoDlgCtrl(CWnd* control) const;

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  const MessageMap* GetMessageMap() const override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CWnd* m_pParentWnd = nullptr;
  LPCWSTR m_lpszTemplateName = nullptr;

 private:
  BOOL createFrom(const res::DialogTemplate& dialogTemplate, CWnd* parent);
  void moveFocus(bool backwards) const;
  void OnClose();

  std::wstring m_templateText;  // keeps a named template's name alive
  CFont m_font;
  int m_baseX = 0;  // average character width and height of the font, in pixels
  int m_baseY = 0;
  UINT m_defaultId = IDOK;  // what Enter presses when the focus is on no push button
  bool m_modal = false;
};

// Gives the focus to the next (or previous) tab stop among the window's children, as Tab does in
// a dialog; an edit reached so has its text selected.
void MoveToTabStop(HWND dialog, bool backwards);

// The average character width and the height of a font, in pixels, as the desktop measures them
// for dialog units (the width of the 52 letters, halved and rounded).
SIZE DialogBaseUnits(HFONT font);
