#pragma once
// The window classes the system provides to every program: buttons, statics, edits, list and combo
// boxes, tooltips, toolbars. Private to platform/win.

namespace win::controls {

// Registers them all; registering again does nothing.
void registerSystemClasses();

void registerTooltipClass();
void registerButtonClass();
void registerStaticClass();
void registerEditClass();
void registerListBoxClass();
void registerComboBoxClass();
void registerToolbarClass();
// How a person types into, picks in and ticks them (the automation layer's drivers), and finds
// toolbar buttons.
void registerControlDrivers();

}  // namespace win::controls
