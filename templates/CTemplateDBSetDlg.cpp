/*
 * Shows the stored template database path, lets Browse replace it in the dialog and stores it only
 * on OK, so a cancel keeps the old setting.
 */
#include "templates/CTemplateDBSetDlg.h"

#include "afx/MessageMap.h"
#include "resources/resource.h"

CTemplateDBSetDlg::CTemplateDBSetDlg() : CDialog(kTemplateDbSettingDialog, nullptr) {}

const MessageMap* CTemplateDBSetDlg::GetMessageMap() const
{
  static const MessageMap map(CDialog::GetMessageMap(), {
      onControl(BN_CLICKED, IDC_DB_BROWSE, &CTemplateDBSetDlg::OnBrowse),
  });
  return &map;
}

void CTemplateDBSetDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_DB_LOCATION, m_path); }

BOOL CTemplateDBSetDlg::OnInitDialog()
{
  // Read before the base call, whose data exchange copies it into the field.
  m_path = m_templates.ReadTemplateDbLocation();
  CDialog::OnInitDialog();
  return TRUE;
}

void CTemplateDBSetDlg::OnBrowse()
{
  std::optional<std::wstring> chosen = CTemplateDatabase::ChooseTemplateDbFile();
  if (!chosen || chosen->empty())
    return;
  // A database that cannot be made is not offered for storing.
  if (!CTemplateDatabase::TemplateDbExists(*chosen) && !CTemplateDatabase::CreateEmptyTemplateDb(*chosen))
    return;
  m_path = *chosen;
  // FALSE copies from the member to the field.
  UpdateData(FALSE);
}

void CTemplateDBSetDlg::OnOK()
{
  // An empty path keeps the dialog open.
  if (m_path.empty())
    return;
  m_templates.WriteTemplateDbLocation(m_path);
  EndDialog(IDOK);
}
