// grivet-host: a small drawing editor that loads application modules and runs their commands.

#include <unistd.h>

#include <iostream>

#include "host/HostSession.h"
#include "user/Person.h"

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
  if (!options.scriptFile.empty()) {
    person = ScriptFilePerson::open(options.scriptFile, &error);
    if (!person) {
      std::cerr << error << '\n';
      return 2;
    }
  } else {
    person = std::make_unique<TerminalPerson>();
  }

  HostSession session(options);
  session.setPerson(std::move(person));
  session.start();
  session.run();
  session.shutDown();
  for (const std::string& failure : currentPerson().failures())
    std::cerr << "grivet-host: " << failure << '\n';
  return session.exitStatus();
}
