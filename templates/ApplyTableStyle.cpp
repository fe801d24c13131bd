// Applying a table style: the person picks a table and chooses one of the drawing's styles.

#include "base/ModuleResourceScope.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/dbopen.h"
#include "db/dict/AcDbDictionary.h"
#include "db/table/AcDbTable.h"
#include "ed/aced.h"
#include "templates/CTableStyleDlg.h"
#include "templates/TemplateCommands.h"

namespace {

// A dictionary that won't open and a name it doesn't hold both give the null id, so the caller has
// one test for either.
AcDbObjectId styleNamed(const std::wstring& name)
{
  AcDbDatabase* drawing = acdbHostApplicationServices()->workingDatabase();
  AcDbDictionary* opened = nullptr;
  if (drawing == nullptr || drawing->getTableStyleDictionary(opened, AcDb::kForRead) != Acad::eOk)
    return AcDbObjectId::kNull;
  AcDbObjectPointer<AcDbDictionary> styles;
  // The pointer takes over the dictionary that is already open and closes it on both returns
  // below.
  styles.acquire(opened);
  AcDbObjectId style;
  if (styles->getAt(name.c_str(), style) != Acad::eOk)
    return AcDbObjectId::kNull;
  return style;
}

}  // namespace

bool ApplyTableStyle()
{
  ads_name picked;
  ads_point point;
  if (acedEntSel(L"\nPlease select a table to apply the style.", picked, point) != RTNORM)
    return false;
  AcDbObjectId id;
  if (acdbGetObjectId(id, picked) != Acad::eOk)
    return false;
  // Opened before the dialog appears, so picking something other than a table ends the command
  // without asking for a style.
  AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite);
  if (!table)
    return false;
  ModuleResourceScope scope;
  CTableStyleDlg dialog;
  // OK with no row selected leaves the name empty and counts as a cancel.
  if (dialog.DoModal() != IDOK || dialog.m_chosenName.empty())
    return false;
  AcDbObjectId style = styleNamed(dialog.m_chosenName);
  if (style.isNull())
    return false;
  table->PutTableStyle(style);
  return true;
}
