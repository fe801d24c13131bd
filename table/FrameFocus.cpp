#include "table/FrameFocus.h"

// The frame window arrives with the window system; until then there is nothing to focus.
void GiveFocusToFrame() {}
