#pragma once
// The module's own handle and its registration as an extension module of the UI framework.

#include "res/resources.h"
#include "win/windef.h"

// Set by the module entry at process attach.
extern HINSTANCE g_moduleInstance;
extern AFX_EXTENSION_MODULE g_extensionModule;
