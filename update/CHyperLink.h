#pragma once
// A web link in a dialog: underlined text, blue, red while the pointer is over it (the link holds
// the mouse capture until the pointer leaves), the pointing-hand cursor, and the address opened
// by the desktop when the left button is released on it.

#include <string>

#include "afx/CGdiObject.h"
#include "afx/CWnd.h"

inline constexpr const wchar_t* kHyperlinkClass = L"HyperlinkWnd";
inline constexpr const wchar_t* kLinkCursorName = L"{6FEDA74C-74A1-423a-ABC8-4A7CDA89E154}";

// The links' window class is registered by the first link made; the module takes it away when
// it unloads, after its last dialog.
void UnregisterHyperlinkClass();

class CHyperLink : public CWnd {
 public:
  static constexpr COLORREF kColor = RGB(0, 0, 255);
  static constexpr COLORREF kHotColor = RGB(255, 0, 0);

  CHyperLink() = default;
  ~CHyperLink() override;

  void SetText(std::wstring text) { m_text = std::move(text); }
  void SetAddress(std::wstring address) { m_address = std::move(address); }
  const std::wstring& Address() const { return m_address; }
  bool IsHot() const { return m_hot; }

  // A visible child of `parent` over `place` (client coordinates), drawn in `font` underlined.
  // The cursor loads from the current resources.
  BOOL CreateOver(const RECT& place, CWnd* parent, UINT id, CFont* font);

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnCaptureChanged(CWnd* newCapture);
  void OnShowWindow(BOOL show, UINT status);

 private:
  void setHot(bool hot);

  std::wstring m_text;
  std::wstring m_address;
  CFont m_font;
  HCURSOR m_cursor = nullptr;
  bool m_hot = false;
};
