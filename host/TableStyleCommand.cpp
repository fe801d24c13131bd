// TABLESTYLE: a new table style, a copy of Standard with its own cell margins.

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/dbnames.h"
#include "ed/Editor.h"
#include "ed/aced.h"
#include "host/HostSession.h"
#include "rx/wformat.h"

namespace {

Editor& editor() { return Editor::instance(); }

// A margin, or the default after Enter; false when the person cancels.
bool askMargin(const wchar_t* which, double fallback, double& margin)
{
  // The setting holds for the next prompt only, so it is made again on each call. It refuses
  // negative numbers but allows zero, and Enter, which returns RTNONE.
  acedInitGet(RSG_NONEG, nullptr);
  std::wstring prompt = formatWide(L"\nSpecify %s cell margin <%g>: ", which, fallback);
  int rc = acedGetReal(prompt.c_str(), &margin);
  if (rc == RTNONE)
    margin = fallback;
  return rc == RTNORM || rc == RTNONE;
}

void commandTableStyle()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) {
    editor().commandFailed(L"No drawing is open.");
    return;
  }
  ACHAR name[256] = {};
  // The 1 lets the name contain spaces, so only Enter ends it.
  if (acedGetString(1, L"\nEnter new table style name: ", name, 256) != RTNORM)
    return;
  if (acdbSNValid(name) != Acad::eOk) {
    editor().commandFailed(L"Invalid table style name.");
    return;
  }
  AcDbDictionary* styles = nullptr;
  if (db->getTableStyleDictionary(styles, AcDb::kForRead) != Acad::eOk) {
    editor().commandFailed(L"The table styles cannot be changed now.");
    return;
  }
  AcDbObjectPointer<AcDbDictionary> dictionary;
  // The dictionary came back open as a raw pointer; handing it to the smart pointer closes it on
  // every return below.
  dictionary.acquire(styles);
  if (dictionary->has(name)) {
    editor().commandFailed(formatWide(L"Table style \"%s\" already exists.", name));
    return;
  }
  AcDbObjectId standardId;
  dictionary->getAt(L"Standard", standardId);
  AcDbObjectPointer<AcDbTableStyle> standard(standardId, AcDb::kForRead);
  // Without a Standard style to copy, the new one starts from the class defaults. Either way the
  // object is in no database yet, so each way out before setAt() succeeds has to delete it.
  AcDbTableStyle* style = standard ? static_cast<AcDbTableStyle*>(standard->clone()) : new AcDbTableStyle;
  // The copy stands on its own, so Standard need not stay open while the person answers the
  // prompts.
  standard.close();
  double horizontal = 0, vertical = 0;
  if (!askMargin(L"horizontal", style->horzCellMargin(), horizontal) ||
      !askMargin(L"vertical", style->vertCellMargin(), vertical)) {
    delete style;
    return;
  }
  style->setHorzCellMargin(horizontal);
  style->setVertCellMargin(vertical);
  style->setDescription(name);
  AcDbObjectId id;
  // The dictionary was opened for reading, and setAt() needs it open for writing, so the upgrade
  // comes first. If either step fails, the style still belongs to this function.
  if (dictionary->upgradeOpen() != Acad::eOk || dictionary->setAt(name, style, id) != Acad::eOk) {
    delete style;
    editor().commandFailed(L"The table styles cannot be changed now.");
    return;
  }
  // The database owns the style from here on: it is closed, not deleted.
  style->close();
  editor().print(formatWide(L"\nTable style \"%s\" created.", name));
}

}  // namespace

void registerTableStyleCommand() { editor().addBuiltin(L"TABLESTYLE", commandTableStyle); }
