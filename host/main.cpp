// grivet-host: a small drawing editor that loads application modules and runs their commands.

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "host/DisplayPerson.h"
#include "host/HostSession.h"
#include "user/Person.h"
#include "win/WindowSystem.h"

// Under the sanitizers' leak check: what the desktop's D-Bus library (opened by SDL for a display)
// keeps until the process ends is its own, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv)
{
  HostOptions options;
  std::string error;
  if (!parseHostOptions(argc, argv, options, &error)) {
    std::cerr << error << '\n' << hostUsage();
    return 2;
  }
  if (options.help) {
    std::cout << hostUsage();
    return 0;
  }

  if (options.registryFile.empty())
    options.registryFile = HostSession::defaultRegistryFile();
  if (options.registryFile.empty())
    std::cerr << "grivet-host: there is no home folder; settings will not be saved.\n";

  std::unique_ptr<Person> person;
  // A person at a terminal on a desktop gets the window; scripts and piped input never do.
  auto desktop = [] {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != 0) || (wayland != nullptr && *wayland != 0);
  };
  bool chosen = options.scriptFile.empty() && displayAvailable() && isatty(STDIN_FILENO) != 0 && desktop();
  if (options.display || chosen) {
    person = openDisplayPerson(options.screenWidth, options.screenHeight, true, &error);
    if (!person && options.display) {
      std::cerr << error << '\n';
      return 3;
    }
    if (!person)
      std::cerr << error << " The command line reads the terminal.\n";
  }
  // Nobody looks at the screen of a script or a terminal as it changes: windows are painted
  // when a snapshot shows them, not at every wait.
  if (!person)
    SetPaintWhenShownOnly(true);
  if (!person && !options.scriptFile.empty()) {
    person = ScriptFilePerson::open(options.scriptFile, &error);
    if (!person) {
      std::cerr << error << '\n';
      return 2;
    }
  }
  if (!person)
    person = std::make_unique<TerminalPerson>();

  HostSession session(options);
  session.setPerson(std::move(person));
  session.start();
  session.run();
  session.shutDown();
  for (const std::string& failure : currentPerson().failures())
    std::cerr << "grivet-host: " << failure << '\n';
  int status = session.exitStatus();
  // The desktop window closes with its person.
  setCurrentPerson(nullptr);
  return status;
}
