#pragma once
// "Open a Table Template": the templates of the database in a sorted list with a preview of the
// selected one, and Delete, which takes a template out of the file at once.

#include <memory>
#include <string>

#include "afx/CDialog.h"
#include "afx/Controls.h"
#include "db/AcDbDatabase.h"
#include "templates/CGSScanStatic.h"
#include "templates/CTemplateDatabase.h"

class CTemplateOpenDlg : public CDialog {
 public:
  CTemplateOpenDlg();
  // The preview lets go of the template before the side database goes.
  ~CTemplateOpenDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  CGSScanStatic m_preview;
  CListBox m_list;
  // The template database as read for this dialog; kept for the placement after OK.
  std::unique_ptr<AcDbDatabase> m_side;
  std::wstring m_chosenName;
  std::wstring m_dbPath;  // set before the dialog is shown

 protected:
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnSelectionChange();
  void OnDelete();
  std::wstring SelectedName() const;
};
