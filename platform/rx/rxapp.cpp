#include "rx/rxapp.h"

#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/aced.h"
#include "res/resources.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/rxdict.h"

namespace {

// A service of the system registry, accepted only when it is of the expected class.
template <typename T>
T* findService(const ACHAR* registryName, const ACHAR* className)
{
  AcRxObject* object = acrxSysRegistry()->at(registryName);
  AcRxClass* cls = AcRxClass::cast(acrxClassDictionary()->at(className));
  if (object == nullptr || cls == nullptr || !object->isKindOf(cls))
    return nullptr;
  return T::cast(object);
}

AcRxDynamicLinker* dynamicLinker()
{
  return findService<AcRxDynamicLinker>(ACRX_DYNAMIC_LINKER, L"AcRxDynamicLinker");
}

AcEdCommandStack* commandStack()
{
  return findService<AcEdCommandStack>(ACRX_COMMAND_DOCK, L"AcEdCommandStack");
}

// The entry's own name, or the one its resource number gives in this module's string table.
std::wstring entryName(const ACHAR* name, Adesk::Int32 resourceId, HINSTANCE module)
{
  if (name != nullptr)
    return name;
  ACHAR buffer[132] = {};
  LoadStringW(module, static_cast<UINT>(resourceId), buffer, 132);
  return buffer;
}

}  // namespace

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
  m_hInstance = m_moduleInstance;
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
    AcEdCommandStack* stack = commandStack();
    if (stack == nullptr)
      continue;
    HINSTANCE resources = (entry.flags & ACRX_CMD_NORESOURCE) != 0 ? nullptr : m_hInstance;
    stack->addCommand(entry.groupName, entry.globalName, local.c_str(), entry.flags, entry.handler,
                      entry.uiContext, -1, resources, nullptr);
  }
}

void AcRxDbxApp::UnregisterCommands()
{
  for (const AcRxCommandEntry& entry : m_tables.commands) {
    if (entry.globalName == nullptr)
      continue;
    if (AcEdCommandStack* stack = commandStack())
      stack->removeCmd(entry.groupName, entry.globalName);
  }
}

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
    std::wstring name = entryName(entry.name, entry.nameId, m_hInstance);
    acedDefun(name.c_str(), code);
    if (entry.registerHandler)
      acedRegFunc(entry.handler, code);
    return true;
  });
  return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxDbxApp::OnUnloadDrawing(void*)
{
  ForEachFunction([&](const AcRxFunctionEntry& entry, short code) {
    acedUndef(entryName(entry.name, entry.nameId, m_hInstance).c_str(), code);
    return true;
  });
  return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxDbxApp::OnInvokeFunction(void*)
{
  int wanted = acedGetFunCode();
  ForEachFunction([&](const AcRxFunctionEntry& entry, short code) {
    if (code != wanted)
      return true;
    if (entry.handler != nullptr)
      entry.handler();
    return false;
  });
  return AcRx::kRetOK;
}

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
void AcRxDbxApp::RegisterServerParts() {}
