#include "res/resources.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<HMODULE>& extensionModules()
{
  static std::vector<HMODULE> modules;
  return modules;
}

}  // namespace

int LoadStringW(HINSTANCE, UINT, LPWSTR buffer, int size)
{
  if (buffer != nullptr && size > 0)
    buffer[0] = L'\0';
  return 0;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
  state.hModule = module;
  state.hResource = module;
  if (!state.bInitialized)
    extensionModules().push_back(module);
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
  std::erase(extensionModules(), state.hModule);
  state.bInitialized = FALSE;
}

int AfxExtensionModuleCount() { return static_cast<int>(extensionModules().size()); }

HMODULE AfxExtensionModuleAt(int index)
{
  auto& modules = extensionModules();
  return index >= 0 && index < static_cast<int>(modules.size()) ? modules[static_cast<std::size_t>(index)] : nullptr;
}
