// The framework's message boxes: captioned with the application's name when none is given.
#include <string>

#include "afx/AfxMessageBox.h"
#include "afx/CWnd.h"
#include "res/resources.h"
#include "win/msgbox.h"

namespace {

// The application's name: the caption of the main window a box speaks for.
std::wstring applicationName(HWND near)
{
  HWND main = near != nullptr ? GetAncestor(near, GA_ROOTOWNER) : nullptr;
  WCHAR caption[256] = {};
  if (main == nullptr || GetWindowTextW(main, caption, 256) == 0)
    return L"Message";
  return caption;
}

}  // namespace

int AfxMessageBox(LPCWSTR text, UINT type, UINT)
{
  HWND active = GetActiveWindow();
  return MessageBoxW(active, text, applicationName(active).c_str(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
  return AfxMessageBox(AfxLoadString(stringId).c_str(), type, helpId);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) const
{
  // Without a caption the framework names the application, as AfxMessageBox does.
  std::wstring named = caption != nullptr ? caption : applicationName(m_hWnd);
  return ::MessageBoxW(m_hWnd, text, named.c_str(), type);
}
