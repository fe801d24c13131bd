/*
 * Fills a list with the names in the drawing's table style dictionary and leaves the chosen one in
 * m_chosenName, for the caller to read after DoModal.
 */
#include "templates/CTableStyleDlg.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/dict/AcDbDictionary.h"
#include "ed/aced.h"
#include "resources/resource.h"

CTableStyleDlg::CTableStyleDlg() : CDialog(IDD_TABLE_STYLE, nullptr) {}

void CTableStyleDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_STYLE_LIST, m_list); }

BOOL CTableStyleDlg::OnInitDialog()
{
  // Must come first: it runs DoDataExchange, which attaches m_list to its window.
  CDialog::OnInitDialog();
  AcDbDatabase* drawing = acdbHostApplicationServices()->workingDatabase();
  AcDbDictionary* opened = nullptr;
  if (drawing == nullptr || drawing->getTableStyleDictionary(opened, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"unable to get Table Style Dictionary");
    return TRUE;
  }
  AcDbObjectPointer<AcDbDictionary> styles;
  styles.acquire(opened);
  AcDbDictionaryIterator* it = styles->newIterator();
  for (; it != nullptr && !it->done(); it->next())
    m_list.AddString(it->name());
  delete it;
  return TRUE;
}

void CTableStyleDlg::OnOK()
{
  int selected = m_list.GetCurSel();
  // With no selection the name stays as it was and the dialog still ends with IDOK, so callers
  // test for an empty name.
  if (selected != LB_ERR)
    m_list.GetText(selected, m_chosenName);
  EndDialog(IDOK);
}
