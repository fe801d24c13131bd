// APPLOAD and ARX: loading, unloading and listing application modules.

#include <cwctype>

#include "ed/AcEdCommandStack.h"
#include "ed/Editor.h"
#include "ed/aced.h"
#include "host/DrawingFiles.h"
#include "host/HostSession.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Puts the dynamic linker and the command stack at the person's disposal from the command line.
// APPLOAD and the Load option of ARX share loadModule, so they report alike. The linker supplies
// the reason for a failure as text, which goes unchanged to commandFailed.
Editor& editor() { return Editor::instance(); }

void loadModule(const std::wstring& path)
{
  std::wstring error;
  if (acrxDynamicLinker->loadModule(path, &error))
    editor().print(L"\n" + path + L" loaded.");
  else
    editor().commandFailed(error);
}

void commandAppLoad()
{
  std::wstring path;
  // A cancelled path prompt ends the command quietly.
  if (promptPath(L"\nEnter the path of the application to load: ", path))
    loadModule(path);
}

void listModules()
{
  for (const auto& module : acrxDynamicLinker->modules())
    editor().print(L"\n" + module.fileName + L"  " + module.path);
}

void listCommands()
{
  for (const AcEdCommand* command : AcEdCommandStack::instance().commands())
    editor().print(std::wstring(L"\n") + command->groupName() + L"  " + command->globalName() +
                   L"  " + command->localName());
}

void commandArx()
{
  // Sets the keywords for the next input only, so it must stay directly before the prompt.
  acedInitGet(0, L"? Load Unload Commands");
  ACHAR option[132] = {};
  int rc = acedGetString(0, L"\nEnter an option [?/Load/Unload/Commands]: ", option, 132);
  if (rc != RTNORM && rc != RTKWORD)
    return;
  wchar_t key = static_cast<wchar_t>(std::towupper(option[0]));
  // A recognised keyword is fetched separately with acedGetInput and replaces the letter taken
  // from the buffer. Both routes reduce to one upper-case letter: "unload" gives U.
  if (rc == RTKWORD) {
    ACHAR keyword[132] = {};
    acedGetInput(keyword, 132);
    key = static_cast<wchar_t>(std::towupper(keyword[0]));
  }
  std::wstring path;
  switch (key) {
  case L'?': listModules(); break;
  case L'C': listCommands(); break;
  case L'L':
    if (promptPath(L"\nRuntime extension file: ", path))
      loadModule(path);
    break;
  case L'U':
    if (promptPath(L"\nUnload Runtime extension file: ", path)) {
      std::wstring error;
      if (acrxDynamicLinker->unloadModule(path, &error))
        editor().print(L"\n" + path + L" unloaded.");
      else
        editor().commandFailed(error);
    }
    break;
  // An empty string arrives here too, as its first character is 0 and matches no case.
  default: editor().commandFailed(L"Invalid option keyword."); break;
  }
}

}  // namespace

void registerModuleCommands()
{
  editor().addBuiltin(L"APPLOAD", commandAppLoad);
  editor().addBuiltin(L"ARX", commandArx);
}
