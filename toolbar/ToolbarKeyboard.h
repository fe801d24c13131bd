#pragma once
// The toolbar worked by the keyboard alone. Alt+F10, wherever the focus is, gives the focus to
// the toolbar's first control, the line-weight combo. From there Right and Left go to the next and
// previous control (round the ends), Home and End to the first and last; Enter or Space presses a
// button; Down opens a button's drop-down or the combo's list; Escape gives the focus back to the
// editor. The toolbar control itself steps between its buttons; this joins the combo to them.

#include "win/winmsg.h"

class CGvToolbar;

// The editor's message filter: Alt+F10 goes to the toolbar when it is shown.
bool GoToToolbarFilter(MSG* msg);
// Gives the focus to the combo; false when the toolbar is not shown.
bool FocusToolbar(CGvToolbar& toolbar);
// A key for the toolbar or its combo; true when it was taken here.
bool ToolbarKey(CGvToolbar& toolbar, const MSG& msg);
