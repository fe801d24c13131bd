#pragma once
// What grivet-host finds in its display module, the desktop window built as a module of its own.

#include <string>

class Person;

// The module's file name, looked for beside the program.
inline constexpr const char* kDisplayModuleFile = "grivet-display.so";
// Its export: the desktop window's person, or null with *error set.
inline constexpr const char* kDisplayModuleEntry = "grivetOpenDisplayPerson";
using OpenDisplayPersonFunction = Person* (*)(int screenWidth, int screenHeight, bool readTerminal, std::string* error);
