#include "toolbar/palettes/CBorderPicker.h"

#include "afx/MessageMap.h"
#include "resources/resource.h"
#include "toolbar/ButtonActions.h"
#include "toolbar/CGvToolbar.h"

CBorderPicker::CBorderPicker(CWnd* parent, const wchar_t* caption) : CPalettePicker(IDD_BORDER_PICKER, parent, caption) {}

const MessageMap* CBorderPicker::GetMessageMap() const
{
  static const MessageMap map(CPalettePicker::GetMessageMap(), {
      onCommandRange(IDC_BORDER_FIRST_STYLE, IDC_BORDER_LAST_STYLE, &CBorderPicker::OnStyle),
  });
  return &map;
}

void CBorderPicker::SetUpButtons() { SetUpPictureButtons(IDC_BORDER_FIRST_STYLE, kBorderStyleTable); }

// Not remembered as the last style: only a choice in the drop-down is. The step is named after
// the style, as the drop-down's and the cell menu's are.
void CBorderPicker::OnStyle(UINT id)
{
  CGvToolbar& toolbar = theToolbar();
  const int style = static_cast<int>(id - IDC_BORDER_FIRST_STYLE);
  ApplyBorderToSelection(kBorderStyleTable[static_cast<std::size_t>(style)].name, style, toolbar.lastBorderColorIndex,
                         toolbar.lineWeightCombo.GetCurrentItemLineWeight());
}

std::optional<CCellPreview::Change> CBorderPicker::PreviewOf(UINT id) const
{
  if (id < IDC_BORDER_FIRST_STYLE || id > IDC_BORDER_LAST_STYLE)
    return std::nullopt;
  const int style = static_cast<int>(id - IDC_BORDER_FIRST_STYLE);
  return [style](AcDbTable& table, const tagAcadTableRange& range) { PutChosenBorder(table, range, style); };
}
