/*
 * Loads application modules as shared libraries and takes them through their life: attach, version
 * check, initialise message, later unload message, detach and close. Records stand in m_modules in
 * load order, and a record's address serves as both the module's HINSTANCE and its application id.
 * Calls carrying such an id are resolved by find, and a module that has a record leaves through
 * release.
 */
#include "rx/AcRxDynamicLinker.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "rx/rxdict.h"
#include "rx/textconv.h"

// Each record is held by unique_ptr, so its address, which is the module's handle, stays the same
// when the list grows. A new module is locked until registerAppUnlocked is called for it.
struct AcRxDynamicLinker::Module {
  std::wstring path;
  void* handle = nullptr;
  AcRxEntryPointFunction entryPoint = nullptr;
  DllEntryFunction dllMain = nullptr;
  bool unlockable = false;
  bool mdiAware = false;

  // This handle identifies the record, not the loaded image; dlsym and dlclose need the handle
  // field instead.
  HINSTANCE instance() { return reinterpret_cast<HINSTANCE>(this); }
  std::wstring fileName() const { return std::filesystem::path(path).filename().wstring(); }
};

ACRX_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

namespace {

void setError(std::wstring* error, std::wstring text)
{
  if (error != nullptr)
    *error = std::move(text);
}

}  // namespace

AcRxDynamicLinker& AcRxDynamicLinker::instance()
{
  // Never deleted, so module code that runs during program exit can still reach it.
  static AcRxDynamicLinker* linker = new AcRxDynamicLinker;
  return *linker;
}

// Defined here because destroying the records needs the complete Module type.
AcRxDynamicLinker::~AcRxDynamicLinker() = default;

bool AcRxDynamicLinker::loadModule(const std::wstring& path, std::wstring* error)
{
  std::error_code ec;
  std::filesystem::path fsPath = std::filesystem::absolute(std::filesystem::path(path), ec);
  // Normalising makes /a/b/../m.arx and /a/m.arx the same module. It works on the text alone, so
  // symbolic links are not followed.
  std::wstring fullPath = ec ? path : fsPath.lexically_normal().wstring();
  if (find(fullPath) != nullptr) {
    setError(error, L"The module " + fsPath.filename().wstring() + L" is already loaded.");
    return false;
  }
  if (!std::filesystem::is_regular_file(fsPath, ec)) {
    setError(error, L"Cannot find the module " + path + L".");
    return false;
  }

  // RTLD_NOW makes unresolved symbols fail here rather than at a later call. RTLD_LOCAL keeps the
  // module's symbols, whose names every module shares, out of the lookup for libraries loaded
  // later.
  void* handle = dlopen(toUtf8(fullPath).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    setError(error, L"Cannot load " + path + L": " + fromUtf8(why ? why : "unknown error"));
    return false;
  }
  auto entryPoint = reinterpret_cast<AcRxEntryPointFunction>(dlsym(handle, "acrxEntryPoint"));
  auto apiVersion = reinterpret_cast<AcRxApiVersionFunction>(dlsym(handle, "acrxGetApiVersion"));
  auto dllMain = reinterpret_cast<DllEntryFunction>(dlsym(handle, "DllMain"));
  if (entryPoint == nullptr || apiVersion == nullptr || dllMain == nullptr) {
    // No record exists yet and DllMain has not run, so closing the library is all the clean-up
    // needed.
    dlclose(handle);
    setError(error, path + L" is not an application module: it lacks acrxEntryPoint, "
                           L"acrxGetApiVersion or its module entry.");
    return false;
  }

  auto module = std::make_unique<Module>();
  module->path = fullPath;
  module->handle = handle;
  module->entryPoint = entryPoint;
  module->dllMain = dllMain;
  Module& m = *module;
  // Listed before DllMain runs, so the module can already use its handle, for example in
  // GetModuleFileNameW. The move transfers the pointer, not the object, so m stays valid.
  m_modules.push_back(std::move(module));

  m.dllMain(m.instance(), DLL_PROCESS_ATTACH, nullptr);
  unsigned long version = apiVersion();
  // Checked before the initialise message, so a module with another version sees only attach and
  // detach.
  if (version != kAcRxApiVersion) {
    wchar_t text[160];
    std::swprintf(text, 160, L" was built for interface version %lX; this editor needs %lX.",
                  version, kAcRxApiVersion);
    // The text is built first because release destroys m.
    setError(error, L"Cannot load " + m.fileName() + text);
    release(m);
    return false;
  }
  if (m.entryPoint(AcRx::kInitAppMsg, m.instance()) != AcRx::kRetOK) {
    setError(error, L"The module " + m.fileName() + L" refused to initialise.");
    // A module that refused still gets the unload message, giving it a chance to undo what it had
    // set up.
    m.entryPoint(AcRx::kUnloadAppMsg, m.instance());
    release(m);
    return false;
  }
  return true;
}

bool AcRxDynamicLinker::unloadModule(const std::wstring& nameOrPath, std::wstring* error)
{
  Module* module = find(nameOrPath);
  if (module == nullptr) {
    setError(error, nameOrPath + L" is not loaded.");
    return false;
  }
  if (!module->unlockable) {
    setError(error, L"The module " + module->fileName() + L" cannot be unloaded while the editor runs.");
    return false;
  }
  // Must come before release, while the module's code is still mapped.
  module->entryPoint(AcRx::kUnloadAppMsg, module->instance());
  release(*module);
  return true;
}

void AcRxDynamicLinker::unloadAll()
{
  while (!m_modules.empty()) {
    // Newest first: A, B, C are unloaded as C, B, A. Locked modules are included.
    Module& module = *m_modules.back();
    module.entryPoint(AcRx::kUnloadAppMsg, module.instance());
    release(module);
  }
}

void AcRxDynamicLinker::release(Module& module)
{
  module.dllMain(module.instance(), DLL_PROCESS_DETACH, nullptr);
  void* handle = module.handle;
  // Forget the record before closing: the module's static destructors may still ask about it.
  auto it = std::find_if(m_modules.begin(), m_modules.end(),
                         [&](const auto& m) { return m.get() == &module; });
  // Takes the record off the list but keeps it alive until this function returns, after dlclose.
  // The module must be on the list, and the caller's reference is dead afterwards.
  std::unique_ptr<Module> keep = std::move(*it);
  m_modules.erase(it);
  dlclose(handle);
}

bool AcRxDynamicLinker::registerAppUnlocked(void* appId)
{
  // The id is only compared with known records, never dereferenced, so an unknown pointer simply
  // gives false.
  Module* module = find(appId);
  if (module == nullptr)
    return false;
  module->unlockable = true;
  return true;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId)
{
  Module* module = find(appId);
  if (module == nullptr)
    return false;
  module->mdiAware = true;
  return true;
}

void AcRxDynamicLinker::sendMessageToAll(AcRx::AppMsgCode msg)
{
  // A handler may load or unload modules; walk a snapshot and skip what went away.
  std::vector<void*> ids;
  // Each id is looked up again when its turn comes: if A's handler unloads C, sending to C yields
  // kRetError. Modules loaded meanwhile do not get this message.
  for (const auto& m : m_modules)
    ids.push_back(m.get());
  for (void* id : ids)
    sendMessage(id, msg);
}

AcRx::AppRetCode AcRxDynamicLinker::sendMessage(void* appId, AcRx::AppMsgCode msg)
{
  Module* module = find(appId);
  if (module == nullptr)
    return AcRx::kRetError;
  return module->entryPoint(msg, module->instance());
}

std::vector<AcRxDynamicLinker::ModuleInfo> AcRxDynamicLinker::modules() const
{
  std::vector<ModuleInfo> result;
  for (const auto& m : m_modules)
    result.push_back({m->path, m->fileName(), m->unlockable, m->mdiAware});
  return result;
}

bool AcRxDynamicLinker::isLoaded(const std::wstring& nameOrPath) const
{
  return find(nameOrPath) != nullptr;
}

std::wstring AcRxDynamicLinker::modulePath(HINSTANCE instance) const
{
  Module* module = find(static_cast<void*>(instance));
  return module ? module->path : std::wstring();
}

AcRxDynamicLinker::Module* AcRxDynamicLinker::find(const std::wstring& nameOrPath) const
{
  std::wstring key = toLower(nameOrPath);
  // A slash selects comparison with the whole stored path, otherwise with the file name alone,
  // both ignoring case. When two modules share a file name, the one loaded first is found.
  bool byPath = key.find(L'/') != std::wstring::npos;
  for (const auto& m : m_modules) {
    std::wstring candidate = toLower(byPath ? m->path : m->fileName());
    if (candidate == key)
      return m.get();
  }
  return nullptr;
}

AcRxDynamicLinker::Module* AcRxDynamicLinker::find(void* appId) const
{
  for (const auto& m : m_modules)
    if (m.get() == appId)
      return m.get();
  return nullptr;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size)
{
  if (buffer == nullptr || size == 0)
    return 0;
  std::wstring path = AcRxDynamicLinker::instance().modulePath(module);
  if (path.empty())
    return 0;
  // size includes the terminator: a 20-character path with size 10 copies 9 characters and returns
  // 9. An unknown or null module has returned 0 above, leaving the buffer untouched.
  DWORD n = static_cast<DWORD>(std::min<std::size_t>(path.size(), size - 1));
  std::wmemcpy(buffer, path.c_str(), n);
  buffer[n] = L'\0';
  return n;
}
