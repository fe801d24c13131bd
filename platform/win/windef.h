#pragma once
// The desktop system's basic types live with the runtime, below every folder that speaks them;
// this name stays for the code that has always included it from here.

#include "rx/windef.h"
