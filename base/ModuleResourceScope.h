#pragma once
// Makes this module's resources current for as long as the scope lives.

#include "win/windef.h"

class ModuleResourceScope {
 public:
  // With no handle: the module's own, or its extension-module resources before attach finished.
  explicit ModuleResourceScope(HINSTANCE instance = nullptr);
  ~ModuleResourceScope();
  ModuleResourceScope(const ModuleResourceScope&) = delete;
  ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;
};
