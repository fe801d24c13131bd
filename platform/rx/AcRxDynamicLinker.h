#pragma once
// The dynamic linker: loads application modules by path, delivers application messages to them
// and unloads them again.

#include <memory>
#include <string>
#include <vector>

#include "rx/rxdefs.h"
#include "rx/rxobject.h"
#include "rx/windef.h"

class AcRxDynamicLinker : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

  struct Module;  // one loaded module; its address is the module's instance handle and app id

  struct ModuleInfo {
    std::wstring path;
    std::wstring fileName;
    bool unlockable = false;
    bool mdiAware = false;
  };

  static AcRxDynamicLinker& instance();
  ~AcRxDynamicLinker() override;

  // Loads a module: attach, version check, then message 1. On failure *error says why.
  bool loadModule(const std::wstring& path, std::wstring* error = nullptr);
  // Unloads by file name (case-insensitive, with or without folder): message 2, detach, close.
  bool unloadModule(const std::wstring& nameOrPath, std::wstring* error = nullptr);
  // Unloads every module, newest first, whether or not it registered as unlockable.
  void unloadAll();

  // Called by applications during initialisation, passing the app id they were given.
  bool registerAppUnlocked(void* appId);
  bool registerAppMDIAware(void* appId);

  // Sends a message to every loaded module, oldest first.
  void sendMessageToAll(AcRx::AppMsgCode msg);
  // Sends a message to one module by its app id; kRetError when no such module.
  AcRx::AppRetCode sendMessage(void* appId, AcRx::AppMsgCode msg);

  std::vector<ModuleInfo> modules() const;
  bool isLoaded(const std::wstring& nameOrPath) const;
  // The path of the module with this instance handle, or empty.
  std::wstring modulePath(HINSTANCE instance) const;

 private:
  AcRxDynamicLinker() = default;
  Module* find(const std::wstring& nameOrPath) const;
  Module* find(void* appId) const;
  void release(Module& module);

  std::vector<std::unique_ptr<Module>> m_modules;
};

#define acrxDynamicLinker (&AcRxDynamicLinker::instance())
