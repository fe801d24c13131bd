#include "win/WindowSystem.h"

#include "ed/Editor.h"
#include "win/Automation.h"
#include "win/ModalLoop.h"
#include "win/Screen.h"
#include "win/impl/Gdi.h"
#include "win/impl/WindowState.h"

using namespace win::detail;

void StartWindowSystem(int screenWidth, int screenHeight)
{
  SetScreenSize(screenWidth, screenHeight);
  Editor& editor = Editor::instance();
  editor.setActionHandler([](const std::string& action, std::string& error) {
    automation::Result result = automation::perform(action);
    if (!result)
      error = result.error;
    else if (result.said)
      Editor::instance().print(L"\n[text] " + *result.said);
    return result.ok;
  });
  editor.setIdleHandler([] { PumpWaitingMessages(); });
}

void ResetWindowSystem()
{
  State& s = state();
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
