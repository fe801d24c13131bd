#pragma once
// The person at the keyboard and mouse: the one source of everything the program waits for.
// Prompts, modal loops, message boxes and file or colour dialogs all ask the current person for
// the next step; nothing else reads the terminal or blocks.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct PersonStep {
  enum class Kind {
    Text,    // a line typed on the command line (a blank or the line end acts as Enter)
    Action,  // a window-system action, e.g. "click toolbar 100 arrow" (without the leading ':')
    Call,    // a test function that looks at the screen and acts
  };
  Kind kind = Kind::Text;
  std::string text;
  std::function<void()> call;
  std::string origin;  // where the step came from, for messages ("demo.scr:12")
};

class Person {
 public:
  virtual ~Person() = default;

  // The next thing the person does while the program waits for `waitingFor` (a prompt or the
  // caption of a waiting window). Nothing: the person has nothing more to do.
  virtual std::optional<PersonStep> next(const std::string& waitingFor) = 0;

  // The next step, unless an earlier step failed: a script stops at its first failing line.
  std::optional<PersonStep> take(const std::string& waitingFor)
  {
    if (!m_failures.empty() && stopsAtFailure())
      return std::nullopt;
    return next(waitingFor);
  }

  // Whether a failure ends what the person does: a script's later lines would act on what the
  // failed line did not make, while a person at a terminal reads the message and types on.
  virtual bool stopsAtFailure() const { return true; }

  // Whether the program should echo what it reads (a terminal echoes by itself).
  virtual bool echoesInput() const { return true; }

  // Whether the program may stop to ask what it was not told (save the changes?): a person at a
  // terminal or a window answers; a script goes on as it was written.
  virtual bool answersQuestions() const { return false; }
  // Whether the person sees the windows (a desktop window shows them): questions and file
  // dialogs are then windows, else lines of the command line.
  virtual bool seesWindows() const { return false; }

  // Something the person did could not be carried out, or the input ran out while something
  // waited. Recorded; the program's exit status reports it.
  void reportFailure(std::string message) { m_failures.push_back(std::move(message)); }
  const std::vector<std::string>& failures() const { return m_failures; }

 private:
  std::vector<std::string> m_failures;
};

// A person who follows a queue of steps given by a test.
class ScriptedPerson : public Person {
 public:
  ScriptedPerson& type(std::string line);
  ScriptedPerson& act(std::string action);
  ScriptedPerson& then(std::function<void()> call, std::string what = "test step");

  std::optional<PersonStep> next(const std::string& waitingFor) override;
  std::size_t remaining() const { return m_steps.size(); }

  // Plays a person at a terminal (who answers questions) or at a window (who also sees them).
  ScriptedPerson& present(bool atWindow)
  {
    m_present = true;
    m_atWindow = atWindow;
    return *this;
  }
  bool answersQuestions() const override { return m_present; }
  bool seesWindows() const override { return m_atWindow; }

 private:
  std::deque<PersonStep> m_steps;
  bool m_present = false;
  bool m_atWindow = false;
};

// A person who follows a script file in the editor's script convention: one input after another,
// ';' starts a comment line, ':' starts a window-system action.
class ScriptFilePerson : public Person {
 public:
  // Fails (returns null, with *error set) when the file cannot be read.
  static std::unique_ptr<ScriptFilePerson> open(const std::string& path, std::string* error);
  static std::unique_ptr<ScriptFilePerson> fromText(const std::string& text, std::string name);

  std::optional<PersonStep> next(const std::string& waitingFor) override;

 private:
  ScriptFilePerson(std::vector<std::string> lines, std::string name);
  std::vector<std::string> m_lines;
  std::string m_name;
  std::size_t m_next = 0;
};

// A person at a terminal: reads lines from standard input.
class TerminalPerson : public Person {
 public:
  std::optional<PersonStep> next(const std::string& waitingFor) override;
  // A terminal shows what was typed; input piped in is echoed like a script's.
  bool echoesInput() const override;
  // Input piped in stops at a failure like a script.
  bool stopsAtFailure() const override;
  // A person types at a terminal; input piped in is a script.
  bool answersQuestions() const override;
};

// A line as the person gave it: ':' starts a window-system action, anything else is typed.
PersonStep stepFromLine(const std::string& line, std::string origin);

// The current person. There is always one: by default a person who does nothing.
Person& currentPerson();
// Makes `person` current and returns the previous one.
std::unique_ptr<Person> setCurrentPerson(std::unique_ptr<Person> person);
