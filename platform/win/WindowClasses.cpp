// Window classes registered by name, and the values a window reads from its class.

#include <cstring>

#include "rx/textconv.h"
#include "win/controls/SystemClasses.h"
#include "win/impl/WindowState.h"
#include "win/winuser.h"

using namespace win::detail;

namespace {

// The system's control classes exist before anyone registers or asks for a class.
void ensureSystemClasses()
{
  // Set before the call, not after: registerClass itself calls this function, so registering the
  // system classes would otherwise recurse without end.
  static bool registering = false;
  if (!registering) {
    registering = true;
    win::controls::registerSystemClasses();
  }
}

// Looks a class up by name, ignoring case, or by atom. A null name or an unknown class gives an
// empty pointer.
std::shared_ptr<WindowClass> findClass(LPCWSTR name)
{
  ensureSystemClasses();
  State& s = state();
  if (name == nullptr)
    return nullptr;
  // An atom travels in the pointer's low 16 bits. This must be settled before toUpper, which would
  // read the value as the address of a string.
  if (IS_INTRESOURCE(name)) {
    auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
    // The map is keyed by name, so an atom has to be searched for.
    for (auto& [key, c] : s.classes)
      if (c->atom == atom)
        return c;
    return nullptr;
  }
  auto it = s.classes.find(toUpper(name));
  return it == s.classes.end() ? nullptr : it->second;
}

// Returns the new atom, or 0 when the class is refused: no name, an atom in place of a name, an
// empty name, no window procedure, or a name already taken.
ATOM registerClass(const WNDCLASSEXW& wc)
{
  if (wc.lpszClassName == nullptr || IS_INTRESOURCE(wc.lpszClassName) || wc.lpfnWndProc == nullptr)
    return 0;
  ensureSystemClasses();
  State& s = state();
  // The key is upper case while c->name keeps the spelling given, so "Edit" and "EDIT" collide
  // here but GetClassNameW still reports the registered form.
  std::wstring key = toUpper(wc.lpszClassName);
  if (key.empty() || s.classes.count(key) != 0)
    return 0;
  auto c = std::make_shared<WindowClass>();
  c->name = wc.lpszClassName;
  c->atom = s.nextAtom++;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->classExtra = wc.cbClsExtra;
  c->windowExtra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  // A menu given by number is not kept; menuName then stays empty and is reported as null.
  if (wc.lpszMenuName != nullptr && !IS_INTRESOURCE(wc.lpszMenuName))
    c->menuName = wc.lpszMenuName;
  s.classes[key] = c;
  return c->atom;
}

}  // namespace

namespace win::detail {
std::shared_ptr<WindowClass> classByName(LPCWSTR name) { return findClass(name); }
}  // namespace win::detail

ATOM RegisterClassW(const WNDCLASSW* wc)
{
  if (wc == nullptr)
    return 0;
  WNDCLASSEXW ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return registerClass(ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
  std::shared_ptr<WindowClass> c = findClass(className);
  if (!c)
    return FALSE;
  // A class stays while windows of it exist.
  for (auto& [handle, w] : state().windows)
    if (w->windowClass == c)
      return FALSE;
  // The key is built from the class's own name because className may be an atom.
  state().classes.erase(toUpper(c->name));
  return TRUE;
}

// The menu and class names handed out point into the stored class, so they hold good only as long
// as that class does. Success is reported as the class's atom rather than plain TRUE.
BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc)
{
  std::shared_ptr<WindowClass> c = findClass(className);
  if (!c || wc == nullptr)
    return FALSE;
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->classExtra;
  wc->cbWndExtra = c->windowExtra;
  wc->hInstance = c->instance;
  wc->hIcon = c->icon;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  wc->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  wc->lpszClassName = c->name.c_str();
  return c->atom;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc)
{
  WNDCLASSEXW ex;
  // wc is tested first, so a null target fails before any lookup.
  if (wc == nullptr || !GetClassInfoExW(instance, className, &ex))
    return FALSE;
  wc->style = ex.style;
  wc->lpfnWndProc = ex.lpfnWndProc;
  wc->cbClsExtra = ex.cbClsExtra;
  wc->cbWndExtra = ex.cbWndExtra;
  wc->hInstance = ex.hInstance;
  wc->hIcon = ex.hIcon;
  wc->hCursor = ex.hCursor;
  wc->hbrBackground = ex.hbrBackground;
  wc->lpszMenuName = ex.lpszMenuName;
  wc->lpszClassName = ex.lpszClassName;
  return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size)
{
  Window* w = find(hwnd);
  if (w == nullptr || buffer == nullptr || size <= 0)
    return 0;
  const std::wstring& name = w->windowClass->name;
  // Room is kept for the terminator, and a long name is cut: "Button" in a buffer of 5 becomes
  // "Butt" and the call returns 4.
  int n = std::min<int>(static_cast<int>(name.size()), size - 1);
  std::wmemcpy(buffer, name.c_str(), static_cast<std::size_t>(n));
  buffer[n] = L'\0';
  return n;
}
