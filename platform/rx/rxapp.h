#pragma once
// Base classes of a loadable application: one object turns the editor's application messages
// into virtual calls, and walks the application's command, function and class tables.

#include <span>

#include "rx/adesk.h"
#include "rx/rxdefs.h"
#include "rx/windef.h"

class AcRxClass;
class AcEdUIContext;

using AcRxFunctionPtr = void (*)();

// One command of an application's command table. An entry without a global name is an empty slot.
struct AcRxCommandEntry {
  const ACHAR* groupName = nullptr;
  const ACHAR* globalName = nullptr;
  const ACHAR* localName = nullptr;  // null: loaded from the string table by localNameId
  Adesk::Int32 flags = 0;
  AcRxFunctionPtr handler = nullptr;
  AcEdUIContext* uiContext = nullptr;
  Adesk::Int32 localNameId = -1;
};

// One function callable from the editor's programming language. No name and no handler: empty slot.
struct AcRxFunctionEntry {
  const ACHAR* name = nullptr;  // null: loaded from the string table by nameId
  Adesk::Int32 nameId = -1;
  int (*handler)() = nullptr;
  bool registerHandler = false;  // also register the handler with acedRegFunc
};

// One custom object class. An entry without an initialiser is an empty slot.
struct AcRxClassEntry {
  AcRxClass* (*initialise)() = nullptr;
  AcRxClass* (*classOf)() = nullptr;
  bool registered = false;
};

struct AcRxAppTables {
  std::span<const AcRxCommandEntry> commands;
  std::span<const AcRxFunctionEntry> functions;
  std::span<AcRxClassEntry> classes;
};

class AcRxDbxApp {
 public:
  // moduleInstance refers to the module's own handle, filled in by its entry at attach.
  AcRxDbxApp(const HINSTANCE& moduleInstance, AcRxAppTables tables);
  virtual ~AcRxDbxApp() = default;
  AcRxDbxApp(const AcRxDbxApp&) = delete;
  AcRxDbxApp& operator=(const AcRxDbxApp&) = delete;

  // Message 0 goes to the null-message handler, 1..15 to their handlers, anything above 15
  // answers kRetOK without a call.
  AcRx::AppRetCode DispatchAppMsg(AcRx::AppMsgCode msg, void* appId);

  // The handlers, in the order of their slots.
  virtual AcRx::AppRetCode OnInitApp(void* appId);
  virtual AcRx::AppRetCode OnUnloadApp(void* appId);
  virtual AcRx::AppRetCode OnLoadDrawing(void* appId);
  virtual AcRx::AppRetCode OnUnloadDrawing(void* appId);
  virtual AcRx::AppRetCode OnInvokeFunction(void* appId);
  virtual AcRx::AppRetCode OnConfigure(void* appId);
  virtual AcRx::AppRetCode OnEnd(void* appId);
  virtual AcRx::AppRetCode OnQuit(void* appId);
  virtual AcRx::AppRetCode OnSave(void* appId);
  virtual AcRx::AppRetCode OnDependency(void* appId);
  virtual AcRx::AppRetCode OnNoDependency(void* appId);
  virtual AcRx::AppRetCode OnOleUnload(void* appId);
  virtual AcRx::AppRetCode OnPreQuit(void* appId);
  virtual AcRx::AppRetCode OnInitDialog(void* appId);
  virtual AcRx::AppRetCode OnEndDialog(void* appId);
  virtual AcRx::AppRetCode OnNullMsg(void* appId);
  virtual void RegisterServerParts();


 protected:
  HINSTANCE m_hInstance = nullptr;
  bool m_bUnlockable = false;
  bool m_bMDIAware = false;

  void RegisterCommands();
  void UnregisterCommands();
  void RegisterClasses();
  void UnregisterClasses();
  template <typename Visit>
  void ForEachFunction(Visit visit) const;

 private:
  const HINSTANCE& m_moduleInstance;
  AcRxAppTables m_tables;
};

// The editor-side application adds nothing to the database-side one here; kept as its own
// class so applications name the base they mean.
class AcRxArxApp : public AcRxDbxApp {
 public:
  using AcRxDbxApp::AcRxDbxApp;
};
