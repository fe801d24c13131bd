// A module that reports every message it gets on the command line, and one command.

#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/aced.h"
#include "rx/rxapp.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

HINSTANCE g_instance = nullptr;

void echoCommand() { acutPrintf(L"\necho: command ran"); }

const AcRxCommandEntry kCommands[] = {
    {L"ECHO_GROUP", L"_ECHOCMD", L"ECHOCMD", ACRX_CMD_TRANSPARENT, echoCommand, nullptr, -1},
    {},  // an empty slot is skipped
};
const AcRxFunctionEntry kFunctions[] = {{L"echofn", -1, nullptr, false}};
AcRxClassEntry g_classes[] = {{}};

class EchoApp : public AcRxArxApp {
 public:
  EchoApp() : AcRxArxApp(g_instance, {kCommands, kFunctions, g_classes}) { m_bUnlockable = true; }
};

// Prints when the library's static objects go. Being defined before g_app, it is destroyed after
// it, as destruction runs in reverse order.
struct Lifetime {
  ~Lifetime() { acutPrintf(L"\necho: static objects destroyed"); }
} g_lifetime;

EchoApp g_app;

}  // namespace

EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH)
    g_instance = instance;
  // Outside the condition, so every reason is reported, not just the attach.
  acutPrintf(L"\necho: entry %u", static_cast<unsigned>(reason));
  return TRUE;
}

EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  // These two messages concern documents, so the line also shows how many are open at that moment.
  if (msg == AcRx::kLoadDwgMsg || msg == AcRx::kUnloadDwgMsg)
    acutPrintf(L"\necho: message %d with %d documents", static_cast<int>(msg),
               acDocManager->OpenDocumentCount());
  else
    acutPrintf(L"\necho: message %d", static_cast<int>(msg));
  // The report comes before the dispatch, so it precedes anything the handling prints; the caller
  // gets the application's own return code.
  return g_app.DispatchAppMsg(msg, appId);
}

EXPORT unsigned long acrxGetApiVersion() { return kAcRxApiVersion; }
