#pragma once
// For the UI framework above the window system inside the platform, which paints into device
// contexts and follows the mouse as the system's own windows do. Not part of the public headers.

#include "win/impl/Gdi.h"
#include "win/impl/SizeMove.h"
