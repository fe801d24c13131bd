#pragma once
// What an application's tables need from the editor above the runtime: a place for its commands,
// its functions for the programming language, and its string table. The editor installs them
// when the library loads; until then (or without an editor) registration does nothing.

#include <functional>
#include <string>

#include "rx/adesk.h"
#include "rx/windef.h"

struct AcRxCommandEntry;

struct AcRxAppServices {
  // `localName` is the entry's own or the one its string table gives; `module` is the
  // application's.
  std::function<void(const AcRxCommandEntry& entry, const ACHAR* localName, HINSTANCE module)>
      addCommand;
  std::function<void(const ACHAR* groupName, const ACHAR* globalName)> removeCommand;
  std::function<void(const ACHAR* name, short code)> defineFunction;
  std::function<void(const ACHAR* name, short code)> undefineFunction;
  std::function<void(int (*handler)(), short code)> registerHandler;
  // The code of the function the language is calling now.
  std::function<int()> invokedFunctionCode;
  // A string of the module's string table; empty when it has none.
  std::function<std::wstring(HINSTANCE module, int id)> loadString;
};

AcRxAppServices& acrxAppServices();
