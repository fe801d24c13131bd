#include "db/AcDbUndoRecord.h"

#include <algorithm>

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/EditCount.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/internal/UndoHooks.h"

namespace {

struct StepState {
  int depth = 0;
  std::wstring name;
  int paused = 0;
  std::vector<std::uint64_t> recording;  // serial numbers of the databases with an open step
  std::vector<std::uint64_t> loose;      // ... with a step of changes made outside any step
};

StepState& state()
{
  static auto* s = new StepState;
  return *s;
}

// Changes made outside any command or lock are a step of their own, under the name the editor
// gives a group of changes that no command names.
constexpr const wchar_t* kLooseStepName = L"GROUP";

// Ends the steps of changes made outside any step, before anything else is recorded or replayed.
void endLooseSteps()
{
  StepState& s = state();
  std::vector<std::uint64_t> loose = std::move(s.loose);
  s.loose.clear();
  for (std::uint64_t serial : loose) {
    AcDbDatabase* db = AcDbDatabase::fromSerialNumber(serial);
    if (AcDbUndoRecord* record = db ? db->undoRecord() : nullptr)
      record->endStep();
  }
}

// What a kept copy takes beside what its kind adds: the fixed part of any object.
constexpr std::size_t kObjectBytes = 256;

constexpr std::size_t kNewObjectBytes = 32;

}  // namespace

AcDbUndoRecord::~AcDbUndoRecord() = default;

std::wstring AcDbUndoRecord::undoName() const { return m_undo.empty() ? std::wstring() : m_undo.back().name; }

std::wstring AcDbUndoRecord::redoName() const { return m_redo.empty() ? std::wstring() : m_redo.back().name; }

void AcDbUndoRecord::clear()
{
  m_undo.clear();
  m_redo.clear();
  m_bytes = 0;
  m_open.reset();
  m_seen.clear();
  m_overflow = false;
}

void AcDbUndoRecord::setLimits(std::size_t steps, std::size_t bytes)
{
  m_maxSteps = steps;
  m_maxBytes = bytes;
  dropOldest();
}

void AcDbUndoRecord::openStep()
{
  m_open = std::make_unique<Step>();
  m_open->name = state().depth > 0 ? state().name : kLooseStepName;
  m_seen.clear();
  m_overflow = false;
}

void AcDbUndoRecord::noteChange(AcDbObject* object)
{
  if (!m_open)
    openStep();
  AcDbStub* stub = AcDbObjectAccess::stub(object);
  if (m_overflow || stub == nullptr || !m_seen.insert(stub).second)
    return;
  std::unique_ptr<AcDbObject> copy(object->clone());
  copy->subKeepPlaceOf(*object);
  copy->m_stub = stub;
  copy->m_owner = object->m_owner;
  copy->m_erased = object->m_erased;
  std::size_t size = kObjectBytes + copy->subKeptBytes();
  std::deque<AcDbHandle> graphics = object->subHandlesForUndo();
  object->subKeptForUndo();
  size += graphics.size() * sizeof(AcDbHandle);
  m_open->entries.push_back({stub, std::move(copy), false, std::move(graphics)});
  m_open->bytes += size;
  if (m_open->bytes > m_maxBytes) {
    // Too large to keep: let go of what it holds now rather than at its end.
    m_overflow = true;
    m_open->entries.clear();
    m_open->entries.shrink_to_fit();
  }
}

void AcDbUndoRecord::noteAdded(AcDbObject* object)
{
  if (!m_open)
    openStep();
  AcDbStub* stub = AcDbObjectAccess::stub(object);
  if (m_overflow || stub == nullptr || !m_seen.insert(stub).second)
    return;
  m_open->entries.push_back({stub, nullptr, false, {}});
  m_open->bytes += kNewObjectBytes;
}

bool AcDbUndoRecord::endStep()
{
  if (!m_open)
    return true;
  std::unique_ptr<Step> step = std::move(m_open);
  bool overflow = m_overflow;
  m_seen.clear();
  m_overflow = false;
  if (overflow) {
    clear();
    return false;
  }
  if (step->entries.empty())
    return true;
  // What the copies hold alone is known once the step's changes are made.
  for (const Entry& entry : step->entries)
    if (entry.state)
      step->bytes += entry.state->subKeptBytesAtStepEnd();
  if (step->bytes > m_maxBytes) {
    clear();
    return false;
  }
  for (const Step& dropped : m_redo)
    m_bytes -= dropped.bytes;
  m_redo.clear();
  m_bytes += step->bytes;
  m_undo.push_back(std::move(*step));
  dropOldest();
  return true;
}

void AcDbUndoRecord::dropOldest()
{
  while (!m_undo.empty() && (m_undo.size() + m_redo.size() > m_maxSteps || m_bytes > m_maxBytes)) {
    m_bytes -= m_undo.front().bytes;
    m_undo.pop_front();
  }
}

Acad::ErrorStatus AcDbUndoRecord::undo(AcDbDatabase& db, std::wstring* name)
{
  return replay(db, m_undo, m_redo, true, name);
}

Acad::ErrorStatus AcDbUndoRecord::redo(AcDbDatabase& db, std::wstring* name)
{
  return replay(db, m_redo, m_undo, false, name);
}

Acad::ErrorStatus AcDbUndoRecord::replay(AcDbDatabase& db, std::deque<Step>& from, std::deque<Step>& to,
                                         bool undoing, std::wstring* name)
{
  // Changes made since the last step, outside any, are the newest step: undo takes them back
  // first rather than putting older copies over them.
  if (m_open && !acdbUndoStepActive())
    endLooseSteps();
  if (from.empty() || m_open)
    return Acad::eNotApplicable;
  // The copies take the objects' places: nobody may hold one of them.
  if (db.numberOfOpenObjects() > 0)
    return Acad::eWasOpenForWrite;
  AcDbUndoPause pause;
  Step step = std::move(from.back());
  from.pop_back();
  auto restore = [](Entry& entry, bool back) {
    AcDbObject* current = entry.stub->object.get();
    if (current == nullptr)
      return;  // gone for good since
    // Named, so that what was worked out from other objects (a table's graphics from its
    // style) holds on.
    dbinternal::noteEdit(entry.stub, current->ownerId().stub());
    if (entry.state == nullptr) {
      // Made by the step: undo erases it, redo brings it back as the step left it.
      if (back) {
        entry.erased = current->isErased();
        AcDbObjectAccess::setErased(current, true);
      } else {
        AcDbObjectAccess::setErased(current, entry.erased);
      }
      return;
    }
    // What the object derives (a table's graphics) is made again rather than kept, with the
    // handles it had.
    std::deque<AcDbHandle> graphics = current->subHandlesForUndo();
    std::swap(entry.stub->object, entry.state);
    AcDbObject* incoming = entry.stub->object.get();
    const AcDbObject* outgoing = entry.state.get();
    incoming->m_readers = 0;
    incoming->m_writer = false;
    incoming->m_modified = false;
    bool erased = incoming->m_erased;
    if (erased != outgoing->m_erased) {
      // What the object takes along when it is erased (a table its graphics) follows it.
      incoming->m_erased = outgoing->m_erased;
      AcDbObjectAccess::setErased(incoming, erased);
      incoming->m_modified = false;
    }
    if (!erased)
      incoming->subPutBack(*entry.state, back, entry.graphics);
    else
      incoming->subPutBackErased(*entry.state);
    entry.graphics = std::move(graphics);
  };
  if (undoing)
    for (auto it = step.entries.rbegin(); it != step.entries.rend(); ++it)
      restore(*it, true);
  else
    for (Entry& entry : step.entries)
      restore(entry, false);
  if (name != nullptr)
    *name = step.name;
  to.push_back(std::move(step));
  AcDbDatabaseAccess::namesChanged(db);
  AcDbDatabaseAccess::noteChanged(db);
  dbinternal::noteUndone();
  return Acad::eOk;
}

// ---- Steps ----------------------------------------------------------------------------------

void acdbBeginUndoStep(const std::wstring& name)
{
  StepState& s = state();
  if (s.depth == 0)
    endLooseSteps();
  if (s.depth++ == 0)
    s.name = name;
}

std::vector<std::wstring> acdbEndUndoStep()
{
  StepState& s = state();
  std::vector<std::wstring> tooLarge;
  if (s.depth == 0 || --s.depth > 0)
    return tooLarge;
  for (std::uint64_t serial : s.recording) {
    AcDbDatabase* db = AcDbDatabase::fromSerialNumber(serial);
    AcDbUndoRecord* record = db ? db->undoRecord() : nullptr;
    if (record != nullptr && !record->endStep())
      tooLarge.push_back(s.name);
  }
  s.recording.clear();
  return tooLarge;
}

bool acdbUndoStepActive() { return state().depth > 0; }

AcDbUndoPause::AcDbUndoPause() { ++state().paused; }

AcDbUndoPause::~AcDbUndoPause() { --state().paused; }

namespace dbinternal {

namespace {

AcDbUndoRecord* recordFor(AcDbObject* object)
{
  StepState& s = state();
  if (s.paused > 0 || object == nullptr)
    return nullptr;
  AcDbDatabase* db = object->database();
  AcDbUndoRecord* record = db ? db->undoRecord() : nullptr;
  if (record != nullptr && !record->stepOpen())
    (s.depth > 0 ? s.recording : s.loose).push_back(db->serialNumber());
  return record;
}

}  // namespace

void recordChange(AcDbObject* object)
{
  if (AcDbUndoRecord* record = recordFor(object))
    record->noteChange(object);
}

void recordAdded(AcDbObject* object)
{
  if (AcDbUndoRecord* record = recordFor(object))
    record->noteAdded(object);
}

}  // namespace dbinternal
