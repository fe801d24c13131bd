// The three functions the editor finds in the module.

#include "app/CAcadGrivetApp.h"
#include "app/ModuleState.h"

// C linkage keeps the names unmangled, so the editor can look them up; default visibility exports
// them even when the build hides other symbols.
#define GRIVET_EXPORT extern "C" __attribute__((visibility("default")))

GRIVET_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
  return GrivetModuleEntry(instance, reason);
}

// The application object's answer goes back to the editor unchanged.
GRIVET_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  return theGrivetApp().DispatchAppMsg(msg, appId);
}

GRIVET_EXPORT unsigned long acrxGetApiVersion() { return kAcRxApiVersion; }
