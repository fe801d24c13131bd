#pragma once
// The person's hands on the mouse and the keyboard. Each call queues input as the hardware
// would; it reaches windows (through capture, hit testing, activation and focus) when messages
// are taken from the queue: by a modal loop, or by PumpWaitingMessages().

#include <string>

#include "win/windef.h"

enum class MouseButton { Left, Right, Middle };

namespace input {

void moveTo(POINT screen);
// A live source that counts clicks itself says when a press is the second of a double click.
void press(MouseButton button, POINT screen, bool secondOfDoubleClick = false);
void release(MouseButton button, POINT screen);
// Press, release, press again (a double click where the window's class asks for them), release.
void doubleClick(MouseButton button, POINT screen);
// One wheel message of notches × 120; positive turns away from the person.
void turnWheel(int notches, POINT screen);
void keyDown(UINT virtualKey, wchar_t typed = 0);
void keyUp(UINT virtualKey);
// A key by name, with modifiers: "Enter", "Escape", "Down", "F4", "A", "Shift+Tab", "Ctrl+A".
// False with *error set for a name that is no key.
bool pressKey(const std::string& name, std::string* error = nullptr);
// Types each character as a key press (with Shift where the character needs it).
void typeText(const std::wstring& text);
// Where the pointer will be once the queued input has been taken.
POINT pointerPosition();

}  // namespace input
