#pragma once
// Dialog data exchange: DoDataExchange lists which member goes with which control, and
// UpdateData(FALSE) fills the controls from the members, UpdateData(TRUE) reads them back. A field
// that does not hold what its member needs is refused with the framework's message box; the
// exchange stops there, the field gets the focus and UpdateData answers FALSE.

#include <string>

#include "afx/CWnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  BOOL m_bSaveAndValidate;  // TRUE: controls to members
  CWnd* m_pDlgWnd;
  HWND m_idLastControl = nullptr;

  // The control with the identifier, remembered as the one to return to when a check fails.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id) { return PrepareCtrl(id); }
  // Gives the focus back to the last control and stops the exchange.
  [[noreturn]] void Fail();
};

// What Fail throws; UpdateData catches it.
struct CUserException {};

void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, std::wstring& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
// A number as a person types it (blanks around it allowed; no "inf" or "nan"); false, value
// unchanged, for anything else. The formatted form reads back as the same number.
bool ParseTypedNumber(const std::wstring& text, double& value);
std::wstring FormatTypedNumber(double value);
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* dx, int id, int& value);
