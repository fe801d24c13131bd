/*
 * Collects a block name, alignment, rotation and scale, and closes with OK only once every check
 * has passed. OnInitDialog fills the lists, and OnAutoFit keeps the scale field's enabled state in
 * step with the check box. OnOK validates the edits, transfers the fields and then looks the block
 * up. The name and alignment bypass DoDataExchange: OnOK reads them straight from their combo
 * boxes.
 */
#include "blocks/CInsertBlockDlg.h"

#include <vector>

#include "afx/MessageMap.h"
#include "db/AcDbObjectId.h"
#include "resources/resource.h"
#include "table/CUtiCommonFunc.h"
#include "win/msgbox.h"

const CellAlignmentEntry kCellAlignments[9] = {
    {L"Top Left", 1},    {L"Top Center", 2},    {L"Top Right", 3},
    {L"Middle Left", 4}, {L"Middle Center", 5}, {L"Middle Right", 6},
    {L"Bottom Left", 7}, {L"Bottom Center", 8}, {L"Bottom Right", 9},
};

namespace {

constexpr const wchar_t* kInvalidNameMessage = L"Invalid block name.\nOnly the following characters are valid:\nA-Z\n0-9\n$_-";
constexpr const wchar_t* kUndefinedBlockMessage = L"Block has not been defined.";

}  // namespace

CInsertBlockDlg::CInsertBlockDlg() : CDialog(IDD_INSERT_BLOCK) {}

void CInsertBlockDlg::DoDataExchange(CDataExchange* dx)
{
  DDX_Control(dx, IDC_BLOCK_NAME, m_nameCombo);
  DDX_Control(dx, IDC_CELL_ALIGNMENT, m_alignmentCombo);
  DDX_Control(dx, IDC_BLOCK_SCALE, m_scaleEdit);
  DDX_Control(dx, IDC_BLOCK_ROTATION, m_rotationEdit);
  // Has to come before the scale test below: on saving it refreshes m_autoFit, which decides
  // whether the scale is read.
  DDX_Check(dx, IDC_BLOCK_AUTOFIT, m_autoFit);
  DDX_Text(dx, IDC_BLOCK_ROTATION, m_rotation);
  // With AutoFit the scale field is disabled and unused: whatever it holds is not read.
  if (!dx->m_bSaveAndValidate || !m_autoFit)
    DDX_Text(dx, IDC_BLOCK_SCALE, m_scale);
}

const MessageMap* CInsertBlockDlg::GetMessageMap() const
{
  static const MessageMap map(CDialog::GetMessageMap(), {
      onControl(BN_CLICKED, IDC_BLOCK_AUTOFIT, &CInsertBlockDlg::OnAutoFit),
  });
  return &map;
}

BOOL CInsertBlockDlg::OnInitDialog()
{
  // Comes first because the base call runs the exchange that attaches the combo and edit members
  // used below.
  CDialog::OnInitDialog();
  // The alignment travels as item data, so OnOK gets the right value wherever AddString places the
  // entry.
  for (const CellAlignmentEntry& entry : kCellAlignments)
    m_alignmentCombo.SetItemData(m_alignmentCombo.AddString(entry.name), static_cast<DWORD_PTR>(entry.alignment));
  m_alignmentCombo.SetCurSel(0);
  m_scaleEdit.EnableWindow(!m_autoFit);
  std::vector<std::wstring> names;
  CUtiCommonFunc::NamesOfBlocks(names);
  for (const std::wstring& name : names)
    m_nameCombo.AddString(name.c_str());
  return TRUE;
}

void CInsertBlockDlg::OnAutoFit()
{
  // Only the check box: the other fields may be half typed.
  m_autoFit = static_cast<int>(::SendMessageW(::GetDlgItem(m_hWnd, IDC_BLOCK_AUTOFIT), BM_GETCHECK, 0, 0));
  m_scaleEdit.EnableWindow(!m_autoFit);
}

void CInsertBlockDlg::OnOK()
{
  // The editor's own edits say what they need; a disabled one is not in use.
  for (CAcUiEdit* edit : {static_cast<CAcUiEdit*>(&m_rotationEdit), static_cast<CAcUiEdit*>(&m_scaleEdit)})
    if (edit->IsWindowEnabled() && !edit->Validate())
      return;
  // Fails when a field's text does not convert; the dialog then stays open.
  if (!UpdateData(TRUE))
    return;
  m_blockName = m_nameCombo.GetWindowText();
  // Only an empty name gets this message; any other name is left to the lookup below.
  if (m_blockName.empty()) {
    MessageBox(kInvalidNameMessage, nullptr, MB_OK);
    return;
  }
  if (CUtiCommonFunc::FindBlockId(m_blockName.c_str()).isNull()) {
    MessageBox(kUndefinedBlockMessage, nullptr, MB_OK);
    return;
  }
  // Item data, not the list position: picking "Middle Center" yields 5.
  m_alignment = static_cast<int>(m_alignmentCombo.GetItemData(m_alignmentCombo.GetCurSel()));
  EndDialog(IDOK);
}
