// Built without SDL2: there is no desktop window to open.

#include "host/DisplayPerson.h"

#include "user/Person.h"

bool displayAvailable() { return false; }

std::unique_ptr<Person> openDisplayPerson(int, int, bool, std::string* error)
{
  *error = "grivet-host was built without a display (SDL2 was not found when it was built).";
  return nullptr;
}
