#include "ed/Editor.h"

#include <algorithm>
#include <iostream>
#include <new>
#include <utility>

#include "db/AcDbUndoRecord.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "rx/textconv.h"
#include "user/Person.h"

namespace {

constexpr wchar_t kEsc = 27;
constexpr std::size_t kKeptLines = 500;


}  // namespace

Editor& Editor::instance()
{
  static Editor* editor = new Editor;
  return *editor;
}

void Editor::setOutput(std::function<void(const std::string&)> sink) { m_output = std::move(sink); }

void Editor::print(std::wstring_view text)
{
  if (m_skipNewline && !text.empty() && text.front() == L'\n') {
    // The terminal ended the line already; the command-line window still needs the break.
    record(L"\n");
    text.remove_prefix(1);
  }
  m_skipNewline = false;
  if (text.empty())
    return;
  ++m_printCount;
  record(text);
  m_atLineStart = text.back() == L'\n';
  std::string utf8 = toUtf8(text);
  if (m_output)
    m_output(utf8);
  else
    std::cout << utf8 << std::flush;
  tellListeners();
}

void Editor::record(std::wstring_view text)
{
  for (wchar_t c : text) {
    if (c == L'\n') {
      m_lines.emplace_back();
      if (m_lines.size() > kKeptLines)
        m_lines.pop_front();
    } else {
      m_lines.back() += c;
    }
  }
}

void Editor::tellListeners()
{
  // A listener may go while being told; the copy keeps the others safe.
  auto listeners = m_outputListeners;
  for (auto& [key, listener] : listeners)
    if (m_outputListeners.count(key) != 0)
      listener();
}

int Editor::addOutputListener(std::function<void()> listener)
{
  int key = m_nextListener++;
  m_outputListeners.emplace(key, std::move(listener));
  return key;
}

void Editor::removeOutputListener(int key) { m_outputListeners.erase(key); }

void Editor::finishLine()
{
  if (!m_atLineStart && !m_skipNewline)
    print(L"\n");
  m_skipNewline = false;
}

std::vector<std::wstring> Editor::recentLines(std::size_t count) const
{
  std::size_t n = std::min(count, m_lines.size());
  return {m_lines.end() - static_cast<std::ptrdiff_t>(n), m_lines.end()};
}

void Editor::echo(const std::wstring& text)
{
  if (!text.empty())
    print(text);
}

void Editor::queueInput(const std::wstring& text)
{
  // Queued text comes before whatever the person has typed ahead.
  m_pending.insert(0, text);
}

bool Editor::performStep(const PersonStep& step)
{
  Person& person = currentPerson();
  if (step.kind == PersonStep::Kind::Call) {
    if (step.call)
      step.call();
    return true;
  }
  if (step.kind != PersonStep::Kind::Action)
    return false;
  std::string error = "no window system is running to carry it out";
  if (m_actionHandler && m_actionHandler(step.text, error))
    return true;
  std::string message = step.origin + ": cannot carry out \":" + step.text + "\": " + error;
  person.reportFailure(message);
  print(L"\n*** " + fromUtf8(message));
  return false;
}

bool Editor::nextTypedLine(const std::string& waitingFor, std::string& line)
{
  Person& person = currentPerson();
  for (;;) {
    if (m_idleHandler) {
      m_idleHandler();
      if (!m_pending.empty())
        return true;  // a window queued input while it was dispatched; read that first
    }
    std::optional<PersonStep> step = person.take(waitingFor);
    if (!step)
      return false;
    if (step->kind == PersonStep::Kind::Text) {
      line = step->text;
      m_lineOrigin = step->origin;
      return true;
    }
    std::size_t printed = m_printCount;
    performStep(*step);
    if (!m_pending.empty())
      return true;  // the action queued input; read that first
    // What the action printed stands between the prompt and the next input: ask again.
    if (m_printCount != printed && !waitingFor.empty())
      print(L"\n" + fromUtf8(waitingFor));
  }
}

bool Editor::fillPending(const std::string& waitingFor)
{
  std::string line;
  std::size_t before = m_pending.size();
  if (!nextTypedLine(waitingFor, line))
    return false;
  if (m_pending.size() != before)
    return true;
  if (!currentPerson().echoesInput())
    m_skipNewline = true;
  m_pending += fromUtf8(line);
  m_pending += L'\n';
  m_silentChars = currentPerson().echoesInput() ? 0 : m_pending.size();
  return true;
}

Editor::Read Editor::readInput(const std::wstring& prompt, bool spacesAllowed, std::wstring& value, Takes takes)
{
  // A prompt inside this one (a transparent command's) takes what it takes, then this one again.
  struct Waiting {
    Takes& now;
    Takes before;
    ~Waiting() { now = before; }
  } waiting{m_waitingFor, std::exchange(m_waitingFor, takes)};
  print(prompt);
  // A prompt inside a command, or inside what a window does while the editor waits for a
  // command (a toolbar button that asks for points), is waiting for more.
  struct Nested {
    int& depth;
    explicit Nested(int& d) : depth(++d) {}
    ~Nested() { --depth; }
  } nested(m_readDepth);
  for (;;) {
    if (m_pending.empty()) {
      std::string waitingFor = toUtf8(prompt);
      while (!waitingFor.empty() && (waitingFor.front() == '\n' || waitingFor.front() == ' '))
        waitingFor.erase(0, 1);
      if (!fillPending(waitingFor)) {
        if ((m_commandDepth > 0 || m_readDepth > 1) && currentPerson().failures().empty()) {
          std::string message = "the input ended while the editor waited at \"" + waitingFor + "\"";
          currentPerson().reportFailure(message);
          print(L"\n*** " + fromUtf8(message));
        }
        return Read::End;
      }
      continue;
    }
    if (m_pending.front() == kEsc) {
      m_pending.erase(0, 1);
      print(L"*Cancel*");
      return Read::Cancel;
    }
    std::size_t end = 0;
    while (end < m_pending.size()) {
      wchar_t c = m_pending[end];
      if (c == L'\n' || c == kEsc || (!spacesAllowed && c == L' '))
        break;
      ++end;
    }
    value = m_pending.substr(0, end);
    bool silent = m_pending.size() <= m_silentChars;
    std::size_t consumed = end < m_pending.size() && m_pending[end] != kEsc ? end + 1 : end;
    m_pending.erase(0, consumed);
    m_silentChars = std::min(m_silentChars, m_pending.size());
    if (!silent) {
      echo(value);
    } else if (!value.empty()) {
      // Shown by the terminal already; the command-line window shows it too.
      record(value);
      tellListeners();
    }
    if (value.empty())
      return Read::Enter;
    if (m_commandDepth > 0 && value.front() == L'\'') {
      // A transparent command runs inside the waiting prompt, which then asks again.
      AcEdCommand* command = AcEdCommandStack::instance().lookupLocalCmd(value.c_str() + 1);
      if (command != nullptr && (command->commandFlags() & ACRX_CMD_TRANSPARENT) != 0) {
        m_waitingFor = Takes::Text;
        runCommand(value.substr(1));
        m_waitingFor = takes;
        print(prompt);
        continue;
      }
    }
    return Read::Value;
  }
}

void Editor::addBuiltin(const std::wstring& name, Builtin handler)
{
  m_builtins[toUpper(name)] = std::move(handler);
}

bool Editor::runCommand(const std::wstring& typedName)
{
  std::wstring name = typedName;
  if (!name.empty() && name.front() == L'.')
    name.erase(0, 1);
  bool global = !name.empty() && name.front() == L'_';
  std::wstring bare = global ? name.substr(1) : name;

  // A command, with whatever runs inside it, is one step of undo.
  auto builtin = m_builtins.find(toUpper(bare));
  if (builtin != m_builtins.end()) {
    acdbBeginUndoStep(toUpper(bare));
    runHandler(toUpper(bare), builtin->second);
    endUndoStep();
    return true;
  }

  AcEdCommandStack& stack = AcEdCommandStack::instance();
  AcEdCommand* command = nullptr;
  if (global) {
    command = stack.lookupGlobalCmd(bare.c_str());
    if (command == nullptr)
      command = stack.lookupGlobalCmd(name.c_str());
  } else {
    command = stack.lookupLocalCmd(bare.c_str());
  }
  if (command == nullptr) {
    print(L"\nUnknown command \"" + toUpper(bare) + L"\".  Press F1 for help.");
    reportLineFailed(L"Unknown command \"" + toUpper(bare) + L"\".");
    return false;
  }
  HINSTANCE resources = command->resourceHandle();
  AcRxFunctionPtr handler = command->functionAddr();
  if (resources != nullptr)
    AcApDocManager::instance().UseModuleResources(resources);
  // Named as registered; a global name's underscore only says how it may be typed.
  std::wstring stepName = command->globalName();
  if (!stepName.empty() && stepName.front() == L'_')
    stepName.erase(0, 1);
  acdbBeginUndoStep(stepName);
  runHandler(toUpper(stepName), handler);
  endUndoStep();
  if (resources != nullptr)
    AcApDocManager::instance().RestoreResources();
  return true;
}

void Editor::runHandler(const std::wstring& name, const std::function<void()>& handler)
{
  ++m_commandDepth;
  // A command that runs out of memory (a file or a number too large for it) ends with a
  // message; the editor and its drawings go on.
  try {
    handler();
  } catch (const std::bad_alloc&) {
    --m_commandDepth;
    commandFailed(L"There is not enough memory to finish " + name + L".");
    return;
  }
  --m_commandDepth;
}

void Editor::endUndoStep()
{
  for (const std::wstring& name : acdbEndUndoStep())
    print(L"\n" + name + L" is too large to undo: it stays done, and what came before it can no longer be undone.");
}

void Editor::commandFailed(std::wstring_view reason)
{
  print(L"\n" + std::wstring(reason));
  reportLineFailed(reason);
}

void Editor::reportLineFailed(std::wstring_view reason)
{
  Person& person = currentPerson();
  person.reportFailure((m_lineOrigin.empty() ? "" : m_lineOrigin + ": ") + toUtf8(reason));
  // The rest of the failed line must not run either.
  if (person.stopsAtFailure())
    m_pending.clear();
}

void Editor::runCommandLoop()
{
  m_quit = false;
  while (!m_quit) {
    std::wstring name;
    Read read = readInput(L"\nCommand: ", false, name, Takes::Command);
    if (read == Read::End)
      break;
    if (read == Read::Value)
      runCommand(name);
  }
  finishLine();
}
