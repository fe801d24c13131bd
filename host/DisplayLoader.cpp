// The desktop window lives in a module of its own, opened on the first use: SDL and the fifty
// libraries it brings (audio, Wayland, D-Bus...) cost every run tens of milliseconds to load, and
// only a run with a window needs them.

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "host/DisplayModule.h"
#include "host/DisplayPerson.h"
#include "user/Person.h"

bool displayAvailable()
{
#ifdef GRIVET_DISPLAY_MODULE
  return true;
#else
  return false;
#endif
}

std::unique_ptr<Person> openDisplayPerson(int screenWidth, int screenHeight, bool readTerminal, std::string* error)
{
  if (!displayAvailable()) {
    *error = "grivet-host was built without a display (SDL2 was not found when it was built).";
    return nullptr;
  }
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path module = ec ? std::filesystem::path(kDisplayModuleFile) : self.parent_path() / kDisplayModuleFile;
  // Once open, the module stays: SDL's own threads and atexit handlers outlive the window.
  static void* handle = nullptr;
  if (handle == nullptr)
    handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    *error = "grivet-host cannot load its display module " + module.string() + ": " + (why ? why : "unknown error") + ".";
    return nullptr;
  }
  auto open = reinterpret_cast<OpenDisplayPersonFunction>(::dlsym(handle, kDisplayModuleEntry));
  if (open == nullptr) {
    *error = "grivet-host's display module " + module.string() + " has no " + kDisplayModuleEntry + ".";
    return nullptr;
  }
  return std::unique_ptr<Person>(open(screenWidth, screenHeight, readTerminal, error));
}
