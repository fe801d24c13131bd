#pragma once
// "Table Template Database Setting": the stored location of the template database, changed only
// through the file dialog; a new name makes a new, empty database at once.

#include <string>

#include "afx/CDialog.h"
#include "templates/CTemplateDatabase.h"

class CTemplateDBSetDlg : public CDialog {
 public:
  CTemplateDBSetDlg();

  BOOL OnInitDialog() override;
  void OnOK() override;

  std::wstring m_path;
  CTemplateDatabase m_templates;

 protected:
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnBrowse();
};

// The dialog's resource goes by name.
inline constexpr const wchar_t* kTemplateDbSettingDialog = L"{3B1C8B04-B33E-4DA2-90A2-B15D3B0E4D76}";
