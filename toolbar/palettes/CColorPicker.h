#pragma once
// The floating colour palette, torn off the Font Color or Shading Color drop-down: the forty
// swatches, the default button and "More Colors...". Its caption, "Font Color" or "Shade Color",
// says what its buttons colour: the text of the selected cells or their background.

#include "toolbar/palettes/CPalettePicker.h"

class CColorPicker : public CPalettePicker {
 public:
  static constexpr const wchar_t* kFontColor = L"Font Color";
  static constexpr const wchar_t* kShadeColor = L"Shade Color";

  CColorPicker(CWnd* parent, const wchar_t* caption);

 protected:
  void SetUpButtons() override;
  std::optional<CCellPreview::Change> PreviewOf(UINT id) const override;

 private:
  const MessageMap* GetMessageMap() const override;
  void OnDefault();
  void OnMoreColors();
  void OnSwatch(UINT id);
  // Colours the selected cells' text, or their background (noFill: removes it).
  void Apply(int colorIndex, bool noFill) const;
  bool Is(const wchar_t* caption) const;
};
