#pragma once
// The toolbar layer's button finder as the automation layer reads it. Private to platform/win.

#include "win/AutomationTargets.h"

namespace win::detail {

// The finder installed with setToolbarButtonFinder (empty when none is).
const ToolbarButtonFinder& currentToolbarButtonFinder();

}  // namespace win::detail
