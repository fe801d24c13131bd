#pragma once
// The colour drop-down of Font Color, Shading Color and Border Color: the forty colours of the
// colour table, eight to a row, between a default box ("ByBlock" or "None") and a custom box
// ("More Colors..."), either of which may be left out. The colour in use is marked. Border
// Color opens it without the caption strip, so that it cannot be torn off.

#include <string>

#include "afx/CGdiObject.h"
#include "toolbar/palettes/CPalettePopup.h"

// The texts of the toolbar's colour popups' boxes.
inline constexpr const wchar_t* kByBlockText = L"ByBlock";
inline constexpr const wchar_t* kNoneText = L"None";
inline constexpr const wchar_t* kMoreColorsText = L"More Colors...";

class CColorPopup : public CPalettePopup {
 public:
  // `colorIndex` is the colour in use: an editor colour index, -3 for the default box, -1 for none.
  CColorPopup(int x, int y, int colorIndex, CWnd* parent, const wchar_t* defaultText, const wchar_t* customText,
              bool captionStrip);

  // After OK: kNone, kCustomBox or kDefaultBox as they are; a swatch gives its editor colour index.
  int GetChoice() const { return ChoiceOf(GetHotIndex()); }
  // What a cell or box stands for: its host colour index (above 256 for no colour), or the
  // box's own index.
  static int ChoiceOf(int index);

  BOOL OnInitDialog() override;

 protected:
  std::wstring ItemName(int index) const override;
  void DrawItemPicture(CDC& dc, int index, const CRect& cell) override;
  CSize Layout() override;
  CRect BoxRect(int index) const override;
  std::vector<int> Items() const override;
  void PaintItem(CDC& dc, int index) override;
  int NextByKey(UINT key, int hot) const override;

 private:
  void PaintBox(CDC& dc, const CRect& button, int index, const std::wstring& text);
  bool HasBox(int index) const { return !BoxRect(index).IsRectEmpty(); }

  std::wstring m_defaultText;
  std::wstring m_customText;
  CRect m_defaultBox;
  CRect m_customBox;
  CFont m_textFont;
  CPalette m_palette;
};
