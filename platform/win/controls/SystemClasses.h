#pragma once
// The window classes the system provides to every program: buttons, statics, edits, list and combo
// boxes, tooltips. Private to platform/win.

namespace win::controls {

// Registers them all; registering again does nothing.
void registerSystemClasses();

void registerTooltipClass();

}  // namespace win::controls
