#pragma once
// The floating palette the three drop-downs tear off into: a small pop-up of flat buttons with a
// caption strip of its own (its caption and a close box) by which it is dragged. Each button
// press applies at once to the selected cells; closing only hides the palette, and the next
// tear-off shows the same window again under the pointer. Each palette supplies its buttons and
// what they apply.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "toolbar/palettes/PaletteTables.h"
#include "win/CButtonST.h"
#include "win/CDialog.h"
#include "win/CGdiObject.h"

// Asks a floating palette whether the pointer is over it: nonzero when it is.
inline constexpr UINT WM_PALETTE_CURSORINSIDE = 0x7101;

class CPalettePicker : public CDialog {
 public:
  ~CPalettePicker() override;

  // Creates the window from the palette's template, hidden, owned by `parent`.
  BOOL CreatePalette(CWnd* parent);
  // Shows the palette centred on the pointer with its strip under it, and starts the system drag
  // of the window while the person still holds the button that tore it off.
  void ShowUnderCursor();

  const std::wstring& Caption() const { return m_caption; }
  // Client rectangles of the caption strip and its close box.
  CRect StripRect() const { return m_strip; }
  CRect CloseBoxRect() const { return m_closeBox; }

  BOOL OnInitDialog() override;
  BOOL GetAutomationPart(const AutomationPart& part, RECT& rect) const override;
  std::string NameAutomationPart(const AutomationPart& part) const override;

 protected:
  CPalettePicker(UINT templateId, CWnd* parent, const wchar_t* caption);

  // Takes over the template's buttons once the window exists.
  virtual void SetUpButtons() = 0;
  // Makes the control a flat button of the kit (or of a subclass of it), kept by the palette.
  template <class Button>
  Button& AdoptButton(UINT id);
  // Flat buttons from `firstId` on showing the table's pictures (black transparent) and names.
  void SetUpPictureButtons(UINT firstId, std::span<const tagPictureEntry> table);

  const MessageMap* GetMessageMap() const override;

 private:
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnCursorInside(WPARAM, LPARAM);
  void DrawCloseBox(bool pushed);
  void AdoptControl(CButtonST& button, UINT id);

  UINT m_templateId;
  std::wstring m_caption;
  CRect m_strip;
  CRect m_closeBox;
  bool m_closePushed = false;
  CFont m_captionFont;
  std::vector<std::unique_ptr<CButtonST>> m_buttons;
  std::vector<std::unique_ptr<CBitmap>> m_pictures;
};

template <class Button>
Button& CPalettePicker::AdoptButton(UINT id)
{
  auto button = std::make_unique<Button>();
  Button& adopted = *button;
  AdoptControl(adopted, id);
  m_buttons.push_back(std::move(button));
  return adopted;
}
