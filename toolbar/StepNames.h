#pragma once
// The names of the steps of undo that a person's choices on the toolbar make: what the person
// read on the button or menu item chosen.

#include <string>

#include "win/windef.h"

// A button's tip or a menu item's text as a step's name: without the mnemonic marks, anything
// from a tab on, and the dots of an item that asks for more ("Insert block..." is "Insert block").
std::wstring StepName(const std::wstring& text);

// A press of the toolbar button: its tooltip, which for Cells Border and Alignment is the last
// choice.
std::wstring ButtonStepName(UINT id);
