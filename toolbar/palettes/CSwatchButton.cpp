/*
 * Paints a colour swatch or a bare outline over the button kit's own background, as the stored
 * mode and colour say.
 */
#include "toolbar/palettes/CSwatchButton.h"

#include "win/sysparams.h"

namespace {
constexpr int kHighestMode = 3;
constexpr int kInset = 3;
}  // namespace

DWORD CSwatchButton::SetDrawMode(int mode, COLORREF color, BOOL repaint)
{
  if (mode > kHighestMode)
    return BTNST_INVALIDINDEX;
  m_mode = mode;
  m_color = color;
  // Before the window exists there is nothing to invalidate; the stored values are read at the
  // next paint.
  if (repaint && m_hWnd != nullptr)
    Invalidate();
  return BTNST_OK;
}

DWORD CSwatchButton::OnDrawBackground(CDC* dc, CRect* rect)
{
  DWORD result = CButtonST::OnDrawBackground(dc, rect);
  // Mode 3, which SetDrawMode accepts, leaves here with kPlain.
  if (m_mode != kSwatch && m_mode != kTextButton && m_mode != kTextButton2)
    return result;
  CRect inner = *rect;
  inner.DeflateRect(kInset, kInset);
  if (m_mode == kSwatch)
    dc->FillSolidRect(&inner, m_color);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  dc->Draw3dRect(&inner, shadow, shadow);
  return result;
}
