#pragma once
// The window system's life in a session: started with a screen, tied to the editor's command line
// (':' actions go to the automation layer; waiting messages are dispatched while the command line
// waits), and reset when a session or a test ends.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "win/windef.h"

struct PersonStep;

// What the editor above gives the window system. The editor installs these when it loads; the
// window system never asks for the editor itself.
struct WindowSystemServices {
  // Prints on the command line (message boxes and failures of modal loops say what happened).
  std::function<void(std::wstring_view text)> print;
  // Carries out one action or call step of the person while a modal loop waits.
  std::function<bool(const PersonStep& step)> performStep;
  // Runs when a modal loop has dispatched what waits and is about to ask the person: whatever
  // shows the program's state takes in the last step, so the screen never waits for more input.
  std::function<void()> idle;
  // Told when a session starts the window system (the editor routes ':' actions to it then).
  std::function<void()> started;
};
WindowSystemServices& windowSystemServices();

// Sets the screen size and tells the editor, which makes the automation layer its action handler.
void StartWindowSystem(int screenWidth = 1024, int screenHeight = 768);
// Destroys every window and forgets queued messages and input, capture, focus and the pointer's
// buttons and keys.
void ResetWindowSystem();
// For a screen nobody looks at as it changes (a script, a terminal): the message queue hands out
// no WM_PAINT, and what waits to be painted is painted when something shows the screen (a
// snapshot, a picture of a window, a display). Off by default: windows paint as they wait.
void SetPaintWhenShownOnly(bool onlyWhenShown);
// A window as messages name it: its caption in quotes, or its class (and identifier).
std::string DescribeWindow(HWND hwnd);
