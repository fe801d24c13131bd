/*
 * Keeps the path of the template file in the settings and does the work on the file itself through
 * side databases. AddTemplate shows the full path: open the file, insert the source drawing as a
 * named block, leave that block one reference in model space, save. PreviewReference relies on
 * that single reference. OpenTemplateDb leaves reporting to its caller, while SaveTemplateDb tells
 * the person itself, so its callers need only pass the result on.
 */
#include "templates/CTemplateDatabase.h"

#include <filesystem>

#include "afx/AfxMessageBox.h"
#include "base/Product.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "os/CFileDialog.h"
#include "rx/textconv.h"
#include "win/msgbox.h"

namespace {

constexpr const wchar_t* kLocation = L"DBLocation";

// Every earlier reference in model space goes, so that a replaced template still has exactly
// the one reference that the open dialog shows.
void placeSoleReference(AcDbDatabase& side, AcDbObjectId block)
{
  AcDbObjectId modelSpace = side.modelSpaceId();
  AcDbObjectIdArray references;
  {
    // The inner scope closes the template's record before its references are erased.
    AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForRead);
    if (!record)
      return;
    record->getBlockReferenceIds(references, true, false);
  }
  for (int i = 0; i < references.length(); ++i) {
    AcDbObjectPointer<AcDbEntity> reference(references[i], AcDb::kForWrite);
    // A reference inside another block's definition has a different owner and stays.
    if (reference && reference->ownerId() == modelSpace)
      reference->erase();
  }

  auto* reference = new AcDbBlockReference;
  reference->setBlockTableRecord(block);
  reference->setPosition(AcGePoint3d::kOrigin);
  AcDbObjectPointer<AcDbBlockTableRecord> space(modelSpace, AcDb::kForWrite);
  // Until the append succeeds no database owns the new reference, so it must be deleted here;
  // afterwards it belongs to the database and is only closed.
  if (!space || space->appendAcDbEntity(reference) != Acad::eOk) {
    delete reference;
    return;
  }
  reference->close();
}

}  // namespace

// Without a settings key every read would return its default and every write would fail, so it is
// set before anything else.
CTemplateDatabase::CTemplateDatabase() { m_settings.SetSettingsKey(kSettingsKey); }

std::wstring CTemplateDatabase::ReadTemplateDbLocation() const
{
  return m_settings.ReadSettingString(kGrivetSection, kLocation, L"");
}

bool CTemplateDatabase::WriteTemplateDbLocation(const std::wstring& path) const
{
  return m_settings.WriteSettingString(kGrivetSection, kLocation, path.c_str());
}

bool CTemplateDatabase::TemplateDbExists(const std::wstring& path)
{
  if (path.empty())
    return false;
  std::error_code ec;
  // With the error code the call doesn't throw on a file system error; a path that can't be
  // checked counts as missing.
  return std::filesystem::exists(toUtf8(path), ec);
}

std::optional<std::wstring> CTemplateDatabase::ChooseTemplateDbFile()
{
  // TRUE makes this an open dialog, and OFN_FILEMUSTEXIST is left out so that a new name can be
  // typed.
  CFileDialog dialog(TRUE, L"db", L"TemplateDb", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     L"Template Database Files(*.db)|*.db|All Files(*.*)|*.*||", nullptr);
  dialog.m_ofn.lpstrTitle = L"Create/Open Table Template Database";
  if (dialog.DoModal() != IDOK)
    return std::nullopt;
  return dialog.GetPathName();
}

bool CTemplateDatabase::CreateEmptyTemplateDb(const std::wstring& path)
{
  AcDbDatabase empty(true, false);
  return SaveTemplateDb(empty, path);
}

std::wstring TemplateDbFailure(const std::wstring& path, const std::wstring& why)
{
  // Without a reason the path stands alone, with no colon or full stop.
  return why.empty() ? path : path + L": " + why + L".";
}

std::unique_ptr<AcDbDatabase> CTemplateDatabase::OpenTemplateDb(const std::wstring& path, std::wstring* why)
{
  // Built without default content, because readDwgFile is to fill it.
  auto side = std::make_unique<AcDbDatabase>(false, false);
  // Deny-write: nobody else changes the file under the templates read from it.
  if (side->readDwgFile(path.c_str(), 0x20, false, nullptr) != Acad::eOk) {
    // Taken now, since the database that holds the error is destroyed on return.
    if (why != nullptr)
      *why = acdbFileErrorText(side.get());
    return nullptr;
  }
  return side;
}

bool CTemplateDatabase::SaveTemplateDb(AcDbDatabase& side, const std::wstring& path)
{
  if (side.saveAs(path.c_str()) == Acad::eOk)
    return true;
  AfxMessageBox((std::wstring(kCantSaveTemplateDb) + L"\n" + TemplateDbFailure(path, acdbFileErrorText(&side))).c_str(),
                MB_OK);
  return false;
}

std::vector<std::wstring> CTemplateDatabase::ListTemplates(AcDbDatabase& side)
{
  std::vector<std::wstring> names;
  CUtiCommonFunc::NamesOfBlocks(names, &side);
  return names;
}

bool CTemplateDatabase::AddTemplate(const std::wstring& path, const std::wstring& name,
                                    std::unique_ptr<AcDbDatabase> source)
{
  std::wstring why;
  std::unique_ptr<AcDbDatabase> side = OpenTemplateDb(path, &why);
  if (!side) {
    AfxMessageBox((std::wstring(kCantReadTemplateDb) + L"\n" + TemplateDbFailure(path, why)).c_str(), MB_OK);
    return false;
  }
  // An existing template of the name is redefined in place: the replace that the save dialog
  // asked about.
  AcDbObjectId block;
  // The last argument leaves the source unconsumed by the insert; it is deleted straight
  // afterwards. Success is judged by the block id, and a null one returns before the save, so the
  // file stays unchanged.
  side->insert(block, name.c_str(), source.get(), true);
  source.reset();
  if (block.isNull())
    return false;
  placeSoleReference(*side, block);
  return SaveTemplateDb(*side, path);
}

AcDbObjectId CTemplateDatabase::PreviewReference(AcDbDatabase& side, const std::wstring& name)
{
  AcDbObjectPointer<AcDbBlockTableRecord> block;
  // The record comes back already open, and the pointer closes it on every return.
  block.acquire(CUtiCommonFunc::OpenBlockByName(name.c_str(), AcDb::kForRead, &side));
  if (!block)
    return AcDbObjectId::kNull;
  AcDbObjectIdArray references;
  block->getBlockReferenceIds(references, true, false);
  return references.length() == 1 ? references[0] : AcDbObjectId::kNull;
}
