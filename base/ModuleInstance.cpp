/*
 * Defines the two module globals, which stay empty until process attach.
 */
#include "base/ModuleInstance.h"

HINSTANCE g_moduleInstance = nullptr;
AFX_EXTENSION_MODULE g_extensionModule;
