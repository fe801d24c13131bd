#pragma once
// What the module does when the editor loads and unloads it.

#include "base/ModuleInstance.h"

// What the module entry does for each reason; kept apart from the export so tests can call it.
BOOL GrivetModuleEntry(HINSTANCE instance, DWORD reason);
