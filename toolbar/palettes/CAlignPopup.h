#pragma once
// The Alignment drop-down: the nine alignments, three to a row as they sit in a cell.

#include "toolbar/palettes/CPicturePopup.h"

class CAlignPopup : public CPicturePopup {
 public:
  CAlignPopup(int x, int y, CWnd* parent = nullptr);
};
