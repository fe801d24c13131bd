// U, UNDO and REDO: taking back the last steps of the current drawing and doing them again.

#include "db/AcDbDatabase.h"
#include "db/AcDbUndoRecord.h"
#include "ed/AcApDocManager.h"
#include "ed/Editor.h"
#include "ed/aced.h"
#include "host/HostSession.h"

namespace {

Editor& editor() { return Editor::instance(); }

// Reports the missing drawing itself, so a caller that gets null just returns.
AcDbUndoRecord* currentRecord()
{
  AcApDocument* document = acDocManager->CurrentDocument();
  if (document == nullptr || document->database() == nullptr) {
    editor().commandFailed(L"No drawing is open.");
    return nullptr;
  }
  return document->database()->undoRecord();
}

// Takes back (or does again) up to `count` steps; false when one could not be.
bool replay(int count, bool undoing)
{
  AcDbUndoRecord* record = currentRecord();
  if (record == nullptr)
    return false;
  // The document and its database can be followed without a test because currentRecord() has just
  // checked both.
  AcDbDatabase& db = *acDocManager->CurrentDocument()->database();
  for (int i = 0; i < count; ++i) {
    std::wstring name;
    Acad::ErrorStatus es = undoing ? record->undo(db, &name) : record->redo(db, &name);
    // Running out of steps is a normal end, not a failure: with a count of 5 and 3 steps recorded,
    // three names are printed, then the closing message, and the result is true.
    if (es == Acad::eNotApplicable) {
      editor().print(undoing ? L"\nEverything has been undone." : L"\nNothing to redo.");
      return true;
    }
    // Any other error stops the run. The steps already replayed stay replayed.
    if (es != Acad::eOk) {
      editor().commandFailed(undoing ? L"Cannot undo while an object of the drawing is open."
                                     : L"Cannot redo while an object of the drawing is open.");
      return false;
    }
    editor().print((undoing ? L"\nUndo: " : L"\nRedo: ") + name);
  }
  return true;
}

void commandU() { replay(1, true); }

void commandUndo()
{
  int count = 1;
  // Zero and negative counts are refused by the prompt itself, so replay() gets at least 1. Enter
  // is still allowed and returns RTNONE, which means one step.
  acedInitGet(RSG_NONEG | RSG_NOZERO, nullptr);
  int rc = acedGetInt(L"\nEnter the number of operations to undo <1>: ", &count);
  if (rc == RTNONE)
    count = 1;
  else if (rc != RTNORM)
    return;
  replay(count, true);
}

void commandRedo() { replay(1, false); }

}  // namespace

void registerUndoCommands()
{
  editor().addBuiltin(L"U", commandU);
  editor().addBuiltin(L"UNDO", commandUndo);
  editor().addBuiltin(L"REDO", commandRedo);
}
