/*
 * Runs nested modal loops and carries messages from the queue to the windows. On each turn a loop
 * takes one message through its own filter, the global filters, pre-translation and dispatch; with
 * none waiting it runs the idle hook, then asks the person for a step. Running loops form a chain
 * through m_outer, with the innermost in a static slot, so they must finish in the reverse of
 * their starting order. PumpWaitingMessages serves the same queue without waiting for a step.
 */
#include "win/ModalLoop.h"

#include <algorithm>
#include <vector>

#include "rx/textconv.h"
#include "user/Person.h"
#include "win/FrameworkHooks.h"
#include "win/WindowSystem.h"
#include "win/impl/WindowState.h"

namespace {

ModalLoop*& innermostSlot()
{
  static ModalLoop* loop = nullptr;
  return loop;
}

// Once the person has a failure on record, later ones are dropped, so outer loops that give up in
// turn don't bury the first cause.
void reportOnce(const std::string& failure)
{
  Person& person = currentPerson();
  if (!person.failures().empty())
    return;
  person.reportFailure(failure);
  if (const auto& print = windowSystemServices().print)
    print(L"\n*** " + fromUtf8(failure));
}

}  // namespace

ModalLoop::ModalLoop(HWND waiting) : m_window(waiting) {}

ModalLoop::ModalLoop(std::string description) : m_description(std::move(description)) {}

// run() unlinks the loop itself when it returns. This covers leaving it by an exception, where the
// slot would otherwise point at a dead object.
ModalLoop::~ModalLoop()
{
  if (m_running)
    innermostSlot() = m_outer;
}

ModalLoop* ModalLoop::innermost() { return innermostSlot(); }

std::string ModalLoop::description() const
{
  if (!m_description.empty() || m_window == nullptr)
    return m_description;
  return win::detail::describe(m_window);
}

ModalLoop::Outcome ModalLoop::giveUp(const std::string& failure)
{
  reportOnce(failure);
  // Whatever the waiting window captured is let go, so nothing stays captured after the loop.
  HWND capture = GetCapture();
  // A capture held by a window outside the waiting one is left alone.
  if (capture != nullptr && m_window != nullptr && (capture == m_window || IsChild(m_window, capture)))
    ReleaseCapture();
  return Outcome::PersonGaveUp;
}

ModalLoop::Outcome ModalLoop::run()
{
  m_outer = innermostSlot();
  innermostSlot() = this;
  m_running = true;
  Outcome outcome = Outcome::Ended;
  for (;;) {
    // Checked before the window, so a loop that was ended reports Ended even if its window is gone
    // too. The flag is not reset: end() before run() makes run() return at once.
    if (m_ended)
      break;
    if (m_window != nullptr && !IsWindow(m_window)) {
      outcome = Outcome::WindowDestroyed;
      break;
    }
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (filter && filter(msg))
        continue;
      DispatchWithPreTranslation(msg);
      continue;
    }
    if (const auto& idle = windowSystemServices().idle) {
      idle();
      // What it dispatched or posted comes before the person's next step.
      if (m_ended || PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
        continue;
    }
    std::string waiting = description();
    std::string caption = waiting;
    if (m_window != nullptr) {
      // The caption is cut at 255 characters. A window without one is named by its description,
      // which the failure messages use in either case.
      WCHAR text[256] = {};
      GetWindowTextW(m_window, text, 256);
      if (text[0] != 0)
        caption = toUtf8(text);
    }
    std::optional<PersonStep> step = currentPerson().take(caption);
    if (!step) {
      outcome = giveUp("the script ended while " + waiting + " waited");
      break;
    }
    // A plain text line can't act on a window, so it counts as a failure and ends the wait.
    if (step->kind == PersonStep::Kind::Text) {
      outcome = giveUp(step->origin + ": the line \"" + step->text + "\" was typed while " + waiting +
                       " waited; actions in windows begin with ':'");
      break;
    }
    if (const auto& perform = windowSystemServices().performStep)
      perform(*step);
  }
  innermostSlot() = m_outer;
  m_running = false;
  return outcome;
}

namespace {

std::vector<MessageFilter>& messageFilters()
{
  static std::vector<MessageFilter> filters;
  return filters;
}

}  // namespace

bool addMessageFilter(MessageFilter filter)
{
  // Filters are offered messages in the order they were added, and a duplicate is refused, so one
  // removal is enough.
  auto& filters = messageFilters();
  if (filter == nullptr || std::find(filters.begin(), filters.end(), filter) != filters.end())
    return false;
  filters.push_back(filter);
  return true;
}

bool removeMessageFilter(MessageFilter filter)
{
  auto& filters = messageFilters();
  auto at = std::find(filters.begin(), filters.end(), filter);
  if (at == filters.end())
    return false;
  filters.erase(at);
  return true;
}

void DispatchWithPreTranslation(MSG& msg)
{
  // A copy: a filter may remove itself (its module unloading) while it runs.
  std::vector<MessageFilter> filters = messageFilters();
  for (MessageFilter filter : filters)
    if (filter(&msg))
      return;
  if (const auto& preTranslate = windowFrameworkHooks().preTranslate; preTranslate && preTranslate(msg))
    return;
  // Must come before dispatch: it puts the typed character at the front of the posted messages,
  // right behind its key press. A key taken above therefore types nothing.
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void PumpWaitingMessages()
{
  ModalLoop* atStart = ModalLoop::innermost();
  MSG msg;
  // The bound stops handlers that keep posting messages from holding the pump forever.
  for (int guard = 0; guard < 1000000; ++guard) {
    if (atStart != nullptr && atStart->ended())
      return;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      return;
    // Messages pumped while a loop waits are that loop's to filter (a drag takes the moves).
    ModalLoop* loop = ModalLoop::innermost();
    if (loop != nullptr && loop->filter && loop->filter(msg))
      continue;
    DispatchWithPreTranslation(msg);
  }
}
