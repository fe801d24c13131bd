#pragma once
// Resources of loaded modules: string tables, dialogs, bitmaps and the rest, found by number or
// by name in the current resource module, then the registered extension modules.

#include "win/windef.h"

// Copies a string of the module's string table; returns its length, 0 when there is none.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);

// An extension module of the UI framework: registered at attach, its resources join the search.
struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);
// The registered extension modules, oldest first (for the resource search).
int AfxExtensionModuleCount();
HMODULE AfxExtensionModuleAt(int index);
