/*
 * Shows the templates of a side database in a list with a preview, lets the person delete one, and
 * hands the choice to the caller. The caller sets m_dbPath before DoModal; OnInitDialog reads that
 * file into m_side, and the selection and delete handlers work on this copy. OnOK stores the
 * selected name, and OpenTemplateAsTable reads m_chosenName and m_side afterwards, so the dialog
 * object must outlive the placing.
 */
#include "templates/CTemplateOpenDlg.h"

#include "afx/AfxMessageBox.h"
#include "afx/MessageMap.h"
#include "resources/resource.h"
#include "win/msgbox.h"

CTemplateOpenDlg::CTemplateOpenDlg() : CDialog(IDD_TEMPLATE_OPEN, nullptr) {}

CTemplateOpenDlg::~CTemplateOpenDlg()
{
  // Members are destroyed in reverse order of declaration, which would free m_side before
  // m_preview, so the order is set by hand.
  m_preview.Clear();
  m_side.reset();
}

const MessageMap* CTemplateOpenDlg::GetMessageMap() const
{
  static const MessageMap map(CDialog::GetMessageMap(), {
      onControl(LBN_SELCHANGE, IDC_TEMPLATE_LIST, &CTemplateOpenDlg::OnSelectionChange),
      onControl(BN_CLICKED, IDC_DELETE_TEMPLATE, &CTemplateOpenDlg::OnDelete),
  });
  return &map;
}

void CTemplateOpenDlg::DoDataExchange(CDataExchange* dx)
{
  DDX_Control(dx, IDC_TEMPLATE_PREVIEW, m_preview);
  DDX_Control(dx, IDC_TEMPLATE_LIST, m_list);
}

BOOL CTemplateOpenDlg::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_preview.SetUp();
  if (!m_dbPath.empty() && !m_side) {
    std::wstring why;
    m_side = CTemplateDatabase::OpenTemplateDb(m_dbPath, &why);
    if (!m_side) {
      AfxMessageBox((L"Failed to read the template database.\n" + TemplateDbFailure(m_dbPath, why)).c_str(), MB_OK);
      // The dialog stays open with an empty list; the handlers return early while m_side is null.
      return TRUE;
    }
  }
  if (m_side) {
    for (const std::wstring& name : CTemplateDatabase::ListTemplates(*m_side))
      m_list.AddString(name.c_str());
  }
  return TRUE;
}

std::wstring CTemplateOpenDlg::SelectedName() const
{
  std::wstring name;
  int selected = m_list.GetCurSel();
  if (selected != LB_ERR)
    m_list.GetText(selected, name);
  return name;
}

void CTemplateOpenDlg::OnSelectionChange()
{
  if (m_list.GetCurSel() == LB_ERR || !m_side)
    return;
  // A template that is not one block with one reference keeps the earlier preview.
  AcDbObjectId reference = CTemplateDatabase::PreviewReference(*m_side, SelectedName());
  if (!reference.isNull())
    m_preview.ShowOnly(reference);
}

void CTemplateOpenDlg::OnDelete()
{
  int selected = m_list.GetCurSel();
  if (selected == LB_ERR || !m_side)
    return;
  if (AfxMessageBox(L"Are you sure you want to delete this template?", MB_YESNO) != IDYES)
    return;
  std::wstring name = SelectedName();
  // The preview may show the reference that the next call erases, so it is emptied first.
  m_preview.ShowNothing();
  CUtiCommonFunc::DeleteBlockAndReferences(name.c_str(), m_side.get());
  if (CTemplateDatabase::SaveTemplateDb(*m_side, m_dbPath)) {
    m_list.DeleteString(static_cast<UINT>(selected));
    return;
  }
  // The file still holds the template (the failure was said): so do the list and the copy
  // that a placing reads, read again from the file.
  m_side = CTemplateDatabase::OpenTemplateDb(m_dbPath);
  m_list.ResetContent();
  if (!m_side)
    return;
  for (const std::wstring& kept : CTemplateDatabase::ListTemplates(*m_side))
    m_list.AddString(kept.c_str());
  int again = m_list.FindStringExact(-1, name.c_str());
  if (again != LB_ERR) {
    m_list.SetCurSel(again);
    // SetCurSel sends no LBN_SELCHANGE, so the preview is refreshed by a direct call.
    OnSelectionChange();
  }
}

void CTemplateOpenDlg::OnOK()
{
  // OK without a selection still closes the dialog; m_chosenName then stays empty and
  // OpenTemplateAsTable places nothing.
  if (m_list.GetCurSel() != LB_ERR)
    m_chosenName = SelectedName();
  EndDialog(IDOK);
}
