#pragma once
// The sides of a frame that bars dock on, in the order they are made, chosen and laid out in.
// Private to platform/afx.

#include "afx/CControlBar.h"

namespace afx::detail {

struct DockSide {
  DWORD align;
  UINT id;
};
// The order sides are made, chosen and laid out in.
constexpr DockSide kSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
};

}  // namespace afx::detail
