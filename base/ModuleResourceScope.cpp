/*
 * Switches the document manager to a module's resources and back again, so leaving the scope early
 * restores them too.
 */
#include "base/ModuleResourceScope.h"

#include "base/ModuleInstance.h"
#include "ed/AcApDocManager.h"

ModuleResourceScope::ModuleResourceScope(HINSTANCE instance)
{
  if (instance == nullptr)
    instance = g_moduleInstance != nullptr ? g_moduleInstance : g_extensionModule.hResource;
  acDocManager->UseModuleResources(instance);
}

ModuleResourceScope::~ModuleResourceScope() { acDocManager->RestoreResources(); }
