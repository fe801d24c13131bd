// The editor gives the layers below it what they need from it when the library loads, so that
// none of them asks the editor: the runtime gets a place for applications' commands and
// functions, the resources their current module, the window system the command line and the
// performer of the person's steps.

#include <string>

#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Editor.h"
#include "ed/aced.h"
#include "res/resources.h"
#include "rx/AcRxAppServices.h"
#include "rx/rxdict.h"
#include "win/Automation.h"
#include "win/ModalLoop.h"
#include "win/WindowSystem.h"

namespace {

// The command stack as the system registry holds it now: removed from there, commands have
// nowhere to go.
AcEdCommandStack* registeredCommandStack()
{
  return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
}

void installApplicationServices()
{
  acrxSysRegistry()->atPut(ACRX_COMMAND_DOCK, &AcEdCommandStack::instance());
  AcRxAppServices& app = acrxAppServices();
  app.addCommand = [](const AcRxCommandEntry& entry, const ACHAR* localName, HINSTANCE module) {
    AcEdCommandStack* stack = registeredCommandStack();
    if (stack == nullptr)
      return;
    HINSTANCE resources = (entry.flags & ACRX_CMD_NORESOURCE) != 0 ? nullptr : module;
    stack->addCommand(entry.groupName, entry.globalName, localName, entry.flags, entry.handler,
                      entry.uiContext, -1, resources, nullptr);
  };
  app.removeCommand = [](const ACHAR* groupName, const ACHAR* globalName) {
    if (AcEdCommandStack* stack = registeredCommandStack())
      stack->removeCmd(groupName, globalName);
  };
  app.defineFunction = [](const ACHAR* name, short code) { acedDefun(name, code); };
  app.undefineFunction = [](const ACHAR* name, short code) { acedUndef(name, code); };
  app.registerHandler = [](int (*handler)(), short code) { acedRegFunc(handler, code); };
  app.invokedFunctionCode = [] { return acedGetFunCode(); };
  app.loadString = [](HINSTANCE module, int id) {
    ACHAR buffer[132] = {};
    LoadStringW(module, static_cast<UINT>(id), buffer, 132);
    return std::wstring(buffer);
  };
}

void installWindowSystemServices()
{
  SetCurrentResourceModuleSource([] { return AcApDocManager::instance().currentResourceModule(); });
  WindowSystemServices& services = windowSystemServices();
  services.print = [](std::wstring_view text) { Editor::instance().print(text); };
  services.performStep = [](const PersonStep& step) { return Editor::instance().performStep(step); };
  services.started = [] {
    // ':' actions of the person go to the automation layer; while the command line waits the
    // window system dispatches what its queue holds, as the editor's message loop would, and
    // then runs its idle hook, as a modal loop does.
    Editor& editor = Editor::instance();
    editor.setActionHandler([](const std::string& action, std::string& error) {
      automation::Result result = automation::perform(action);
      if (!result)
        error = result.error;
      else if (result.said)
        Editor::instance().print(L"\n[text] " + *result.said);
      return result.ok;
    });
    editor.setIdleHandler([] {
      PumpWaitingMessages();
      if (const auto& idle = windowSystemServices().idle)
        idle();
    });
  };
}

[[maybe_unused]] const bool installed = [] {
  installApplicationServices();
  installWindowSystemServices();
  return true;
}();

}  // namespace
