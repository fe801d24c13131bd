#include "host/HostSession.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/Editor.h"
#include "os/RegistryHive.h"
#include "host/DrawingFiles.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/textconv.h"
#include "user/Person.h"

bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string* error)
{
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value.";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (arg == "--load") {
      std::string module;
      if (!value(module))
        return false;
      options.modules.push_back(module);
    } else if (arg == "--no-modules") {
      options.noModules = true;
    } else if (arg == "--registry") {
      if (!value(options.registryFile))
        return false;
    } else if (arg == "--script") {
      if (!value(options.scriptFile))
        return false;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (!arg.empty() && arg[0] == '-') {
      *error = "Unknown option " + arg + ".";
      return false;
    } else if (options.drawing.empty()) {
      options.drawing = arg;
    } else {
      *error = "Only one drawing can be given.";
      return false;
    }
  }
  return true;
}

std::string hostUsage()
{
  return "Usage: grivet-host [--load MODULE]... [--no-modules] [--registry FILE] [--script FILE] [DRAWING]\n"
         "Without --script the command line reads the terminal.\n"
         "Settings are kept in the --registry file, else in $CADHOST_REGISTRY, else in\n"
         "$XDG_CONFIG_HOME/grivet-host/registry.reg.\n";
}

HostSession::HostSession(HostOptions options) : m_options(std::move(options))
{
  registerFileCommands();
  registerModuleCommands();
  registerTableCommands();
  registerTableStyleCommand();
  registerTableInfoCommand();
  registerListCommand();
  registerInsertCommand();
}

HostSession::~HostSession() { shutDown(); }

void HostSession::setPerson(std::unique_ptr<Person> person) { setCurrentPerson(std::move(person)); }

std::string HostSession::defaultModulePath()
{
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return "Grivet.arx";
  return (self.parent_path() / "Grivet.arx").string();
}

std::string HostSession::defaultRegistryFile()
{
  auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
  };
  if (std::string file = variable("CADHOST_REGISTRY"); !file.empty())
    return file;
  std::filesystem::path config = variable("XDG_CONFIG_HOME");
  if (config.empty() || config.is_relative()) {
    std::string home = variable("HOME");
    if (home.empty())
      return {};
    config = std::filesystem::path(home) / ".config";
  }
  return (config / "grivet-host" / "registry.reg").string();
}

bool HostSession::start()
{
  Editor& editor = Editor::instance();
  // Settings first: modules read theirs while they initialise.
  RegistryHive::instance().attach(m_options.registryFile);
  std::vector<std::string> modules = m_options.modules;
  if (modules.empty() && !m_options.noModules)
    modules.push_back(defaultModulePath());
  for (const std::string& module : modules) {
    std::wstring error;
    if (!acrxDynamicLinker->loadModule(fromUtf8(module), &error)) {
      editor.print(L"\n" + error);
      m_startFailed = true;
    }
  }
  if (m_options.drawing.empty()) {
    newDrawing();
  } else if (!openDrawing(fromUtf8(m_options.drawing))) {
    m_startFailed = true;
    newDrawing();
  }
  return !m_startFailed;
}

void HostSession::run() { Editor::instance().runCommandLoop(); }

void HostSession::shutDown()
{
  if (m_shutDown)
    return;
  m_shutDown = true;
  AcApDocManager& docs = AcApDocManager::instance();
  while (!docs.documents().empty())
    docs.closeDocument(docs.documents().back().get());
  acrxDynamicLinker->unloadAll();
  RegistryHive::instance().flush();
  Editor::instance().finishLine();
}

int HostSession::exitStatus() const
{
  return m_startFailed || !currentPerson().failures().empty() ? 1 : 0;
}
