#pragma once
// The About box: the product, its version and a Close button.

#include "win/CDialog.h"

inline constexpr const wchar_t* kGrivetVersion = L"2.4.1.0";

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  BOOL OnInitDialog() override;
};
