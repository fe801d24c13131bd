// Opening a template as a table: the person chooses a template and a point, and the drawing gets
// an independent copy of its table there, through a block and a reference that are exploded and
// erased again.

#include <memory>
#include <string>

#include "base/ModuleResourceScope.h"
#include "db/AcDbDatabase.h"
#include "db/entity/AcDbBlockReference.h"
#include "ed/aced.h"
#include "templates/CTemplateOpenDlg.h"
#include "templates/TemplateCommands.h"

namespace {

constexpr std::size_t kMaxBlockName = 255;

// A block name of this command's own, so that no block of the drawing is redefined or erased
// by the placing, whatever the template is called. The template's name is shortened to leave
// room for the prefix and the number: any name the save dialog takes must place.
std::wstring unusedBlockName(const std::wstring& templateName, AcDbDatabase* drawing)
{
  const std::wstring prefix = L"GrivetTemplate$";
  auto named = [&](const std::wstring& suffix) {
    std::wstring name = prefix + templateName.substr(0, kMaxBlockName - prefix.size() - suffix.size());
    while (!name.empty() && name.back() == L' ')
      name.pop_back();  // a name may not end in a blank
    return name + suffix;
  };
  std::wstring name = named(L"");
  for (int n = 2; !CUtiCommonFunc::FindBlockId(name.c_str(), drawing).isNull(); ++n)
    name = named(L"$" + std::to_wstring(n));
  return name;
}

bool placeTemplate(AcDbDatabase& side, const std::wstring& name, const AcGePoint3d& point)
{
  AcDbDatabase* drawing = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId templateBlock = CUtiCommonFunc::FindBlockId(name.c_str(), &side);
  AcDbDatabase* copied = nullptr;
  if (drawing == nullptr || templateBlock.isNull() || side.wblock(copied, templateBlock) != Acad::eOk)
    return false;
  std::unique_ptr<AcDbDatabase> source(copied);
  AcDbObjectId block;
  drawing->insert(block, unusedBlockName(name, drawing).c_str(), source.get(), true);
  source.reset();
  if (block.isNull())
    return false;

  auto* reference = new AcDbBlockReference(point, block);
  if (CUtiCommonFunc::AppendToCurrentSpace(reference).isNull()) {
    delete reference;
    CUtiCommonFunc::EraseObject(block);
    return false;
  }
  AcDbVoidPtrArray pieces;
  reference->explode(pieces);
  reference->erase();
  reference->close();
  CUtiCommonFunc::EraseObject(block);
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<AcDbEntity*>(pieces[i]);
    if (CUtiCommonFunc::AppendToCurrentSpace(piece).isNull())
      delete piece;
    else
      piece->close();
  }
  return true;
}

}  // namespace

bool OpenTemplateAsTable()
{
  CTemplateDatabase templates;
  std::wstring path = templates.ReadTemplateDbLocation();
  if (!CTemplateDatabase::TemplateDbExists(path)) {
    CUtiCommonFunc::CancelWithMessage(L"\nCan't find the Database of the templates.");
    return false;
  }
  ModuleResourceScope scope;
  CTemplateOpenDlg dialog;
  dialog.m_dbPath = path;
  if (dialog.DoModal() != IDOK || dialog.m_chosenName.empty() || !dialog.m_side)
    return false;
  ads_point picked;
  if (acedGetPoint(nullptr, L"\nSpecify insertion point:", picked) != RTNORM)
    return false;
  if (!placeTemplate(*dialog.m_side, dialog.m_chosenName, AcGePoint3d(picked[0], picked[1], picked[2]))) {
    CUtiCommonFunc::CancelWithMessage(L"\nThe drawing refused the template's table: nothing was placed.");
    return false;
  }
  return true;
}
