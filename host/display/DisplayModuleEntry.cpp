// The one export of the display module: grivet-host opens the module only when a desktop window
// is wanted, so that a run without one never loads SDL and the libraries it pulls in.

#include "host/DisplayPerson.h"
#include "host/DisplayModule.h"
#include "user/Person.h"

extern "C" __attribute__((visibility("default"))) Person* grivetOpenDisplayPerson(int screenWidth, int screenHeight,
                                                                                 bool readTerminal, std::string* error)
{
  return openDisplayPerson(screenWidth, screenHeight, readTerminal, error).release();
}
