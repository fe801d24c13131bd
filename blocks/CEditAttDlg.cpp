/*
 * Shows any number of attribute records through eight fixed rows of controls, a page at a time.
 * LoadPage carries values from the records through the row arrays to the controls, and SavePage
 * carries them back. Both find their records through m_firstIndex, so a page has to be saved
 * before the index moves and loaded after it.
 */
#include "blocks/CEditAttDlg.h"

#include "afx/MessageMap.h"
#include "resources/resource.h"

namespace {

// Each row's label and value edit, top to bottom.
struct AttributeRow {
  int label;
  int value;
};
constexpr AttributeRow kRows[CEditAttDlg::kRowsPerPage] = {
    {IDC_ATT_LABEL1, IDC_ATT_VALUE1}, {IDC_ATT_LABEL2, IDC_ATT_VALUE2}, {IDC_ATT_LABEL3, IDC_ATT_VALUE3},
    {IDC_ATT_LABEL4, IDC_ATT_VALUE4}, {IDC_ATT_LABEL5, IDC_ATT_VALUE5}, {IDC_ATT_LABEL6, IDC_ATT_VALUE6},
    {IDC_ATT_LABEL7, IDC_ATT_VALUE7}, {IDC_ATT_LABEL8, IDC_ATT_VALUE8},
};

}  // namespace

CEditAttDlg::CEditAttDlg() : CDialog(IDD_EDIT_ATTRIBUTES) {}

void CEditAttDlg::AddAttribute(const std::wstring& tag, const std::wstring& prompt, const std::wstring& value,
                               const AcDbObjectId& definitionId)
{
  m_attributes.push_back({tag, prompt, value, definitionId});
}

void CEditAttDlg::DoDataExchange(CDataExchange* dx)
{
  DDX_Text(dx, IDC_ATT_BLOCK_NAME, m_blockName);
  for (int i = 0; i < kRowsPerPage; ++i) {
    DDX_Text(dx, kRows[i].label, m_labels[i]);
    DDX_Text(dx, kRows[i].value, m_values[i]);
  }
}

const MessageMap* CEditAttDlg::GetMessageMap() const
{
  // Chained to the base class's map, so messages not listed here still reach its handlers.
  static const MessageMap map(CDialog::GetMessageMap(), {
      onCommand(IDC_ATT_NEXT, &CEditAttDlg::OnNext),
      onCommand(IDC_ATT_PREVIOUS, &CEditAttDlg::OnPrevious),
  });
  return &map;
}

BOOL CEditAttDlg::OnInitDialog()
{
  CDialog::OnInitDialog();
  LoadPage();
  return TRUE;
}

void CEditAttDlg::LoadPage()
{
  for (int i = 0; i < kRowsPerPage; ++i) {
    // With 10 records and m_firstIndex 8, rows 0 and 1 show records 8 and 9 and the other six are
    // cleared.
    int index = m_firstIndex + i;
    if (index < recordCount()) {
      const tagAttribute& record = m_attributes[static_cast<std::size_t>(index)];
      m_labels[i] = record.prompt.empty() ? record.tag : record.prompt;
      m_values[i] = record.value;
    } else {
      // Rows past the last record stay editable; what is typed there is ignored.
      m_labels[i].clear();
      m_values[i].clear();
    }
  }
  CWnd* next = GetDlgItem(IDC_ATT_NEXT);
  CWnd* previous = GetDlgItem(IDC_ATT_PREVIOUS);
  // A button that goes grey under the keyboard would leave the keys nowhere.
  HWND focus = ::GetFocus();
  // With 8 records the first page gives 0 + 8 < 8, so Next is grey; a ninth record enables it.
  next->EnableWindow(m_firstIndex + kRowsPerPage < recordCount());
  previous->EnableWindow(m_firstIndex > 0);
  if (focus != nullptr && !::IsWindowEnabled(focus))
    GotoDlgCtrl(GetDlgItem(kRows[0].value));
  UpdateData(FALSE);
}

void CEditAttDlg::SavePage()
{
  // Refills the labels too, but only values go back to the records.
  UpdateData(TRUE);
  for (int i = 0; i < kRowsPerPage && m_firstIndex + i < recordCount(); ++i)
    m_attributes[static_cast<std::size_t>(m_firstIndex + i)].value = m_values[i];
}

void CEditAttDlg::OnNext()
{
  SavePage();
  // Not range-checked here: the step relies on LoadPage having greyed the button when no further
  // page exists.
  m_firstIndex += kRowsPerPage;
  LoadPage();
}

void CEditAttDlg::OnPrevious()
{
  SavePage();
  m_firstIndex -= kRowsPerPage;
  LoadPage();
}

void CEditAttDlg::OnOK()
{
  // Only the page on screen is still unsaved; the others were stored when they were left.
  SavePage();
  EndDialog(IDOK);
}
