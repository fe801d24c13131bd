/*
 * Reads the program's arguments and carries one editor session from start to end. The constructor
 * brings up the window system and registers the built-in commands; start then attaches the
 * settings, makes the frame and view, loads the modules and opens a drawing, in an order in which
 * later steps rely on earlier ones. run hands control to the editor's command loop, and shutDown,
 * also called by the destructor, takes everything down once. Failures to load or open do not stop
 * start but are kept in m_startFailed for exitStatus.
 */
#include "host/HostSession.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/Editor.h"
#include "os/RegistryHive.h"
#include "host/DrawingFiles.h"
#include "host/DrawingView.h"
#include "host/MainFrame.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/textconv.h"
#include "user/Person.h"
#include "win/ModalLoop.h"
#include "win/WindowSystem.h"

// Stops at the first problem with the reason in error, which must not be null; options then keeps
// what was read up to there.
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string* error)
{
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument whatever it looks like and moves i past it, so that the loop does
    // not read the value again as an option.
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
    } else if (arg == "--display") {
      options.display = true;
    } else if (arg == "--screen") {
      std::string size;
      if (!value(size))
        return false;
      int width = 0, height = 0;
      char separator = 0;
      std::istringstream in(size);
      // eof() holds only if the height ran to the end of the text: 1024x768 passes, while
      // 1024x768px stops at the p and is refused.
      if (!(in >> width >> separator >> height) || (separator != 'x' && separator != 'X') || !in.eof() ||
          width < 64 || height < 64 || width > 8192 || height > 8192) {
        *error = "--screen needs a size such as 1024x768, from 64x64 to 8192x8192.";
        return false;
      }
      options.screenWidth = width;
      options.screenHeight = height;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (!arg.empty() && arg[0] == '-') {
      *error = "Unknown option " + arg + ".";
      return false;
    } else if (options.drawing.empty()) {
      // Arguments that begin with a dash were caught above, so a drawing with such a name must be
      // given with a folder, as in ./-plan.
      options.drawing = arg;
    } else {
      *error = "Only one drawing can be given.";
      return false;
    }
  }
  // Tested after the loop, so the order of the two options does not matter.
  if (options.display && !options.scriptFile.empty()) {
    *error = "--display and --script cannot be used together: a script runs without a window.";
    return false;
  }
  return true;
}

std::string hostUsage()
{
  return "Usage: grivet-host [--load MODULE]... [--no-modules] [--registry FILE] [--script FILE]\n"
         "                   [--display] [--screen WIDTHxHEIGHT] [DRAWING]\n"
         "Without --script the command line reads the terminal.\n"
         "--display shows the editor in a desktop window to work with the mouse and keyboard; it is\n"
         "chosen by itself when a desktop is there ($DISPLAY or $WAYLAND_DISPLAY) and the\n"
         "terminal is a person's. The terminal's lines still reach the command line.\n"
         "Settings are kept in the --registry file, else in $CADHOST_REGISTRY, else in\n"
         "$XDG_CONFIG_HOME/grivet-host/registry.reg.\n";
}

HostSession::HostSession(HostOptions options) : m_options(std::move(options))
{
  StartWindowSystem(m_options.screenWidth, m_options.screenHeight);
  registerFileCommands();
  registerModuleCommands();
  registerWindowCommands();
  registerViewCommands();
  registerTableCommands();
  registerTableStyleCommand();
  registerTableInfoCommand();
  registerListCommand();
  registerInsertCommand();
  registerToolbarCommand();
  registerUndoCommands();
}

HostSession::~HostSession() { shutDown(); }

void HostSession::setPerson(std::unique_ptr<Person> person) { setCurrentPerson(std::move(person)); }

std::string HostSession::defaultModulePath()
{
  std::error_code ec;
  // The link names the running program itself, so the module is looked for beside it whatever the
  // current directory is.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return "Grivet.arx";
  return (self.parent_path() / "Grivet.arx").string();
}

std::string HostSession::defaultRegistryFile()
{
  // Unset and empty variables both come back empty, and the search goes on to the next place. With
  // only HOME set to /home/user the result is /home/user/.config/grivet-host/registry.reg.
  auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
  };
  if (std::string file = variable("CADHOST_REGISTRY"); !file.empty())
    return file;
  std::filesystem::path config = variable("XDG_CONFIG_HOME");
  // The XDG rules have a relative path ignored, so it counts as unset.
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
  // Applications create their tool windows in the frame while they initialise.
  m_frame = std::make_unique<CMainFrame>();
  // Without a frame the session goes on with no window and no view; this does not count as a
  // failed start.
  if (!m_frame->Create(m_options.screenWidth, m_options.screenHeight)) {
    m_frame.reset();
  } else {
    // The drawing view first, so that tool windows made later lie above it.
    m_view = std::make_unique<CDrawingView>();
    if (m_view->Create(m_frame.get()))
      m_frame->SetClientView(m_view.get());
    else
      m_view.reset();
  }
  // Whenever the person is asked for the next step, at a prompt or in a modal loop, what the last
  // step posted has been dispatched and then the view takes in what it changed: a press, a menu
  // choice or a command's end shows at once, not at the next move of the mouse.
  windowSystemServices().idle = [] {
    if (CDrawingView* view = CDrawingView::current())
      view->Refresh();
  };
  std::vector<std::string> modules = m_options.modules;
  // A module named with --load replaces the default one. --no-modules drops only the default, so
  // named modules are still loaded.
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
  } else if (std::wstring whyNot; !openDrawing(fromUtf8(m_options.drawing), whyNot)) {
    editor.print(L"\n" + whyNot);
    m_startFailed = true;
    // Gives the session a current drawing to work in even though the one asked for did not open.
    newDrawing();
  }
  return !m_startFailed;
}

void HostSession::run() { Editor::instance().runCommandLoop(); }

void HostSession::shutDown()
{
  if (m_shutDown)
    return;
  // Set before the work starts, so the destructor does nothing after an explicit call.
  m_shutDown = true;
  AcApDocManager& docs = AcApDocManager::instance();
  // The list is read anew each time round, because closing a document takes it out of the list.
  while (!docs.documents().empty())
    docs.closeDocument(docs.documents().back().get());
  // Windows go before the modules whose code handles their messages.
  if (m_frame)
    m_frame->DestroyWindow();
  windowSystemServices().idle = nullptr;
  ResetWindowSystem();
  // The objects go only after their windows: DestroyWindow still sends WM_DESTROY to the view,
  // which releases its graphics objects in answer.
  m_view.reset();
  m_frame.reset();
  acrxDynamicLinker->unloadAll();
  // Comes after the unloading, so that settings a module writes on its way out are stored too.
  RegistryHive::instance().flush();
  Editor::instance().finishLine();
}

int HostSession::exitStatus() const
{
  // Failures noted by the current person count as well as those of start, so a session that
  // started well can still end with 1.
  return m_startFailed || !currentPerson().failures().empty() ? 1 : 0;
}
