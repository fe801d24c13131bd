#pragma once
// Nested message loops. A modal loop dispatches waiting messages and, when none wait, takes the
// person's next step (an action, a test call) until something ends it. DoModal, popups, menus
// and the system's window drag run one. When the person has nothing more to do while a loop
// waits, that is reported as a failure naming the waiting window, and the loop ends so that its
// owner can cancel: nothing ever hangs.

#include <functional>
#include <string>

#include "win/winuser.h"

class ModalLoop {
 public:
  enum class Outcome {
    Ended,            // end() was called
    PersonGaveUp,     // the person had nothing more to do (or a step failed)
    WindowDestroyed,  // the waiting window went away
  };

  // Waits on a window; the person is told its caption.
  explicit ModalLoop(HWND waiting);
  // Waits for something that is no window, described for the person ("file dialog \"Open\"").
  explicit ModalLoop(std::string description);
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  // Messages the owner takes before dispatch; returning true consumes the message.
  std::function<bool(MSG&)> filter;

  Outcome run();
  void end() { m_ended = true; }
  bool ended() const { return m_ended; }
  HWND waitingWindow() const { return m_window; }
  // What the person is told is waiting.
  std::string description() const;

  // The innermost running loop, or null.
  static ModalLoop* innermost();

 private:
  Outcome giveUp(const std::string& failure);

  HWND m_window = nullptr;
  std::string m_description;
  bool m_ended = false;
  ModalLoop* m_outer = nullptr;
  bool m_running = false;
};

// Filters that see each message before it is pre-translated and dispatched (keys an application
// answers wherever the focus is); one that returns true takes the message. False when the filter
// is already there (or null), or, for removal, not there.
using MessageFilter = bool (*)(MSG* msg);
bool addMessageFilter(MessageFilter filter);
bool removeMessageFilter(MessageFilter filter);

// Offers the message to the filters, then pre-translates it (through the framework's windows) and
// dispatches it.
void DispatchWithPreTranslation(MSG& msg);
// Takes and dispatches every waiting message (and paints), as the editor does between inputs.
// Stops early when the modal loop that was innermost at the start ends, so that the code after
// that loop runs before the rest of the input, as it would in time.
void PumpWaitingMessages();
