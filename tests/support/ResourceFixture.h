#pragma once
// A window test with a module of compiled test resources made current, as a plug-in's are while
// it shows its dialogs; afterwards the module's resources are forgotten.

#include "support/WindowFixture.h"
#include "win/windef.h"

class ModuleResourcesTest : public WindowTest {
 protected:
  using Register = void (*)(HMODULE);
  explicit ModuleResourcesTest(Register registerResources) : m_register(registerResources) {}
  void SetUp() override;
  void TearDown() override;
  // The stand-in module the resources belong to.
  static HINSTANCE module();

 private:
  Register m_register;
};
