#pragma once
// One run of the editor program: options, the person, loaded modules, open drawings, and the
// command loop.

#include <memory>
#include <string>
#include <vector>

class CDrawingView;
class CMainFrame;
class Person;

struct HostOptions {
  std::vector<std::string> modules;  // empty: the module built beside the program
  bool noModules = false;            // load nothing (tests of the editor alone)
  std::string registryFile;          // the settings file; empty: settings live in memory only
  std::string scriptFile;
  bool display = false;              // a desktop window (also chosen for a terminal with a desktop)
  std::string drawing;
  int screenWidth = 1024;
  int screenHeight = 768;
  bool help = false;
};

// Parses the command line; on a mistake returns false with *error set.
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string* error);
std::string hostUsage();

class HostSession {
 public:
  explicit HostSession(HostOptions options);
  ~HostSession();

  // Makes `person` the source of input (a script, a terminal, or a test's scripted person).
  void setPerson(std::unique_ptr<Person> person);
  // Loads modules, opens the drawing; false when a requested step failed.
  bool start();
  // Runs commands until the person has nothing more; then closes drawings and unloads modules.
  void run();
  // Closes every drawing and unloads every module (idempotent).
  void shutDown();
  // 0 when everything the person asked for was carried out.
  int exitStatus() const;

  static std::string defaultModulePath();
  // The settings file when --registry gives none: $CADHOST_REGISTRY, else
  // $XDG_CONFIG_HOME/grivet-host/registry.reg (~/.config when unset); empty without a home.
  static std::string defaultRegistryFile();

 private:
  HostOptions m_options;
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<CDrawingView> m_view;
  bool m_startFailed = false;
  bool m_shutDown = false;
};

// The editor's own commands.
void registerFileCommands();
void registerModuleCommands();
void registerWindowCommands();
void registerTableCommands();
void registerTableStyleCommand();
void registerTableInfoCommand();
void registerListCommand();
void registerInsertCommand();
void registerToolbarCommand();
void registerUndoCommands();
