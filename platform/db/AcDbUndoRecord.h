#pragma once
// The undo record of a drawing database. Within a step, the first open for write of an object
// keeps a copy of the object as it was; new objects are noted too. Undoing a step puts the
// copies back in their objects' places (same id, same handle) and keeps what they replace, so
// that the step can be redone. Only databases of open documents record (side databases keep
// no undo); steps are begun and ended by the editor for the whole program.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "db/AcDbObjectId.h"
#include "db/acadstrc.h"

class AcDbDatabase;
class AcDbObject;
struct AcDbStub;

class AcDbUndoRecord {
 public:
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kMaxBytes = std::size_t(256) << 20;

  AcDbUndoRecord() = default;
  ~AcDbUndoRecord();
  AcDbUndoRecord(const AcDbUndoRecord&) = delete;
  AcDbUndoRecord& operator=(const AcDbUndoRecord&) = delete;

  std::size_t undoSteps() const { return m_undo.size(); }
  std::size_t redoSteps() const { return m_redo.size(); }
  // The name of the step an undo (a redo) would take back; empty when there is none.
  std::wstring undoName() const;
  std::wstring redoName() const;
  // What the kept copies take, roughly, in bytes.
  std::size_t bytes() const { return m_bytes; }

  // Takes back the last step. eNotApplicable when there is none; eWasOpenForWrite or
  // eWasOpenForRead, changing nothing, while an object of the database is open.
  Acad::ErrorStatus undo(AcDbDatabase& db, std::wstring* name = nullptr);
  Acad::ErrorStatus redo(AcDbDatabase& db, std::wstring* name = nullptr);
  // Forgets every step.
  void clear();
  // The bounds: the oldest steps go first when either is passed.
  void setLimits(std::size_t steps, std::size_t bytes);

  // ---- Recording (the database's own calls) --------------------------------------------------
  // The object is about to change: keeps it as it is, once a step.
  void noteChange(AcDbObject* object);
  // The object has just joined the database.
  void noteAdded(AcDbObject* object);
  // Ends the step begun with the first change; false when it was too large to keep (the
  // record is then emptied: older steps no longer lead back to what the drawing was).
  bool endStep();
  bool stepOpen() const { return m_open != nullptr; }

  // One object in a step: its other state (the one not in the database now), or none for an
  // object that the step made, which undo erases and redo brings back.
  struct Entry {
    AcDbStub* stub = nullptr;
    std::unique_ptr<AcDbObject> state;
    bool erased = false;  // for an object the step made: whether the step left it erased
    std::deque<AcDbHandle> graphics;  // a table's: the handles its graphics had in that state
  };
  struct Step {
    std::wstring name;
    std::vector<Entry> entries;
    std::size_t bytes = 0;
  };

 private:
  void openStep();
  void dropOldest();
  Acad::ErrorStatus replay(AcDbDatabase& db, std::deque<Step>& from, std::deque<Step>& to, bool undoing,
                           std::wstring* name);

  std::deque<Step> m_undo;
  std::deque<Step> m_redo;
  std::unique_ptr<Step> m_open;
  std::unordered_set<AcDbStub*> m_seen;  // objects the open step has kept already
  bool m_overflow = false;              // the open step has passed the bound
  std::size_t m_bytes = 0;
  std::size_t m_maxSteps = kMaxSteps;
  std::size_t m_maxBytes = kMaxBytes;
};

// ---- Steps ----------------------------------------------------------------------------------
// A step begins with the outermost begin and ends with its end; begins in between join it.
// Changes outside any step make a step of their own ("GROUP"), which ends when the next step
// begins or an undo or redo comes: undo never puts older copies over a change it did not keep.
void acdbBeginUndoStep(const std::wstring& name);
// Ends the step in every database that recorded in it; the names of steps too large to keep
// are returned.
std::vector<std::wstring> acdbEndUndoStep();
bool acdbUndoStepActive();

// While one lives, nothing is recorded (derived graphics, undo itself).
class AcDbUndoPause {
 public:
  AcDbUndoPause();
  ~AcDbUndoPause();
  AcDbUndoPause(const AcDbUndoPause&) = delete;
  AcDbUndoPause& operator=(const AcDbUndoPause&) = delete;
};
