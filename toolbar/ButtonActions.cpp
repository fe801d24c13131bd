#include "toolbar/ButtonActions.h"

#include "base/ModuleResourceScope.h"
#include "resources/resource.h"
#include "toolbar/CGvToolbar.h"
#include "toolbar/CToolbarHandle.h"
#include "toolbar/palettes/CColorPopup.h"
#include "toolbar/palettes/ColorChoice.h"

namespace {

constexpr int kDefaultBoxChoice = -3;

bool isColorIndex(int index) { return index >= 0 && index <= 256; }

}  // namespace

// The button acts on release, so its popup has no strip to drag and no release to wait for.
bool ChooseBorderColor()
{
  ModuleResourceScope scope;
  CGvToolbar& toolbar = theToolbar();
  CRect button = toolbar.ButtonScreenRect(ID_BORDER_COLOR);
  CColorPopup popup(button.left, button.bottom, toolbar.lastBorderColorIndex, &theToolbarHandle(), kByBlockText,
                    kMoreColorsText, false);
  if (popup.DoModal() != IDOK)
    return true;
  const int choice = popup.GetChoice();
  // OK with nothing highlighted forgets the colour.
  if (choice == CPalettePopup::kNone)
    toolbar.lastBorderColorIndex = -1;
  else if (std::optional<int> index = ResolveColorChoice(choice))
    toolbar.lastBorderColorIndex = *index;
  toolbar.RedrawButton(ID_BORDER_COLOR);
  return true;
}

void PutChosenBorder(AcDbTable& table, const tagAcadTableRange& range, int style)
{
  CGvToolbar& toolbar = theToolbar();
  ApplyBorderStyle(&table, range.rowMin, range.rowMax, range.colMin, range.colMax, style,
                   BorderColorFromIndex(toolbar.lastBorderColorIndex), toolbar.lineWeightCombo.GetCurrentItemLineWeight());
}

bool ApplyChosenBorder(const std::wstring& step)
{
  CGvToolbar& toolbar = theToolbar();
  return ApplyBorderToSelection(step, toolbar.lastBorderStyle, toolbar.lastBorderColorIndex,
                                toolbar.lineWeightCombo.GetCurrentItemLineWeight());
}

// Nothing chosen yet: no lock, no message, no change. The "ByBlock" box is remembered as -3 and
// applies ByBlock again, as it did from the drop-down.
bool ApplyChosenTextColor(const std::wstring& step)
{
  int index = theToolbar().lastTextColorIndex;
  if (index == kDefaultBoxChoice)
    index = 0;
  return isColorIndex(index) && ApplyTextColor(step, index);
}

bool ApplyChosenFillColor(const std::wstring& step)
{
  int index = theToolbar().lastFillColorIndex;
  return (isColorIndex(index) || index == kNoFillColorIndex) && ApplyFillColor(step, index);
}

bool ApplyChosenAlignment(const std::wstring& step)
{
  int alignment = theToolbar().lastAlignment;
  return alignment >= 0 && ApplyAlignment(step, alignment + 1);
}
