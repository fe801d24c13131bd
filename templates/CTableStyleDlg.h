#pragma once
// "Apply Style": the drawing's table styles in a sorted list.

#include <string>

#include "afx/CDialog.h"
#include "afx/Controls.h"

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
