#pragma once
// The window system's life in a session: started with a screen, tied to the editor's command line
// (':' actions go to the automation layer; waiting messages are dispatched while the command line
// waits), and reset when a session or a test ends.

#include <cstddef>
#include <string>

#include "win/windef.h"

// Sets the screen size and installs the automation layer as the editor's action handler.
void StartWindowSystem(int screenWidth = 1024, int screenHeight = 768);
// Destroys every window and forgets queued messages and input, capture, focus and the pointer's
// buttons and keys.
void ResetWindowSystem();
// Device contexts not yet released or deleted (each operation must give back what it took).
std::size_t OpenDeviceContextCount();
// A window as messages name it: its caption in quotes, or its class (and identifier).
std::string DescribeWindow(HWND hwnd);
