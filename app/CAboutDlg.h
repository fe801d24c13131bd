#pragma once
// The About box: the product, its version and a Close button.

#include "afx/CDialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  BOOL OnInitDialog() override;
};
