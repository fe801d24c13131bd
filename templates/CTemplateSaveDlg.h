#pragma once
// "Save as a Table Template": the person names the template and picks its table in the drawing
// while the preview shows the picked table.

#include <string>
#include <vector>

#include "acui/CAcUiDialog.h"
#include "afx/CButtonST.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "templates/CGSScanStatic.h"
#include "templates/CTemplateDatabase.h"

class CTemplateSaveDlg : public CAcUiDialog {
 public:
  CTemplateSaveDlg();

  BOOL OnInitDialog() override;
  void OnOK() override;

  CGSScanStatic m_preview;
  CButtonST m_pickButton;
  std::vector<std::wstring> m_invalidChars;
  std::wstring m_name;
  AcDbObjectId m_table;
  AcGePoint3d m_basePoint;
  std::vector<std::wstring> m_existingNames;
  std::wstring m_dbPath;  // set before the dialog is shown

 protected:
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnPickTable();
  // The first failed check of the name and the table, told to the person; false then.
  bool CheckChoices();
};

inline constexpr const wchar_t* kPickTemplateTablePrompt = L"\nPlease select a table as the template:";
