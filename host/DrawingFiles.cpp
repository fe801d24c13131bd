/*
 * Carries out the drawing commands: new, open, save, close and quit. A path comes from
 * chooseDrawingFile, which shows a file dialog to a person who sees windows and prompts on the
 * command line otherwise. Saving ends in saveTo, whether asked for directly or through the
 * question in mayLetGo. Closing and quitting go ahead only when mayLetGo agrees, so a cancelled
 * question or a failed save keeps the drawing open.
 */
#include "host/DrawingFiles.h"

#include <memory>
#include <vector>

#include "afx/CWnd.h"
#include "db/AcDbDatabase.h"
#include "db/dxf/DxfFile.h"
#include "ed/AcApDocManager.h"
#include "ed/Editor.h"
#include "ed/EditorFrame.h"
#include "host/HostSession.h"
#include "os/CFileDialog.h"
#include "rx/textconv.h"
#include "rx/wformat.h"
#include "user/Person.h"
#include "win/msgbox.h"

namespace {

Editor& editor() { return Editor::instance(); }

// The document takes the new name only after the file is written, so a failed save leaves it under
// its old one.
bool saveTo(AcApDocument* document, const std::wstring& path)
{
  AcDbDatabase* db = document->database();
  if (db->saveAs(path.c_str()) != Acad::eOk) {
    editor().commandFailed(formatWide(L"Cannot save %s: %s.", path.c_str(), dxf::lastError(*db).c_str()));
    return false;
  }
  document->setFileName(path);
  editor().print(L"\nSaved " + path + L".");
  return true;
}

// Saves under the drawing's own name, asking for one when it never had one.
bool quickSave(AcApDocument* document)
{
  std::wstring path = document->fileName();
  // Giving up on the name counts as not saved, which also stops a close or quit that wanted the
  // save.
  if (path.empty() && !chooseDrawingFile(false, L"\nEnter file name to save as: ", document->docTitle(), path))
    return false;
  return saveTo(document, path);
}

enum class Answer { Yes, No, Cancel };

// "Save changes to NAME?": a message box for a person at the window, a prompt at the terminal.
Answer askToSave(const std::wstring& question)
{
  // Returns only one of the three answers: the terminal prompt repeats until the reply fits or the
  // person gives up.
  if (currentPerson().seesWindows()) {
    CWnd* frame = acedGetAcadFrame();
    switch (MessageBoxW(frame != nullptr ? frame->GetSafeHwnd() : nullptr, question.c_str(), L"grivet-host",
                        MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES: return Answer::Yes;
      case IDNO: return Answer::No;
      // Anything but a clear Yes or No is Cancel, the answer that loses no changes.
      default: return Answer::Cancel;
    }
  }
  for (;;) {
    std::wstring typed;
    Editor::Read read = editor().readInput(L"\n" + question + L" [Yes/No/Cancel] <Yes>: ", false, typed);
    if (read == Editor::Read::Enter)
      return Answer::Yes;
    // Enter alone took the default above; a read that ended without a value is treated as Cancel.
    if (read != Editor::Read::Value)
      return Answer::Cancel;
    // The options are spelled in capitals, so the reply is too. "n" becomes "N", which begins NO;
    // "yess" begins none of them and is asked again.
    std::wstring word = toUpper(typed);
    // Any beginning of an option's name chooses it, as editors take options.
    if (std::wstring(L"YES").rfind(word, 0) == 0)
      return Answer::Yes;
    if (std::wstring(L"NO").rfind(word, 0) == 0)
      return Answer::No;
    if (std::wstring(L"CANCEL").rfind(word, 0) == 0)
      return Answer::Cancel;
    editor().print(L"\nAnswer Yes, No or Cancel.");
  }
}

void commandNew() { newDrawing(); }

void commandOpen()
{
  std::wstring path;
  std::wstring whyNot;
  // Giving up on the name ends the command quietly; only a chosen file that cannot be opened is
  // reported as a failure.
  if (chooseDrawingFile(true, L"\nEnter name of drawing to open: ", {}, path) && openDrawing(path, whyNot) == nullptr)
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
  // This asks for a name even when the drawing has one, unlike quickSave.
  if (chooseDrawingFile(false, L"\nEnter file name to save as: ", document->docTitle(), path))
    saveTo(document, path);
}

void commandQSave()
{
  AcApDocument* document = acDocManager->CurrentDocument();
  if (document == nullptr) {
    editor().commandFailed(L"No drawing is open.");
    return;
  }
  quickSave(document);
}

void commandClose()
{
  AcApDocument* document = acDocManager->CurrentDocument();
  if (document == nullptr) {
    editor().commandFailed(L"No drawing is open.");
    return;
  }
  if (mayLetGo(document))
    acDocManager->closeDocument(document);
}

void commandQuit()
{
  // The current drawing is asked about first, as it is the one the person looks at.
  std::vector<AcApDocument*> order;
  // The pointers are collected first, so the questions run over a fixed list.
  if (AcApDocument* current = acDocManager->CurrentDocument())
    order.push_back(current);
  for (const auto& document : acDocManager->documents())
    if (document.get() != acDocManager->CurrentDocument())
      order.push_back(document.get());
  // Every drawing is asked about before quitting is requested. One refusal keeps the editor
  // running with all drawings open, though those already saved stay saved.
  for (AcApDocument* document : order)
    if (!mayLetGo(document))
      return;
  editor().requestQuit();
}

}  // namespace

AcApDocument* newDrawing()
{
  // The first argument asks for the contents of a default drawing; openDrawing passes false, as
  // the file brings its own. The empty name makes the first QSAVE ask for one.
  return acDocManager->addDocument(std::make_unique<AcDbDatabase>(true, false), {});
}

AcApDocument* openDrawing(const std::wstring& path, std::wstring& whyNot)
{
  // The database belongs to this function until the document manager takes it, so a failed read
  // frees it on return.
  auto database = std::make_unique<AcDbDatabase>(false, false);
  if (database->readDwgFile(path.c_str()) != Acad::eOk) {
    whyNot = formatWide(L"Cannot open %s: %s.", path.c_str(), dxf::lastError(*database).c_str());
    return nullptr;
  }
  // What was mended on the way is said, as what was left out is gone from the next save.
  std::vector<std::wstring> repairs = dxf::lastRepairs(*database);
  // The repairs are fetched and printed while the database is still owned here; the last line
  // moves it away.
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

bool chooseDrawingFile(bool open, const std::wstring& prompt, const std::wstring& suggested, std::wstring& path)
{
  // `suggested` serves only the dialog, and there only for saving; the prompt does not show it.
  if (!currentPerson().seesWindows())
    return promptPath(prompt, path);
  CFileDialog dialog(open ? TRUE : FALSE, L"dxf", open ? nullptr : suggested.c_str(),
                     open ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     L"Drawing (*.dxf)|*.dxf|All Files (*.*)|*.*||", acedGetAcadFrame());
  // `path` is left untouched when the dialog is cancelled.
  if (dialog.DoModal() != IDOK)
    return false;
  path = dialog.GetPathName();
  return true;
}

bool mayLetGo(AcApDocument* document)
{
  // Where nobody answers questions, as the person in charge reports, unsaved changes do not hold
  // the drawing back and are not written.
  if (!document->database()->hasUnsavedChanges() || !currentPerson().answersQuestions())
    return true;
  switch (askToSave(L"Save changes to " + document->docTitle() + L"?")) {
    // Yes lets go only if the save succeeds; otherwise the changes would be lost although the
    // person asked to keep them.
    case Answer::Yes: return quickSave(document);
    case Answer::No: return true;
    case Answer::Cancel: break;
  }
  // Only Cancel gets here; the other answers have returned.
  editor().print(L"*Cancel*");
  return false;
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
  // EXIT is a second name for QUIT and asks the same questions.
  e.addBuiltin(L"EXIT", commandQuit);
}
