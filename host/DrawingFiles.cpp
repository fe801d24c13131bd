#include "host/DrawingFiles.h"

#include <memory>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/dxf/DxfFile.h"
#include "ed/AcApDocManager.h"
#include "ed/Editor.h"
#include "host/HostSession.h"
#include "rx/wformat.h"

namespace {

Editor& editor() { return Editor::instance(); }

void saveTo(AcApDocument* document, const std::wstring& path)
{
  AcDbDatabase* db = document->database();
  if (db->saveAs(path.c_str()) != Acad::eOk) {
    editor().commandFailed(formatWide(L"Cannot save %s: %s.", path.c_str(), dxf::lastError(*db).c_str()));
    return;
  }
  document->setFileName(path);
  editor().print(L"\nSaved " + path + L".");
}

void commandNew() { newDrawing(); }

void commandOpen()
{
  std::wstring path;
  std::wstring whyNot;
  if (promptPath(L"\nEnter name of drawing to open: ", path) && openDrawing(path, whyNot) == nullptr)
    editor().commandFailed(whyNot);
}

void commandSaveAs()
{
  AcApDocument* document = acDocManager->CurrentDocument();
  std::wstring path;
  if (document == nullptr) {
    editor().commandFailed(L"No drawing is open.");
    return;
  }
  if (promptPath(L"\nEnter file name to save as: ", path))
    saveTo(document, path);
}

void commandQSave()
{
  AcApDocument* document = acDocManager->CurrentDocument();
  if (document == nullptr) {
    editor().commandFailed(L"No drawing is open.");
    return;
  }
  std::wstring path = document->fileName();
  if (path.empty() && !promptPath(L"\nEnter file name to save as: ", path))
    return;
  saveTo(document, path);
}

void commandClose()
{
  AcApDocument* document = acDocManager->CurrentDocument();
  if (document == nullptr) {
    editor().commandFailed(L"No drawing is open.");
    return;
  }
  acDocManager->closeDocument(document);
}

void commandQuit() { editor().requestQuit(); }

}  // namespace

AcApDocument* newDrawing()
{
  return acDocManager->addDocument(std::make_unique<AcDbDatabase>(true, false), {});
}

AcApDocument* openDrawing(const std::wstring& path, std::wstring& whyNot)
{
  auto database = std::make_unique<AcDbDatabase>(false, false);
  if (database->readDwgFile(path.c_str()) != Acad::eOk) {
    whyNot = formatWide(L"Cannot open %s: %s.", path.c_str(), dxf::lastError(*database).c_str());
    return nullptr;
  }
  // What was mended on the way is said, as what was left out is gone from the next save.
  std::vector<std::wstring> repairs = dxf::lastRepairs(*database);
  if (!repairs.empty()) {
    editor().print(formatWide(L"\n%s was damaged; opening it repaired this:", path.c_str()));
    for (const std::wstring& line : repairs)
      editor().print(L"\n  " + line);
  }
  return acDocManager->addDocument(std::move(database), path);
}

bool promptPath(const std::wstring& prompt, std::wstring& path)
{
  Editor::Read read = editor().readInput(prompt, true, path);
  return read == Editor::Read::Value;
}

void registerFileCommands()
{
  Editor& e = editor();
  e.addBuiltin(L"NEW", commandNew);
  e.addBuiltin(L"OPEN", commandOpen);
  e.addBuiltin(L"SAVEAS", commandSaveAs);
  e.addBuiltin(L"QSAVE", commandQSave);
  e.addBuiltin(L"CLOSE", commandClose);
  e.addBuiltin(L"QUIT", commandQuit);
  e.addBuiltin(L"EXIT", commandQuit);
}
