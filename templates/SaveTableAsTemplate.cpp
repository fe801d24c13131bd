// Saving a table as a template: make sure there is a template database, let the person name and
// pick the table, then copy the table out of the drawing into the database.

#include <memory>

#include "afx/AfxMessageBox.h"
#include "base/ModuleResourceScope.h"
#include "db/AcDbDatabase.h"
#include "templates/CTemplateSaveDlg.h"
#include "templates/TemplateCommands.h"
#include "win/msgbox.h"

namespace {

constexpr const wchar_t* kEscape = L"\x1b";

// The stored database, or one the person chooses or names now; empty when there is none.
std::wstring findOrChooseDatabase(const CTemplateDatabase& templates)
{
  std::wstring path = templates.ReadTemplateDbLocation();
  if (CTemplateDatabase::TemplateDbExists(path))
    return path;
  if (AfxMessageBox(L"\nCan't find the Database of the templates. Do you want to create or select a template "
                    L"database.",
                    MB_YESNO) != IDYES)
    return {};
  std::optional<std::wstring> chosen = CTemplateDatabase::ChooseTemplateDbFile();
  if (!chosen || chosen->empty())
    return {};
  if (!CTemplateDatabase::TemplateDbExists(*chosen) && !CTemplateDatabase::CreateEmptyTemplateDb(*chosen))
    return {};
  templates.WriteTemplateDbLocation(*chosen);
  return *chosen;
}

}  // namespace

bool SaveTableAsTemplate()
{
  CTemplateDatabase templates;
  std::wstring path = findOrChooseDatabase(templates);
  if (path.empty()) {
    CUtiCommonFunc::SendCommandString(kEscape);
    return false;
  }
  ModuleResourceScope scope;
  CTemplateSaveDlg dialog;
  dialog.m_dbPath = path;
  if (dialog.DoModal() != IDOK)
    return false;
  AcDbDatabase* drawing = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectIdArray ids;
  ids.append(dialog.m_table);
  AcDbDatabase* copied = nullptr;
  if (drawing == nullptr || drawing->wblock(copied, ids, dialog.m_basePoint) != Acad::eOk)
    return false;
  return CTemplateDatabase::AddTemplate(path, dialog.m_name, std::unique_ptr<AcDbDatabase>(copied));
}
