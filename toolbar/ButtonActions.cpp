#include "toolbar/ButtonActions.h"

#include "toolbar/CGvToolbar.h"

namespace {

bool isColorIndex(int index) { return index >= 0 && index <= 256; }

}  // namespace

// The colour palette it opens comes with the palettes.
bool ChooseBorderColor() { return true; }

bool ApplyChosenBorder()
{
  CGvToolbar& toolbar = theToolbar();
  return ApplyBorderToSelection(toolbar.lastBorderStyle, toolbar.lastBorderColorIndex,
                                toolbar.lineWeightCombo.GetCurrentItemLineWeight());
}

// Nothing chosen yet: no lock, no message, no change.
bool ApplyChosenTextColor()
{
  int index = theToolbar().lastTextColorIndex;
  return isColorIndex(index) && ApplyTextColor(index);
}

bool ApplyChosenFillColor()
{
  int index = theToolbar().lastFillColorIndex;
  return (isColorIndex(index) || index == -3) && ApplyFillColor(index);
}

bool ApplyChosenAlignment()
{
  int alignment = theToolbar().lastAlignment;
  return alignment >= 0 && ApplyAlignment(alignment + 1);
}
