#pragma once
// The editor's command line: where prompts read the person's input and output is printed,
// and the command processor that runs what is typed.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ed/adscodes.h"
#include "win/windef.h"

struct PersonStep;

class Editor {
 public:
  static Editor& instance();

  // ---- Output ----------------------------------------------------------------------------
  void print(std::wstring_view text);
  // Where printed text goes (UTF-8). By default standard output.
  void setOutput(std::function<void(const std::string&)> sink);
  // The last lines of the command line, oldest first (the command-line window shows them).
  std::vector<std::wstring> recentLines(std::size_t count) const;
  // Ends the current output line, if any.
  void finishLine();
  // Told after each piece of printed text (the command-line window follows); returns a key for
  // removing it.
  int addOutputListener(std::function<void()> listener);
  void removeOutputListener(int key);

  // ---- Input -----------------------------------------------------------------------------
  enum class Read { Value, Enter, Cancel, End };
  // What a prompt takes besides typed text: a point prompt also takes a click in the drawing.
  enum class Takes { Text, Point, Command };
  // Prints the prompt and reads one input: up to a blank or the line end, or with
  // spacesAllowed up to the line end. Actions of the person are carried out while waiting.
  Read readInput(const std::wstring& prompt, bool spacesAllowed, std::wstring& value, Takes takes = Takes::Text);
  // Whether the innermost prompt that waits takes a point: the drawing view then answers a
  // click with the point under the pointer, typed as the person would type it.
  bool waitsForPoint() const { return m_waitingFor == Takes::Point; }
  // Whether the editor waits for the next command, with none running: the drawing view then
  // selects the cells the person clicks.
  bool waitsForCommand() const { return m_waitingFor == Takes::Command && m_commandDepth == 0; }
  // Text to be read as typed input before anything else the person types.
  void queueInput(const std::wstring& text);
  // Text the person typed in a window of the editor, read after what was typed before it.
  void typeAhead(const std::wstring& text) { m_pending += text; }

  // Carries out a window-system action of the person; returns false with a reason when it
  // cannot be done. Without a handler every action fails.
  using ActionHandler = std::function<bool(const std::string& action, std::string& error)>;
  void setActionHandler(ActionHandler handler) { m_actionHandler = std::move(handler); }
  // Runs whenever the editor is about to wait for the person (the window system dispatches what
  // its queue holds and paints, as the editor's message loop would).
  void setIdleHandler(std::function<void()> handler) { m_idleHandler = std::move(handler); }
  // Takes the person's next step while `waitingFor` waits. Actions and test calls are carried
  // out here; returns the text of a typed line, or false when the person has nothing more.
  bool nextTypedLine(const std::string& waitingFor, std::string& line);
  // Runs one action or call step (used by modal loops as well).
  bool performStep(const PersonStep& step);

  // ---- Commands --------------------------------------------------------------------------
  using Builtin = std::function<void()>;
  // The editor's own commands (not in the registered-commands stack).
  void addBuiltin(const std::wstring& name, Builtin handler);
  // Runs the command loop until the person has nothing more to type.
  void runCommandLoop();
  // Runs one command by the name typed; false (with the editor's message) when unknown. An
  // unknown command is a failure of the person's line, as commandFailed.
  bool runCommand(const std::wstring& typedName);
  // The running command cannot do what was asked: prints the reason, and the person's last line
  // is reported as not carried out (a script stops there, naming it).
  void commandFailed(std::wstring_view reason);
  int commandDepth() const { return m_commandDepth; }
  // Ends a step of undo; says so when it was too large to keep.
  // Runs a command's handler one level deeper; running out of memory in it is a failed command.
  void runHandler(const std::wstring& name, const std::function<void()>& handler);
  void endUndoStep();
  // Ends the command loop once the running command returns.
  void requestQuit() { m_quit = true; }
  bool quitRequested() const { return m_quit; }

 private:
  Editor() = default;
  bool fillPending(const std::string& waitingFor);
  void echo(const std::wstring& text);
  // Keeps text in the command line's lines without printing it.
  void record(std::wstring_view text);
  void tellListeners();
  void reportLineFailed(std::wstring_view reason);

  std::function<void(const std::string&)> m_output;
  std::map<int, std::function<void()>> m_outputListeners;
  int m_nextListener = 1;
  std::deque<std::wstring> m_lines{L""};
  bool m_atLineStart = true;
  bool m_skipNewline = false;
  std::size_t m_printCount = 0;  // pieces printed so far: an action that printed asks the prompt again
  std::size_t m_silentChars = 0;  // trailing pending input typed at a terminal, which echoed it
  std::wstring m_pending;
  std::string m_lineOrigin;  // where the last line the person typed came from ("demo.scr:12")
  ActionHandler m_actionHandler;
  std::function<void()> m_idleHandler;
  std::map<std::wstring, Builtin> m_builtins;  // upper-case names
  int m_commandDepth = 0;
  Takes m_waitingFor = Takes::Text;
  int m_readDepth = 0;  // prompts waiting, one inside another
  bool m_quit = false;
};
