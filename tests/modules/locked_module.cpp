// An application that does not say it may be unloaded while the editor runs.

#include "rx/rxapp.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
HINSTANCE g_instance = nullptr;
AcRxArxApp g_app(g_instance, {});
}  // namespace

EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH)
    g_instance = instance;
  return TRUE;
}

EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  return g_app.DispatchAppMsg(msg, appId);
}

EXPORT unsigned long acrxGetApiVersion() { return kAcRxApiVersion; }
