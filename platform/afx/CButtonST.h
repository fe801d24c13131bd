#pragma once
// The flat bitmap button kit: a push button that draws itself flat (a border only while the
// pointer is over it or it is pressed), with a bitmap (one colour of it transparent) or an icon
// beside or instead of its text, and a tooltip.
//
// Drawing goes in this order: OnDrawBackground fills the face, OnDrawBorder draws the border,
// then the picture and the text, then the focus mark. A subclass that draws something of its
// own over the face (a colour swatch, say) overrides OnDrawBackground, calls the kit's version
// first and draws over what it filled; the picture and the text still come on top.

#include <string>

#include "afx/CDC.h"
#include "afx/CToolTipCtrl.h"
#include "afx/Controls.h"

class CButtonST : public CButton {
 public:
  // Results of the setters.
  static constexpr DWORD BTNST_OK = 0;
  static constexpr DWORD BTNST_INVALIDRESOURCE = 1;
  static constexpr DWORD BTNST_INVALIDINDEX = 3;

  // Colours the kit paints with, by index.
  enum : BYTE {
    BTNST_COLOR_BK_IN,     // face under the pointer or pressed
    BTNST_COLOR_FG_IN,     // text under the pointer or pressed
    BTNST_COLOR_BK_OUT,    // face otherwise
    BTNST_COLOR_FG_OUT,    // text otherwise
    BTNST_COLOR_BK_FOCUS,  // face with the focus
    BTNST_COLOR_FG_FOCUS,  // text with the focus
    BTNST_MAX_COLORS
  };

  CButtonST();
  ~CButtonST() override;

  DWORD SetFlat(BOOL flat = TRUE, BOOL repaint = TRUE);
  // The picture shown under the pointer ("in") and otherwise ("out"; the "in" one when none).
  DWORD SetIcon(UINT iconIn, UINT iconOut = 0);
  DWORD SetIcon(HICON iconIn, HICON iconOut = nullptr);
  // Bitmaps from resources, with the colour that shows the face through them.
  DWORD SetBitmaps(UINT bitmapIn, COLORREF transparentIn, UINT bitmapOut = 0, COLORREF transparentOut = 0);
  DWORD SetBitmaps(HBITMAP bitmapIn, COLORREF transparentIn, HBITMAP bitmapOut = nullptr, COLORREF transparentOut = 0);
  void SetTooltipText(LPCTSTR text, BOOL activate = TRUE);
  void SetTooltipText(int textId, BOOL activate = TRUE);
  DWORD SetDefaultColors(BOOL repaint = TRUE);
  // The pointer is over the button (the "in" state).
  BOOL IsHot() const { return m_hot; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  // Fills the face: the hook a subclass draws over (see above). `rect` is the whole button.
  virtual DWORD OnDrawBackground(CDC* dc, CRect* rect);
  virtual DWORD OnDrawBorder(CDC* dc, CRect* rect);
  const MessageMap* GetMessageMap() const override;

  bool pressed() const { return (GetState() & BST_PUSHED) != 0; }

 private:
  void OnPaint();
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void freeImages();
  void drawPicture(CDC& dc, const CRect& area, bool in) const;
  SIZE pictureSize() const;
  void repaintIf(BOOL repaint) { if (repaint && m_hWnd != nullptr) Invalidate(); }

  BOOL m_flat = TRUE;
  BOOL m_hot = FALSE;
  COLORREF m_colors[BTNST_MAX_COLORS] = {};
  HICON m_icons[2] = {};     // in, out
  bool m_ownIcons = false;
  HBITMAP m_bitmaps[2] = {};  // in, out
  COLORREF m_transparent[2] = {};
  bool m_ownBitmaps = false;
  CToolTipCtrl m_toolTip;
};
