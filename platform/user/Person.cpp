#include "user/Person.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

class IdlePerson : public Person {
 public:
  std::optional<PersonStep> next(const std::string&) override { return std::nullopt; }
};

std::unique_ptr<Person>& currentSlot()
{
  static std::unique_ptr<Person> person = std::make_unique<IdlePerson>();
  return person;
}

}  // namespace

PersonStep stepFromLine(const std::string& line, std::string origin)
{
  PersonStep step;
  step.origin = std::move(origin);
  if (!line.empty() && line[0] == ':') {
    step.kind = PersonStep::Kind::Action;
    std::size_t start = line.find_first_not_of(" \t", 1);
    step.text = start == std::string::npos ? std::string() : line.substr(start);
    while (!step.text.empty() && (step.text.back() == ' ' || step.text.back() == '\t'))
      step.text.pop_back();
  } else {
    step.text = line;
  }
  return step;
}

ScriptedPerson& ScriptedPerson::type(std::string line)
{
  PersonStep step;
  step.text = std::move(line);
  step.origin = "test input \"" + step.text + "\"";
  m_steps.push_back(std::move(step));
  return *this;
}

ScriptedPerson& ScriptedPerson::act(std::string action)
{
  PersonStep step;
  step.kind = PersonStep::Kind::Action;
  step.text = std::move(action);
  step.origin = "test action \"" + step.text + "\"";
  m_steps.push_back(std::move(step));
  return *this;
}

ScriptedPerson& ScriptedPerson::then(std::function<void()> call, std::string what)
{
  PersonStep step;
  step.kind = PersonStep::Kind::Call;
  step.call = std::move(call);
  step.origin = std::move(what);
  m_steps.push_back(std::move(step));
  return *this;
}

std::optional<PersonStep> ScriptedPerson::next(const std::string&)
{
  if (m_steps.empty())
    return std::nullopt;
  PersonStep step = std::move(m_steps.front());
  m_steps.pop_front();
  return step;
}

ScriptFilePerson::ScriptFilePerson(std::vector<std::string> lines, std::string name)
    : m_lines(std::move(lines)), m_name(std::move(name))
{
}

std::unique_ptr<ScriptFilePerson> ScriptFilePerson::open(const std::string& path, std::string* error)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr)
      *error = "Cannot read the script " + path + ".";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return fromText(text.str(), path);
}

std::unique_ptr<ScriptFilePerson> ScriptFilePerson::fromText(const std::string& text, std::string name)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return std::unique_ptr<ScriptFilePerson>(new ScriptFilePerson(std::move(lines), std::move(name)));
}

std::optional<PersonStep> ScriptFilePerson::next(const std::string&)
{
  while (m_next < m_lines.size()) {
    std::size_t index = m_next++;
    const std::string& line = m_lines[index];
    if (!line.empty() && line[0] == ';')
      continue;
    return stepFromLine(line, m_name + ":" + std::to_string(index + 1));
  }
  return std::nullopt;
}

std::optional<PersonStep> TerminalPerson::next(const std::string&)
{
  std::cout.flush();
  std::string line;
  if (!std::getline(std::cin, line))
    return std::nullopt;
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return stepFromLine(line, "terminal");
}

bool TerminalPerson::echoesInput() const { return isatty(STDIN_FILENO) == 0; }

bool TerminalPerson::stopsAtFailure() const { return isatty(STDIN_FILENO) == 0; }

bool TerminalPerson::answersQuestions() const { return isatty(STDIN_FILENO) != 0; }

Person& currentPerson() { return *currentSlot(); }

std::unique_ptr<Person> setCurrentPerson(std::unique_ptr<Person> person)
{
  std::unique_ptr<Person> previous = std::move(currentSlot());
  currentSlot() = person ? std::move(person) : std::make_unique<IdlePerson>();
  return previous;
}
