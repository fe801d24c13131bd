/*
 * Turns each application message into a virtual call and walks the module's class, command and
 * function tables to carry out the default work. The init message enters classes and then
 * commands; a drawing load defines the functions under numbers, and the invoke message uses such a
 * number to find the handler again. The editor is reached through one shared set of callbacks, and
 * a callback that is not set is skipped without an error. Init has to come first, because it fills
 * in the module handle that string-table names are loaded with.
 */
#include "rx/rxapp.h"

#include "rx/AcRxAppServices.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/rxdict.h"

namespace {

// A service of the system registry, accepted only when it is of the expected class.
template <typename T>
T* findService(const ACHAR* registryName, const ACHAR* className)
{
  AcRxObject* object = acrxSysRegistry()->at(registryName);
  // The class is looked up by name too, so a service whose class is not in the dictionary counts
  // as missing even when the object itself is there.
  AcRxClass* cls = AcRxClass::cast(acrxClassDictionary()->at(className));
  if (object == nullptr || cls == nullptr || !object->isKindOf(cls))
    return nullptr;
  return T::cast(object);
}

AcRxDynamicLinker* dynamicLinker()
{
  return findService<AcRxDynamicLinker>(ACRX_DYNAMIC_LINKER, L"AcRxDynamicLinker");
}

// The entry's own name, or the one its resource number gives in this module's string table.
std::wstring entryName(const ACHAR* name, Adesk::Int32 resourceId, HINSTANCE module)
{
  // Only null leads to the string table; an empty name is returned as it stands.
  if (name != nullptr)
    return name;
  const AcRxAppServices& services = acrxAppServices();
  return services.loadString ? services.loadString(module, resourceId) : std::wstring();
}

}  // namespace

// Built on the first call and handed out by reference, so a callback set later is seen by all
// later calls here.
AcRxAppServices& acrxAppServices()
{
  static AcRxAppServices services;
  return services;
}

// Keeps a reference to the handle and spans over the tables, not copies, so the handle variable
// and the table arrays must outlive this object.
AcRxDbxApp::AcRxDbxApp(const HINSTANCE& moduleInstance, AcRxAppTables tables)
    : m_moduleInstance(moduleInstance), m_tables(tables)
{
}

AcRx::AppRetCode AcRxDbxApp::DispatchAppMsg(AcRx::AppMsgCode msg, void* appId)
{
  switch (msg) {
  case AcRx::kNullMsg: return OnNullMsg(appId);
  case AcRx::kInitAppMsg: return OnInitApp(appId);
  case AcRx::kUnloadAppMsg: return OnUnloadApp(appId);
  case AcRx::kLoadDwgMsg: return OnLoadDrawing(appId);
  case AcRx::kUnloadDwgMsg: return OnUnloadDrawing(appId);
  case AcRx::kInvkSubrMsg: return OnInvokeFunction(appId);
  case AcRx::kCfgMsg: return OnConfigure(appId);
  case AcRx::kEndMsg: return OnEnd(appId);
  case AcRx::kQuitMsg: return OnQuit(appId);
  case AcRx::kSaveMsg: return OnSave(appId);
  case AcRx::kDependencyMsg: return OnDependency(appId);
  case AcRx::kNoDependencyMsg: return OnNoDependency(appId);
  case AcRx::kOleUnloadAppMsg: return OnOleUnload(appId);
  case AcRx::kPreQuitMsg: return OnPreQuit(appId);
  case AcRx::kInitDialogMsg: return OnInitDialog(appId);
  case AcRx::kEndDialogMsg: return OnEndDialog(appId);
  default: return AcRx::kRetOK;
  }
}

AcRx::AppRetCode AcRxDbxApp::OnInitApp(void* appId)
{
  // Copied now rather than in the constructor, which may run before the handle is filled in.
  m_hInstance = m_moduleInstance;
  // Both flags must be set before this point to have any effect. Without a linker in the registry
  // the registration is skipped and initialisation goes on.
  if (m_bUnlockable)
    if (AcRxDynamicLinker* linker = dynamicLinker())
      linker->registerAppUnlocked(appId);
  if (m_bMDIAware)
    if (AcRxDynamicLinker* linker = dynamicLinker())
      linker->registerAppMDIAware(appId);
  RegisterServerParts();
  RegisterClasses();
  RegisterCommands();
  return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxDbxApp::OnUnloadApp(void*)
{
  // Functions are not undefined here; OnUnloadDrawing does that.
  UnregisterClasses();
  UnregisterCommands();
  return AcRx::kRetOK;
}

void AcRxDbxApp::RegisterClasses()
{
  bool any = false;
  for (AcRxClassEntry& entry : m_tables.classes) {
    if (entry.initialise == nullptr)
      continue;
    entry.initialise();
    // Written into the module's own table, so that UnregisterClasses touches only classes that
    // were initialised.
    entry.registered = true;
    any = true;
  }
  if (any)
    acrxBuildClassHierarchy();
}

void AcRxDbxApp::UnregisterClasses()
{
  for (AcRxClassEntry& entry : m_tables.classes) {
    if (!entry.registered)
      continue;
    // Deleting a base class also takes out the classes derived from it, so a later entry may
    // already be gone; deleting it again does no harm.
    if (entry.classOf != nullptr)
      deleteAcRxClass(entry.classOf());
    entry.registered = false;
  }
}

void AcRxDbxApp::RegisterCommands()
{
  for (const AcRxCommandEntry& entry : m_tables.commands) {
    if (entry.globalName == nullptr)
      continue;
    std::wstring local = entryName(entry.localName, entry.localNameId, m_hInstance);
    // The local name lives only until the end of this pass, so a callback that keeps it must copy
    // the text.
    if (const auto& add = acrxAppServices().addCommand)
      add(entry, local.c_str(), m_hInstance);
  }
}

void AcRxDbxApp::UnregisterCommands()
{
  for (const AcRxCommandEntry& entry : m_tables.commands) {
    if (entry.globalName == nullptr)
      continue;
    if (const auto& remove = acrxAppServices().removeCommand)
      remove(entry.groupName, entry.globalName);
  }
}

// Empty slots use up no number: a table of A, an empty slot and B gives A 0 and B 1. Defining,
// undefining and invoking all count this way, so the table must not change in between.
template <typename Visit>
void AcRxDbxApp::ForEachFunction(Visit visit) const
{
  // Non-empty entries are numbered from 0; the visitor returns false to stop.
  short code = 0;
  for (const AcRxFunctionEntry& entry : m_tables.functions) {
    if (entry.name == nullptr && entry.handler == nullptr)
      continue;
    if (!visit(entry, code++))
      break;
  }
}

AcRx::AppRetCode AcRxDbxApp::OnLoadDrawing(void*)
{
  ForEachFunction([&](const AcRxFunctionEntry& entry, short code) {
    const AcRxAppServices& services = acrxAppServices();
    std::wstring name = entryName(entry.name, entry.nameId, m_hInstance);
    if (services.defineFunction)
      services.defineFunction(name.c_str(), code);
    if (entry.registerHandler && services.registerHandler)
      services.registerHandler(entry.handler, code);
    return true;
  });
  return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxDbxApp::OnUnloadDrawing(void*)
{
  ForEachFunction([&](const AcRxFunctionEntry& entry, short code) {
    // Name and number are worked out afresh and match those of OnLoadDrawing as long as the table
    // and the strings are the same.
    if (const auto& undefine = acrxAppServices().undefineFunction)
      undefine(entryName(entry.name, entry.nameId, m_hInstance).c_str(), code);
    return true;
  });
  return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxDbxApp::OnInvokeFunction(void*)
{
  const auto& invoked = acrxAppServices().invokedFunctionCode;
  // Numbers start at 0, so -1 matches no entry and nothing is called.
  int wanted = invoked ? invoked() : -1;
  ForEachFunction([&](const AcRxFunctionEntry& entry, short code) {
    if (code != wanted)
      return true;
    // An entry with a name but no handler still has a number; invoking it does nothing. The
    // handler's own result is dropped, and the message answers kRetOK either way.
    if (entry.handler != nullptr)
      entry.handler();
    return false;
  });
  return AcRx::kRetOK;
}

// The remaining messages need no work by default; an application overrides those it cares about.
AcRx::AppRetCode AcRxDbxApp::OnConfigure(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::OnEnd(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::OnQuit(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::OnSave(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::OnDependency(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::OnNoDependency(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::OnOleUnload(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::OnPreQuit(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::OnInitDialog(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::OnEndDialog(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::OnNullMsg(void*) { return AcRx::kRetOK; }
// Called by OnInitApp before classes and commands are registered.
void AcRxDbxApp::RegisterServerParts() {}
