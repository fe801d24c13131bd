/*
 * Collects a template name and a table picked in the drawing, and accepts OK only when both pass
 * the checks. OnInitDialog loads the names already in the database at m_dbPath; OnPickTable steps
 * aside for the editor and sets m_table and m_basePoint; OnOK fetches the name from its field and
 * runs CheckChoices. SaveTableAsTemplate reads the members after DoModal and does the writing.
 */
#include "templates/CTemplateSaveDlg.h"

#include <memory>

#include "afx/AfxMessageBox.h"
#include "afx/MessageMap.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/dbopen.h"
#include "db/table/AcDbTable.h"
#include "ed/aced.h"
#include "resources/resource.h"
#include "rx/textconv.h"
#include "rx/wformat.h"
#include "win/msgbox.h"

namespace {

// Each entry is searched for as a substring of the name; the message in CheckChoices spells out
// the same characters by hand, so change both together.
constexpr const wchar_t* kInvalidCharacters[] = {L"<", L">", L"/", L"\\", L":", L"?", L"*",
                                                 L"|", L",", L"=", L";", L"'", L".", L"\""};

}  // namespace

CTemplateSaveDlg::CTemplateSaveDlg() : CAcUiDialog(IDD_TEMPLATE_SAVE, nullptr) {}

const MessageMap* CTemplateSaveDlg::GetMessageMap() const
{
  static const MessageMap map(CAcUiDialog::GetMessageMap(), {
      onControl(BN_CLICKED, IDC_PICK_TABLE, &CTemplateSaveDlg::OnPickTable),
  });
  return &map;
}

void CTemplateSaveDlg::DoDataExchange(CDataExchange* dx)
{
  DDX_Control(dx, IDC_TEMPLATE_PREVIEW, m_preview);
  DDX_Control(dx, IDC_PICK_TABLE, m_pickButton);
  DDX_Text(dx, IDC_TEMPLATE_NAME, m_name);
}

BOOL CTemplateSaveDlg::OnInitDialog()
{
  CAcUiDialog::OnInitDialog();
  m_pickButton.SetIcon(IDI_PICK_TABLE);
  m_pickButton.SetTooltipText(L"Select a table");
  m_invalidChars.assign(std::begin(kInvalidCharacters), std::end(kInvalidCharacters));
  m_preview.SetUp();
  // Only to warn before a template is replaced: an unreadable file just means no names.
  if (!m_dbPath.empty()) {
    if (std::unique_ptr<AcDbDatabase> side = CTemplateDatabase::OpenTemplateDb(m_dbPath))
      m_existingNames = CTemplateDatabase::ListTemplates(*side);
  }
  return TRUE;
}

void CTemplateSaveDlg::OnPickTable()
{
  BeginEditorCommand();
  for (;;) {
    ads_name picked;
    ads_point point;
    // Any result but RTNORM, such as a cancel, ends the loop and drops a table chosen earlier; a
    // picked object that does not open as a table asks again.
    if (acedEntSel(kPickTemplateTablePrompt, picked, point) != RTNORM) {
      m_table = AcDbObjectId::kNull;
      break;
    }
    AcDbObjectId id;
    if (acdbGetObjectId(id, picked) != Acad::eOk)
      continue;
    AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead);
    if (!table) {
      m_table = AcDbObjectId::kNull;
      continue;
    }
    m_table = id;
    m_basePoint = table->position();
    break;
  }
  // Every exit from the loop is a break, so the dialog comes back whether or not a table was
  // picked.
  CompleteEditorCommand();
  if (!m_table.isNull())
    m_preview.ShowOnly(m_table);
}

bool CTemplateSaveDlg::CheckChoices()
{
  if (m_name.empty()) {
    AfxMessageBox(L"The template name can't be empty.", MB_OK);
    return false;
  }
  for (const std::wstring& invalid : m_invalidChars) {
    if (m_name.find(invalid) == std::wstring::npos)
      continue;
    AfxMessageBox(L"Invalid characters in group name.\n"
                  L"The following characters are not valid in group names:<>/\\:?*|,=;.'\"",
                  MB_OK);
    return false;
  }
  if (m_table.isNull()) {
    AfxMessageBox(L"Please select a table.", MB_OK);
    return false;
  }
  for (const std::wstring& existing : m_existingNames) {
    // Names are compared without case, so "Door" asks before replacing "DOOR".
    if (!equalsNoCase(existing, m_name))
      continue;
    std::wstring question = formatWide(L"%s already exists.Do you want to replace it?", m_name.c_str());
    if (AfxMessageBox(question.c_str(), MB_OKCANCEL) != IDOK)
      return false;
  }
  return true;
}

void CTemplateSaveDlg::OnOK()
{
  // UpdateData must come first: it fills m_name, which CheckChoices reads.
  if (!UpdateData(TRUE) || !CheckChoices())
    return;
  CAcUiDialog::OnOK();
}
