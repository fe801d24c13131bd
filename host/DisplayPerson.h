#pragma once
// A person at a desktop window: the editor's screen is shown in a real window as the window
// system draws it, and the mouse and keyboard of that window reach the window system the way a
// script's actions do, so a hand and a script take the same paths.

#include <memory>
#include <string>

class Person;

// Whether this program was built with a display.
bool displayAvailable();

// Opens a desktop window of the screen's size. `readTerminal`: lines typed at the terminal still
// reach the command line beside the window. Null with *error set when no display can be opened.
std::unique_ptr<Person> openDisplayPerson(int screenWidth, int screenHeight, bool readTerminal, std::string* error);
