#pragma once
// What other layers give the automation layer, so that a person's intent ("click cell 3 of the
// open popup", "click the arrow of toolbar button 100", "type 2.5 into control 207", "answer
// Yes") becomes input at the right place. Each kind of window describes itself here, as
// accessibility interfaces do on the desktop; none of them is needed until it exists.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "win/winuser.h"

// ---- Parts of windows ---------------------------------------------------------------------------
// A part of a window a person can point at: ("cell", 3) of a grid, ("item", name) of a menu,
// ("gripper", id) of a control bar, or any other word a window knows one of its parts by.
struct AutomationPart {
  std::string kind;
  int index = -1;
  std::wstring name;
};

// A window that has the part answers TRUE and fills in its rectangle (client coordinates).
inline constexpr UINT WM_GETAUTOMATIONPART = 0x03F0;
struct AutomationPartQuery {
  AutomationPart part;
  RECT rect{};
  std::string name;  // what the window calls the part when telling the person; empty: the usual
};

// What a window object with parts shows the automation layer, and nothing more of it: a window
// class of a framework implements it and answers WM_GETAUTOMATIONPART with AnswerAutomationPartQuery.
class AutomationPartSource {
 public:
  virtual ~AutomationPartSource();
  // Where a part a person can point at lies (client coordinates).
  virtual BOOL GetAutomationPart(const AutomationPart& part, RECT& rect) const = 0;
  // What the person calls a part ("caption strip"); empty for the usual name.
  virtual std::string NameAutomationPart(const AutomationPart& part) const;
};
// The answer to WM_GETAUTOMATIONPART whose lParam is `query`.
LRESULT AnswerAutomationPartQuery(const AutomationPartSource& source, LPARAM query);

// ---- Controls -----------------------------------------------------------------------------------
// How to type into, choose in and check a kind of control; registered by window class name.
// Each step queues the person's input (clicks, keys) and returns false with a reason when the
// control cannot do it.
class ControlDriver {
 public:
  virtual ~ControlDriver() = default;
  virtual bool typeText(HWND control, const std::wstring& text, std::string& error);
  virtual bool select(HWND control, const std::wstring& item, std::string& error);
  virtual bool check(HWND control, bool on, std::string& error);
};
void registerControlDriver(const std::wstring& className, std::shared_ptr<ControlDriver> driver);
// The driver for the control's class, or null.
ControlDriver* controlDriverFor(HWND control);

// ---- Toolbars -----------------------------------------------------------------------------------
struct ToolbarButtonPlace {
  RECT button{};  // the whole button, screen coordinates
  RECT arrow{};   // its drop-down arrow, empty when it has none
};
// Finds a visible toolbar button by command identifier. The toolbar layer installs one.
using ToolbarButtonFinder = std::function<std::optional<ToolbarButtonPlace>(int id)>;
// Installs the finder and returns the one it replaces.
ToolbarButtonFinder setToolbarButtonFinder(ToolbarButtonFinder finder);

// ---- Questions to the person --------------------------------------------------------------------
// Something that waits for the person's answer (a message box, a file dialog, the colour dialog).
// It announces itself with an AnswerReceiverScope while it waits; :answer, :file and :color go
// to the innermost one of their kind.
class AnswerReceiver {
 public:
  enum class Kind { MessageBox, FileDialog, ColorDialog };
  virtual ~AnswerReceiver() = default;
  virtual Kind kind() const = 0;
  // The person's answer, as written after the action ("Yes", a path, "cancel", a colour index).
  // False with a reason when it is no answer this question takes.
  virtual bool answer(const std::string& text, std::string& error) = 0;
};

class AnswerReceiverScope {
 public:
  explicit AnswerReceiverScope(AnswerReceiver& receiver);
  ~AnswerReceiverScope();
  AnswerReceiverScope(const AnswerReceiverScope&) = delete;
  AnswerReceiverScope& operator=(const AnswerReceiverScope&) = delete;

 private:
  AnswerReceiver* m_receiver;
};

// The innermost waiting receiver of the kind, or null.
AnswerReceiver* innermostAnswerReceiver(AnswerReceiver::Kind kind);
