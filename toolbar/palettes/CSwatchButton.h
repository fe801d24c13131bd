#pragma once
// The flat button kit with a drawing mode of ours on top of its face: a colour swatch for the
// colour palette's forty buttons, or a bare outline for its two text buttons.

#include "afx/CButtonST.h"

class CSwatchButton : public CButtonST {
 public:
  enum DrawMode : int {
    kPlain = -1,      // the kit's face only
    kSwatch = 0,      // a swatch of the colour, outlined
    kTextButton = 1,  // the outline only, around the text
    kTextButton2 = 2,
  };

  // Sets the mode and the colour together; a mode above 3 is refused (BTNST_INVALIDINDEX).
  DWORD SetDrawMode(int mode, COLORREF color, BOOL repaint = TRUE);
  int GetDrawMode() const { return m_mode; }
  COLORREF GetSwatchColor() const { return m_color; }

 protected:
  DWORD OnDrawBackground(CDC* dc, CRect* rect) override;

 private:
  int m_mode = kPlain;
  COLORREF m_color = 0;
};
