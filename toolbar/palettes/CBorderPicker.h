#pragma once
// The floating border palette: ten style buttons, each applying its style to the selected cells
// with the last border colour and the line weight of the toolbar's combo.

#include "toolbar/palettes/CPalettePicker.h"

class CBorderPicker : public CPalettePicker {
 public:
  explicit CBorderPicker(CWnd* parent, const wchar_t* caption = L"Border");

 protected:
  void SetUpButtons() override;
  std::optional<CCellPreview::Change> PreviewOf(UINT id) const override;

 private:
  const MessageMap* GetMessageMap() const override;
  void OnStyle(UINT id);
};
