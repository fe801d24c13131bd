/*
 * Serves two jobs with one palette: the caption, compared with two known titles, is the only
 * record of whether the buttons colour text or fill. SetUpButtons adopts the template's controls,
 * and the message map sends each press to a handler that turns it into an editor colour index for
 * Apply. PreviewOf makes the same translation for the button under the pointer, but returns a
 * change to show instead of applying it.
 */
#include "toolbar/palettes/CColorPicker.h"

#include "afx/MessageMap.h"
#include "resources/resource.h"
#include "toolbar/ButtonActions.h"
#include "toolbar/StepNames.h"
#include "toolbar/palettes/CSwatchButton.h"
#include "toolbar/palettes/ColorChoice.h"
#include "win/sysparams.h"

namespace {
constexpr int kByBlock = 0;
// Negative, yet distinct from the -1 that PreviewOf uses for "nothing to show".
constexpr int kNoFill = -3;
}  // namespace

CColorPicker::CColorPicker(CWnd* parent, const wchar_t* caption) : CPalettePicker(IDD_COLOR_PICKER, parent, caption) {}

const MessageMap* CColorPicker::GetMessageMap() const
{
  static const MessageMap map(CPalettePicker::GetMessageMap(), {
      onCommand(IDC_COLOR_DEFAULT, &CColorPicker::OnDefault),
      onCommand(IDC_COLOR_CUSTOM, &CColorPicker::OnMoreColors),
      onCommandRange(IDC_COLOR_FIRST_SWATCH, IDC_COLOR_LAST_SWATCH, &CColorPicker::OnSwatch),
  });
  return &map;
}

void CColorPicker::SetUpButtons()
{
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  AdoptButton<CSwatchButton>(IDC_COLOR_DEFAULT).SetDrawMode(CSwatchButton::kTextButton, face, FALSE);
  // The default button of the shading palette takes the fill away, as "None" does in the popup.
  if (Is(kShadeColor))
    GetDlgItem(IDC_COLOR_DEFAULT)->SetWindowText(L"None");
  AdoptButton<CSwatchButton>(IDC_COLOR_CUSTOM).SetDrawMode(CSwatchButton::kTextButton2, face, FALSE);
  for (std::size_t i = 0; i < kColorTable.size(); ++i) {
    // Swatch i must have the control id first + i: OnSwatch and PreviewOf subtract the first id to
    // get back to the table row.
    auto& swatch = AdoptButton<CSwatchButton>(IDC_COLOR_FIRST_SWATCH + static_cast<UINT>(i));
    swatch.SetDrawMode(CSwatchButton::kSwatch, kColorTable[i].color, FALSE);
    swatch.SetTooltipText(kColorTable[i].name);
  }
}

bool CColorPicker::Is(const wchar_t* caption) const { return EqualIgnoringCase(Caption().c_str(), caption); }

// Named after the button the palette was torn off, as the drop-down's choices are.
void CColorPicker::Apply(int colorIndex, bool noFill) const
{
  if (Is(kFontColor))
    ApplyTextColor(ButtonStepName(ID_FONT_COLOR), colorIndex);
  else if (Is(kShadeColor))
    ApplyFillColor(ButtonStepName(ID_SHADING_COLOR), noFill ? kNoFill : colorIndex);
}

// Each argument matters in one mode: text takes index 0, while shading ignores the index and takes
// kNoFill.
void CColorPicker::OnDefault() { Apply(kByBlock, true); }

void CColorPicker::OnMoreColors()
{
  if (std::optional<int> index = AskMoreColors())
    Apply(*index, false);
}

void CColorPicker::OnSwatch(UINT id)
{
  // The editor index is looked up by colour name; a negative result means no index, and the press
  // then does nothing.
  const int index = ColorIndexOfName(kColorTable[id - IDC_COLOR_FIRST_SWATCH].name);
  if (index >= 0)
    Apply(index, false);
}

std::optional<CCellPreview::Change> CColorPicker::PreviewOf(UINT id) const
{
  int index = -1;
  if (id == IDC_COLOR_DEFAULT)
    index = Is(kShadeColor) ? kNoFill : kByBlock;
  else if (id >= IDC_COLOR_FIRST_SWATCH && id <= IDC_COLOR_LAST_SWATCH)
    index = ColorIndexOfName(kColorTable[id - IDC_COLOR_FIRST_SWATCH].name);
  // Lets 0 to 256 and kNoFill through. The custom button matches neither branch above, so it still
  // holds -1 here.
  if ((index < 0 && index != kNoFill) || index > 256)
    return std::nullopt;  // More Colors... asks first
  if (Is(kFontColor))
    return [index](AcDbTable& table, const tagAcadTableRange& range) { PutTextColor(table, range, index); };
  if (Is(kShadeColor))
    return [index](AcDbTable& table, const tagAcadTableRange& range) { PutFillColor(table, range, index); };
  return std::nullopt;
}
