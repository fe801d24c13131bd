#pragma once
// The floating alignment palette: nine buttons, each setting its alignment on the selected cells.

#include "toolbar/palettes/CPalettePicker.h"

class CAlignPicker : public CPalettePicker {
 public:
  explicit CAlignPicker(CWnd* parent, const wchar_t* caption = L"Alignment");

 protected:
  void SetUpButtons() override;
  std::optional<CCellPreview::Change> PreviewOf(UINT id) const override;

 private:
  const MessageMap* GetMessageMap() const override;
  void OnAlignment(UINT id);
};
