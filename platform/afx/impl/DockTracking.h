#pragma once
// Moving control bars with the pointer: from a docked bar's gripper or a floating frame's
// caption. Private to platform/afx.

#include "afx/CRect.h"

class CControlBar;
class CDockBar;
class CFrameWnd;

namespace afx::detail {

// Follows the pointer from a left press at `screenPress` until the button is released: a
// floating frame moves with it; released over a dock bar the bar may use, the bar docks there,
// elsewhere a docked bar floats at the place it was dragged to. Escape puts everything back.
// False when the left button is not down (nothing to follow).
bool trackBarDrag(CControlBar* bar, CPoint screenPress);
// The dock bar of `frame` whose docking zone holds the screen point and that `bar` may dock on.
CDockBar* dockBarAt(CFrameWnd* frame, const CControlBar* bar, CPoint screen);

}  // namespace afx::detail
