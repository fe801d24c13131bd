/*
 * Moves values between dialog controls and variables, in the direction m_bSaveAndValidate gives.
 * The DDX functions fetch their control through PrepareCtrl, which also records it, so a refusal
 * knows which field to return to. Text that does not parse as the wanted number ends in a message
 * box and an exception from Fail, which skips the rest of the exchange.
 */
#include "afx/DataExchange.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "afx/AfxMessageBox.h"
#include "rx/textconv.h"
#include "win/msgbox.h"

namespace {

std::wstring textOf(HWND control)
{
  // The length leaves out the terminator, so the buffer holds one more; the count of characters
  // really copied then sets the final size.
  int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return text;
}

// The framework refuses the field with its own message and returns to it.
[[noreturn]] void refuse(CDataExchange* dx, const wchar_t* message)
{
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  dx->Fail();
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
  HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  m_idLastControl = control;
  return control;
}

void CDataExchange::Fail()
{
  // Focus moves only when reading back; selecting from 0 to -1 marks the whole text, so typing
  // replaces it.
  if (m_bSaveAndValidate && m_idLastControl != nullptr && ::IsWindow(m_idLastControl)) {
    ::SetFocus(m_idLastControl);
    ::SendMessageW(m_idLastControl, EM_SETSEL, 0, -1);
  }
  throw CUserException{};
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
  // A control already attached is left alone, so a repeated exchange does not subclass it twice.
  if (control.m_hWnd != nullptr)
    return;
  HWND hwnd = dx->PrepareCtrl(id);
  if (hwnd != nullptr)
    control.SubclassWindow(hwnd);
}

void DDX_Text(CDataExchange* dx, int id, std::wstring& value)
{
  HWND control = dx->PrepareEditCtrl(id);
  if (control == nullptr)
    return;
  if (dx->m_bSaveAndValidate)
    value = textOf(control);
  else
    ::SetWindowTextW(control, value.c_str());
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
  HWND control = dx->PrepareEditCtrl(id);
  if (control == nullptr)
    return;
  if (!dx->m_bSaveAndValidate) {
    ::SetWindowTextW(control, std::to_wstring(value).c_str());
    return;
  }
  std::wstring text = trimmed(textOf(control));
  wchar_t* end = nullptr;
  // wcstol leaves errno alone on success, so an old ERANGE has to be cleared first.
  errno = 0;
  long parsed = std::wcstol(text.c_str(), &end, 10);
  // "12a" stops at the "a" and is refused; the INT bounds matter where long is wider than int.
  if (text.empty() || *end != L'\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
    refuse(dx, L"Please enter an integer.");
  value = static_cast<int>(parsed);
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
  HWND control = dx->PrepareEditCtrl(id);
  if (control == nullptr)
    return;
  if (!dx->m_bSaveAndValidate) {
    ::SetWindowTextW(control, FormatTypedNumber(value).c_str());
    return;
  }
  if (!ParseTypedNumber(textOf(control), value))
    refuse(dx, L"Please enter a number.");
}

bool ParseTypedNumber(const std::wstring& typed, double& value)
{
  std::wstring text = trimmed(typed);
  wchar_t* end = nullptr;
  errno = 0;
  double parsed = std::wcstod(text.c_str(), &end);
  // Words like "inf" and "nan" are no numbers a person means.
  bool word = text.find_first_of(L"iInN") != std::wstring::npos;
  if (text.empty() || *end != L'\0' || errno == ERANGE || word)
    return false;
  value = parsed;
  return true;
}

std::wstring FormatTypedNumber(double value)
{
  wchar_t buffer[64];
  // Fifteen significant digits show 0.1 as 0.1, where seventeen would show 0.10000000000000001.
  std::swprintf(buffer, 64, L"%.*g", 15, value);
  return buffer;
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
  HWND control = dx->PrepareCtrl(id);
  if (control == nullptr)
    return;
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
  else
    ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}
