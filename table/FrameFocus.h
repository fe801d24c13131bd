#pragma once
// Hands the keyboard focus back to the editor's main frame after a toolbar operation.

void GiveFocusToFrame();
