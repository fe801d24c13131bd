/*
 * Holds the hooks and services as single shared objects and brackets a session: starting sets the
 * screen size before calling the started service, if installed, and resetting destroys the windows
 * before clearing the state they leave.
 */
#include "win/WindowSystem.h"

#include "win/Automation.h"
#include "win/FrameworkHooks.h"
#include "win/ModalLoop.h"
#include "win/Screen.h"
#include "win/WindowSystemTestApi.h"
#include "win/impl/Gdi.h"
#include "win/impl/WindowState.h"

using namespace win::detail;

WindowFrameworkHooks& windowFrameworkHooks()
{
  static WindowFrameworkHooks hooks;
  return hooks;
}

WindowSystemServices& windowSystemServices()
{
  static WindowSystemServices services;
  return services;
}

void StartWindowSystem(int screenWidth, int screenHeight)
{
  SetScreenSize(screenWidth, screenHeight);
  if (const auto& started = windowSystemServices().started)
    started();
}

void ResetWindowSystem()
{
  State& s = state();
  // The front window is read afresh each time because destroying one may remove others; the guard
  // ends the loop if handlers keep creating more.
  for (int guard = 0; guard < 1000 && !s.topLevel.empty(); ++guard)
    DestroyWindow(s.topLevel.front());
  s.posted.clear();
  s.input.clear();
  s.routed.clear();
  s.capture = nullptr;
  s.focus = nullptr;
  s.active = nullptr;
  s.lastPointerWindow = nullptr;
  s.hoverWatcher = s.hoverOver = nullptr;
  for (bool& b : s.buttons)
    b = false;
  for (bool& k : s.keys)
    k = false;
  s.charKey = 0;
  s.charTyped = 0;
}

std::size_t OpenDeviceContextCount() { return openDeviceContexts(); }

std::string DescribeWindow(HWND hwnd) { return describe(hwnd); }
