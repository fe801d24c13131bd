/*
 * Fills in the version text once the base class has set up the dialog; if that control is absent,
 * the box opens without it.
 */
#include "app/CAboutDlg.h"

#include "base/Product.h"

#include <string>

#include "resources/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT) {}

BOOL CAboutDlg::OnInitDialog()
{
  CDialog::OnInitDialog();
  if (CWnd* version = GetDlgItem(IDC_ABOUT_VERSION))
    version->SetWindowText((std::wstring(L"Version ") + kGrivetVersion).c_str());
  return TRUE;
}
