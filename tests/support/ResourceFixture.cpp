/*
 * Registers test resources under a handle made from a static's address, makes them current after
 * the window setup, and undoes both before the window teardown.
 */
#include "support/ResourceFixture.h"

#include "ed/AcApDocManager.h"
#include "res/resources.h"

HINSTANCE ModuleResourcesTest::module()
{
  static char stand_in;
  return reinterpret_cast<HINSTANCE>(&stand_in);
}

void ModuleResourcesTest::SetUp()
{
  WindowTest::SetUp();
  m_register(module());
  AcApDocManager::instance().UseModuleResources(module());
}

void ModuleResourcesTest::TearDown()
{
  AcApDocManager::instance().RestoreResources();
  ForgetResourceData(module());
  WindowTest::TearDown();
}
