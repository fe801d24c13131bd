// A module built for an older interface: the loader must refuse it.

#include "ed/aced.h"
#include "rx/rxdefs.h"
#include "win/windef.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT BOOL DllMain(HINSTANCE, DWORD reason, LPVOID)
{
  acutPrintf(L"\nold: entry %u", static_cast<unsigned>(reason));
  return TRUE;
}

EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void*)
{
  acutPrintf(L"\nold: message %d", static_cast<int>(msg));
  return AcRx::kRetOK;
}

EXPORT unsigned long acrxGetApiVersion() { return 0x100000; }
