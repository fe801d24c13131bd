/*
 * Holds resource bytes in one table keyed by module, type and name, and serves strings and
 * templates from it. A load with a null module first lets AfxFindResourceHandle choose one, then
 * copies the bytes with FindResourceData and passes them to the decoders in res. The table, the
 * extension list and the source of the current module are function-local statics, so they exist
 * from their first use, even during static initialisation.
 */
#include "res/resources.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "rx/textconv.h"

namespace {

std::vector<HMODULE>& extensionModules()
{
  static std::vector<HMODULE> modules;
  return modules;
}

// A resource name or type as a key: numbers as "#n", text in upper case.
std::wstring key(LPCWSTR name)
{
  if (name == nullptr)
    return {};
  // Must precede toUpper: a numbered name is an integer in a pointer's place and cannot be read as
  // text. RT_STRING becomes "#6", and so does the text "#6", so both find the same entry.
  if (IS_INTRESOURCE(name))
    return L"#" + std::to_wstring(reinterpret_cast<std::uintptr_t>(name));
  return toUpper(name);
}

using ResourceKey = std::tuple<HMODULE, std::wstring, std::wstring>;

std::map<ResourceKey, std::vector<BYTE>>& resourceTable()
{
  static std::map<ResourceKey, std::vector<BYTE>> table;
  return table;
}

}  // namespace

void RegisterResourceData(HMODULE module, LPCWSTR type, LPCWSTR name, std::vector<BYTE> bytes)
{
  // Registering the same module, type and name again replaces the earlier bytes.
  resourceTable()[{module, key(type), key(name)}] = std::move(bytes);
}

void ForgetResourceData(HMODULE module)
{
  std::erase_if(resourceTable(), [module](const auto& entry) { return std::get<0>(entry.first) == module; });
}

std::vector<BYTE> FindResourceData(HMODULE module, LPCWSTR type, LPCWSTR name)
{
  auto& table = resourceTable();
  auto it = table.find({module, key(type), key(name)});
  // Returns a copy, which stays valid after ForgetResourceData.
  return it == table.end() ? std::vector<BYTE>{} : it->second;
}

HINSTANCE HostResourceModule()
{
  // Only the variable's address matters: it is a unique, non-null handle for the host.
  static char host;
  return reinterpret_cast<HINSTANCE>(&host);
}

namespace {

std::function<HINSTANCE()>& resourceModuleSource()
{
  static std::function<HINSTANCE()> source;
  return source;
}

}  // namespace

void SetCurrentResourceModuleSource(std::function<HINSTANCE()> source)
{
  resourceModuleSource() = std::move(source);
}

HINSTANCE CurrentResourceModule()
{
  const auto& source = resourceModuleSource();
  // Asks the source on each call, so a change of current module takes effect at once.
  return source ? source() : nullptr;
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type)
{
  // The current module may be null or appear again among the extensions; nulls are skipped below
  // and the first hit wins.
  std::vector<HMODULE> order{CurrentResourceModule()};
  for (int i = 0; i < AfxExtensionModuleCount(); ++i)
    order.push_back(AfxExtensionModuleAt(i));
  order.push_back(HostResourceModule());
  for (HMODULE module : order)
    if (module != nullptr && !FindResourceData(module, type, name).empty())
      return module;
  return nullptr;
}

std::vector<BYTE> LoadResourceBytes(HINSTANCE module, LPCWSTR type, LPCWSTR name)
{
  if (module == nullptr)
    module = AfxFindResourceHandle(name, type);
  return module == nullptr ? std::vector<BYTE>{} : FindResourceData(module, type, name);
}

std::wstring AfxLoadString(UINT id)
{
  return res::decodeString(LoadResourceBytes(nullptr, RT_STRING, MAKEINTRESOURCEW(id))).value_or(L"");
}

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size)
{
  if (buffer == nullptr || size <= 0)
    return 0;
  std::wstring text = res::decodeString(LoadResourceBytes(module, RT_STRING, MAKEINTRESOURCEW(id))).value_or(L"");
  // size includes the terminator: "Cancel" with size 5 copies "Canc", puts the null at index 4 and
  // returns 4.
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::copy_n(text.begin(), n, buffer);
  buffer[n] = L'\0';
  return static_cast<int>(n);
}

std::optional<res::DialogTemplate> LoadDialogTemplate(HINSTANCE module, LPCWSTR name)
{
  return res::decodeDialog(LoadResourceBytes(module, RT_DIALOG, name));
}

std::optional<res::MenuTemplate> LoadMenuTemplate(HINSTANCE module, LPCWSTR name)
{
  return res::decodeMenu(LoadResourceBytes(module, RT_MENU, name));
}

std::optional<res::ToolbarTemplate> LoadToolbarTemplate(HINSTANCE module, LPCWSTR name)
{
  return res::decodeToolbar(LoadResourceBytes(module, RT_TOOLBAR, name));
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
  state.hModule = module;
  state.hResource = module;
  // The flag keeps a repeated call from listing the module twice.
  if (!state.bInitialized)
    extensionModules().push_back(module);
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
  // Later modules move down one index. Registering again puts this one at the end of the search
  // order.
  std::erase(extensionModules(), state.hModule);
  state.bInitialized = FALSE;
}

int AfxExtensionModuleCount() { return static_cast<int>(extensionModules().size()); }

HMODULE AfxExtensionModuleAt(int index)
{
  auto& modules = extensionModules();
  return index >= 0 && index < static_cast<int>(modules.size()) ? modules[static_cast<std::size_t>(index)] : nullptr;
}
