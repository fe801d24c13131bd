#pragma once
// "Apply Style": the drawing's table styles in a sorted list.

#include <string>

#include "win/CDialog.h"
#include "win/Controls.h"

class CTableStyleDlg : public CDialog {
 public:
  CTableStyleDlg();

  BOOL OnInitDialog() override;
  void OnOK() override;

  CListBox m_list;
  std::wstring m_chosenName;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
