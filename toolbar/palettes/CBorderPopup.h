#pragma once
// The Cells Border drop-down: the ten border styles, five to a row.

#include "toolbar/palettes/CPicturePopup.h"

class CBorderPopup : public CPicturePopup {
 public:
  CBorderPopup(int x, int y, CWnd* parent);
};
