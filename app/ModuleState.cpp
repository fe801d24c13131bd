/*
 * Sets up the module's handle, resources and UI framework at process attach and takes them down at
 * detach; other reasons do nothing and still return TRUE.
 */
#include "app/ModuleState.h"

#include "acui/acui.h"
#include "toolbar/ToolbarHooks.h"
#include "update/CHyperLink.h"

// Compiled from resources/Grivet.rc at build time.
void RegisterGrivetResources(HMODULE module);

BOOL GrivetModuleEntry(HINSTANCE instance, DWORD reason)
{
  if (reason == DLL_PROCESS_ATTACH) {
    g_moduleInstance = instance;
    RegisterGrivetResources(instance);
    AfxInitExtensionModule(g_extensionModule, instance);
    InitAcUiDLL();
  } else if (reason == DLL_PROCESS_DETACH) {
    DestroyToolbar();
    UnregisterHyperlinkClass();
    // Ends the extension module only if it was initialised; clearing the flag afterwards keeps a
    // repeated detach from ending it twice.
    if (g_extensionModule.bInitialized)
      AfxTermExtensionModule(g_extensionModule);
    g_extensionModule.bInitialized = FALSE;
    ForgetResourceData(g_moduleInstance);
  }
  return TRUE;
}
