/*
 * Keeps the process-wide tables through which automation finds its targets: control drivers by
 * window class, one toolbar button finder, and a stack of receivers waiting for an answer. Each
 * table is a function-local static, built on first use, so other code may register during static
 * initialisation. Nothing here takes a lock. The driver defaults refuse with a reason naming the
 * control's class, so a driver overrides just what its control can do.
 */
#include "win/AutomationTargets.h"

#include <algorithm>
#include <map>
#include <vector>

#include "rx/textconv.h"
#include "win/impl/Toolbars.h"
#include "win/impl/WindowState.h"

namespace {

std::string className(HWND control)
{
  WCHAR name[128] = {};
  GetClassNameW(control, name, 128);
  return toUtf8(name);
}

std::map<std::wstring, std::shared_ptr<ControlDriver>>& drivers()
{
  static std::map<std::wstring, std::shared_ptr<ControlDriver>> table;
  return table;
}

}  // namespace

AutomationPartSource::~AutomationPartSource() = default;
std::string AutomationPartSource::NameAutomationPart(const AutomationPart&) const { return {}; }

LRESULT AnswerAutomationPartQuery(const AutomationPartSource& source, LPARAM lParam)
{
  auto* query = reinterpret_cast<AutomationPartQuery*>(lParam);
  if (query == nullptr || !source.GetAutomationPart(query->part, query->rect))
    return FALSE;
  // The name is asked for once the part is known to exist; on FALSE the query's name stays as the
  // sender set it.
  query->name = source.NameAutomationPart(query->part);
  return TRUE;
}

namespace {

ToolbarButtonFinder& toolbarFinder()
{
  static ToolbarButtonFinder finder;
  return finder;
}

std::vector<AnswerReceiver*>& receivers()
{
  static std::vector<AnswerReceiver*> stack;
  return stack;
}

}  // namespace

bool ControlDriver::typeText(HWND control, const std::wstring&, std::string& error)
{
  error = "a control of class \"" + className(control) + "\" takes no typed text";
  return false;
}

bool ControlDriver::select(HWND control, const std::wstring&, std::string& error)
{
  error = "a control of class \"" + className(control) + "\" has no items to choose";
  return false;
}

bool ControlDriver::check(HWND control, bool, std::string& error)
{
  error = "a control of class \"" + className(control) + "\" cannot be checked";
  return false;
}

void registerControlDriver(const std::wstring& name, std::shared_ptr<ControlDriver> driver)
{
  // Class names are upper-cased here and in controlDriverFor, so "Edit" and "EDIT" meet.
  // Registering a class again replaces its driver, and pointers handed out earlier do not keep the
  // old one alive.
  drivers()[toUpper(name)] = std::move(driver);
}

ControlDriver* controlDriverFor(HWND control)
{
  WCHAR name[128] = {};
  if (GetClassNameW(control, name, 128) == 0)
    return nullptr;
  auto it = drivers().find(toUpper(name));
  return it == drivers().end() ? nullptr : it->second.get();
}

ToolbarButtonFinder setToolbarButtonFinder(ToolbarButtonFinder finder)
{
  ToolbarButtonFinder previous = std::move(toolbarFinder());
  toolbarFinder() = std::move(finder);
  return previous;
}

namespace win::detail {
const ToolbarButtonFinder& currentToolbarButtonFinder() { return toolbarFinder(); }
}  // namespace win::detail

AnswerReceiverScope::AnswerReceiverScope(AnswerReceiver& receiver) : m_receiver(&receiver)
{
  receivers().push_back(m_receiver);
}

// Erases by value rather than popping, so scopes may end in another order than they began.
AnswerReceiverScope::~AnswerReceiverScope() { std::erase(receivers(), m_receiver); }

AnswerReceiver* innermostAnswerReceiver(AnswerReceiver::Kind kind)
{
  auto& stack = receivers();
  // Searches from the newest entry back: with a file dialog waiting below a message box, asking
  // for FileDialog skips the box.
  auto it = std::find_if(stack.rbegin(), stack.rend(), [kind](AnswerReceiver* r) { return r->kind() == kind; });
  return it == stack.rend() ? nullptr : *it;
}
