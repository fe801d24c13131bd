#pragma once
// The floating palette the three drop-downs tear off into: a small pop-up of flat buttons with a
// caption strip of its own (its caption and a close box) by which it is dragged. Each button
// press applies at once to the selected cells; closing only hides the palette, and the next
// tear-off shows the same window again under the pointer. While the pointer rests on a button the
// selected cells show what it would do (a live preview), until the pointer leaves it, the button
// is pressed or the palette closes. Each palette supplies its buttons, what they apply and what
// they preview.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "afx/CButtonST.h"
#include "afx/CDialog.h"
#include "afx/CGdiObject.h"
#include "table/CCellPreview.h"
#include "toolbar/palettes/PaletteTables.h"
#include "win/AutomationTargets.h"

// Asks a floating palette whether the pointer is over it: nonzero when it is.
inline constexpr UINT WM_PALETTE_CURSORINSIDE = 0x7101;

class CPalettePicker : public CDialog, public AutomationPartSource {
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
  // Follows the pointer over the buttons for the live preview.
  BOOL PreTranslateMessage(MSG* msg) override;
  // Closing hides the palette and shows the drawing as it is.
  void OnCancel() override;
  BOOL GetAutomationPart(const AutomationPart& part, RECT& rect) const override;
  std::string NameAutomationPart(const AutomationPart& part) const override;

 protected:
  CPalettePicker(UINT templateId, CWnd* parent, const wchar_t* caption);

  // Takes over the template's buttons once the window exists.
  virtual void SetUpButtons() = 0;
  // Makes the control a flat button of the kit (or of a subclass of it), kept by the palette.
  template <class Button>
  Button& AdoptButton(UINT id);
  // What the button would do to the selected cells, shown while the pointer rests on it; none
  // for a button that asks first (More Colors...).
  virtual std::optional<CCellPreview::Change> PreviewOf(UINT id) const = 0;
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
  void Preview(UINT id);

  UINT m_templateId;
  std::wstring m_caption;
  CRect m_strip;
  CRect m_closeBox;
  bool m_closePushed = false;
  CFont m_captionFont;
  std::vector<std::unique_ptr<CButtonST>> m_buttons;
  std::vector<std::unique_ptr<CBitmap>> m_pictures;
  CCellPreview m_preview;
  UINT m_previewed = 0;  // the button the pointer rests on, 0 for none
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
