#pragma once
// Resources of loaded modules: string tables, dialogs, bitmaps and the rest, found by number or
// by name in the current resource module, then the registered extension modules.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "res/ResourceFormats.h"
#include "rx/windef.h"

// Resource types, given by number.
inline LPCWSTR const RT_CURSOR = MAKEINTRESOURCEW(1);
inline LPCWSTR const RT_BITMAP = MAKEINTRESOURCEW(2);
inline LPCWSTR const RT_ICON = MAKEINTRESOURCEW(3);
inline LPCWSTR const RT_MENU = MAKEINTRESOURCEW(4);
inline LPCWSTR const RT_DIALOG = MAKEINTRESOURCEW(5);
inline LPCWSTR const RT_STRING = MAKEINTRESOURCEW(6);
inline LPCWSTR const RT_HTML = MAKEINTRESOURCEW(23);
inline LPCWSTR const RT_TOOLBAR = MAKEINTRESOURCEW(241);

// Adds a resource to a module's table: names are numbers (MAKEINTRESOURCE) or text, matched
// without regard to case.
void RegisterResourceData(HMODULE module, LPCWSTR type, LPCWSTR name, std::vector<BYTE> bytes);
// Forgets every resource of a module (when it is unloaded).
void ForgetResourceData(HMODULE module);
// The bytes of one resource of one module; empty when the module has no such resource.
std::vector<BYTE> FindResourceData(HMODULE module, LPCWSTR type, LPCWSTR name);
// The module whose resources are searched first: the one the running command asked for. The
// editor, which keeps that choice, installs where it comes from; without it there is none.
void SetCurrentResourceModuleSource(std::function<HINSTANCE()> source);
HINSTANCE CurrentResourceModule();
// The module whose resources hold `name`: the current resource module first, then the
// registered extension modules, then the host; null when none has it.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
// The host program's own resources (the framework's messages), searched last.
HINSTANCE HostResourceModule();

// Copies a string of the module's string table, cut to fit and always terminated; returns the
// length copied, 0 when there is none. A null module searches the usual order.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);
// The whole string, from the usual search order; empty when no module has it.
std::wstring AfxLoadString(UINT id);

// Templates, found in the usual search order when `module` is null.
std::optional<res::DialogTemplate> LoadDialogTemplate(HINSTANCE module, LPCWSTR name);
std::optional<res::MenuTemplate> LoadMenuTemplate(HINSTANCE module, LPCWSTR name);
std::optional<res::ToolbarTemplate> LoadToolbarTemplate(HINSTANCE module, LPCWSTR name);
// The bytes of a resource by type and name, in the usual search order when `module` is null.
std::vector<BYTE> LoadResourceBytes(HINSTANCE module, LPCWSTR type, LPCWSTR name);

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
