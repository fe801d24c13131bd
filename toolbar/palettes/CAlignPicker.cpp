#include "toolbar/palettes/CAlignPicker.h"

#include "afx/MessageMap.h"
#include "resources/resource.h"
#include "toolbar/ButtonActions.h"

CAlignPicker::CAlignPicker(CWnd* parent, const wchar_t* caption) : CPalettePicker(IDD_ALIGN_PICKER, parent, caption) {}

const MessageMap* CAlignPicker::GetMessageMap() const
{
  static const MessageMap map(CPalettePicker::GetMessageMap(), {
      onCommandRange(IDC_ALIGN_FIRST, IDC_ALIGN_LAST, &CAlignPicker::OnAlignment),
  });
  return &map;
}

void CAlignPicker::SetUpButtons() { SetUpPictureButtons(IDC_ALIGN_FIRST, kAlignmentTable); }

// Not remembered as the last alignment: only a choice in the drop-down is. The step is named after
// the alignment, as the drop-down's and the cell menu's are.
void CAlignPicker::OnAlignment(UINT id)
{
  const std::size_t index = id - IDC_ALIGN_FIRST;
  ApplyAlignment(kAlignmentTable[index].name, static_cast<int>(index) + 1);
}

std::optional<CCellPreview::Change> CAlignPicker::PreviewOf(UINT id) const
{
  if (id < IDC_ALIGN_FIRST || id > IDC_ALIGN_LAST)
    return std::nullopt;
  const int alignment = static_cast<int>(id - IDC_ALIGN_FIRST) + 1;
  return [alignment](AcDbTable& table, const tagAcadTableRange& range) { PutAlignment(table, range, alignment); };
}
