/*
 * Draws a push button with an optional picture and text that change while the mouse is over it or
 * it is pressed. Slot 0 of the picture arrays serves that "in" state and slot 1 the normal one.
 * The mouse handlers only flip m_hot and invalidate; OnPaint then draws background, border,
 * picture, text and focus mark in that order. The setters replace pictures through freeImages,
 * which destroys only those the button loaded itself.
 */
#include "afx/CButtonST.h"

#include <algorithm>

#include "afx/MessageMap.h"
#include "res/resources.h"
#include "win/sysparams.h"
#include "win/winicon.h"

namespace {

constexpr int kGap = 4;  // between the picture and the text

SIZE bitmapSize(HBITMAP bitmap)
{
  BITMAP bm{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof bm, &bm) == 0)
    return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// GetIconInfo hands out new bitmaps that the caller must delete, so both are released once the
// size is known.
SIZE iconSize(HICON icon)
{
  ICONINFO info;
  if (icon == nullptr || !GetIconInfo(icon, &info))
    return SIZE{0, 0};
  SIZE size = bitmapSize(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask);
  // An icon without a colour bitmap keeps two masks stacked in one, so a 32 by 64 mask means a 32
  // by 32 icon.
  if (info.hbmColor == nullptr)
    size.cy /= 2;
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return size;
}

}  // namespace

CButtonST::CButtonST() { SetDefaultColors(FALSE); }

CButtonST::~CButtonST() { freeImages(); }

const MessageMap* CButtonST::GetMessageMap() const
{
  static const MessageMap map(CButton::GetMessageMap(), {
      on<WM_PAINT>(&CButtonST::OnPaint),
      on<WM_ERASEBKGND>(&CButtonST::OnEraseBkgnd),
      on<WM_MOUSEMOVE>(&CButtonST::OnMouseMove),
      on<WM_MOUSELEAVE>(&CButtonST::OnMouseLeave),
  });
  return &map;
}

void CButtonST::freeImages()
{
  // Both slots may hold the same handle, which must be destroyed once only. Slot 1 is therefore
  // compared with slot 0, and the slots are cleared only after the loops.
  if (m_ownIcons)
    for (HICON& icon : m_icons)
      if (icon != nullptr && (&icon == &m_icons[0] || icon != m_icons[0]))
        DestroyIcon(icon);
  if (m_ownBitmaps)
    for (HBITMAP& bitmap : m_bitmaps)
      if (bitmap != nullptr && (&bitmap == &m_bitmaps[0] || bitmap != m_bitmaps[0]))
        DeleteObject(bitmap);
  m_icons[0] = m_icons[1] = nullptr;
  m_bitmaps[0] = m_bitmaps[1] = nullptr;
  m_ownIcons = m_ownBitmaps = false;
}

DWORD CButtonST::SetFlat(BOOL flat, BOOL repaint)
{
  m_flat = flat;
  repaintIf(repaint);
  return BTNST_OK;
}

DWORD CButtonST::SetIcon(UINT iconIn, UINT iconOut)
{
  HICON in = AfxLoadIcon(iconIn);
  // Loading comes before anything is released, so a missing resource leaves the present picture in
  // place.
  if (in == nullptr)
    return BTNST_INVALIDRESOURCE;
  HICON out = iconOut != 0 ? AfxLoadIcon(iconOut) : nullptr;
  SetIcon(in, out);
  // This must follow the call above: the handle overload runs freeImages, which clears the flag.
  // Set earlier, it would be lost and the loaded icons never destroyed. Icons passed in as handles
  // stay the caller's to destroy.
  m_ownIcons = true;
  return BTNST_OK;
}

DWORD CButtonST::SetIcon(HICON iconIn, HICON iconOut)
{
  // This drops bitmaps as well as icons, so the button holds one kind of picture at a time.
  freeImages();
  m_icons[0] = iconIn;
  m_icons[1] = iconOut != nullptr ? iconOut : iconIn;
  repaintIf(TRUE);
  return BTNST_OK;
}

DWORD CButtonST::SetBitmaps(UINT bitmapIn, COLORREF transparentIn, UINT bitmapOut, COLORREF transparentOut)
{
  auto load = [](UINT id) {
    LPCWSTR name = MAKEINTRESOURCEW(id);
    return LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
  };
  HBITMAP in = load(bitmapIn);
  if (in == nullptr)
    return BTNST_INVALIDRESOURCE;
  // A second bitmap that is not asked for or fails to load is null, and the first one then serves
  // both states.
  HBITMAP out = bitmapOut != 0 ? load(bitmapOut) : nullptr;
  SetBitmaps(in, transparentIn, out, transparentOut);
  // Set after the call for the same reason as m_ownIcons in SetIcon.
  m_ownBitmaps = true;
  return BTNST_OK;
}

DWORD CButtonST::SetBitmaps(HBITMAP bitmapIn, COLORREF transparentIn, HBITMAP bitmapOut, COLORREF transparentOut)
{
  freeImages();
  m_bitmaps[0] = bitmapIn;
  m_transparent[0] = transparentIn;
  m_bitmaps[1] = bitmapOut != nullptr ? bitmapOut : bitmapIn;
  // The transparent colour follows the bitmap: a slot that falls back to the first bitmap takes
  // that one's colour too.
  m_transparent[1] = bitmapOut != nullptr ? transparentOut : transparentIn;
  repaintIf(TRUE);
  return BTNST_OK;
}

void CButtonST::SetTooltipText(LPCTSTR text, BOOL activate)
{
  if (m_hWnd == nullptr || text == nullptr)
    return;
  // The tooltip window is made at the first text; later calls only change its text, so the tool is
  // not added twice.
  if (m_toolTip.m_hWnd == nullptr) {
    m_toolTip.Create(this);
    m_toolTip.AddTool(this, text);
  } else {
    m_toolTip.UpdateTipText(text, this);
  }
  m_toolTip.Activate(activate);
}

void CButtonST::SetTooltipText(int textId, BOOL activate)
{
  std::wstring text = AfxLoadString(static_cast<UINT>(textId));
  if (!text.empty())
    SetTooltipText(text.c_str(), activate);
}

DWORD CButtonST::SetDefaultColors(BOOL repaint)
{
  m_colors[BTNST_COLOR_BK_IN] = m_colors[BTNST_COLOR_BK_OUT] = m_colors[BTNST_COLOR_BK_FOCUS] = GetSysColor(COLOR_BTNFACE);
  m_colors[BTNST_COLOR_FG_IN] = m_colors[BTNST_COLOR_FG_OUT] = m_colors[BTNST_COLOR_FG_FOCUS] = GetSysColor(COLOR_BTNTEXT);
  repaintIf(repaint);
  return BTNST_OK;
}

BOOL CButtonST::PreTranslateMessage(MSG* msg)
{
  // The tooltip learns of mouse movement only from the messages passed on to it here.
  if (m_toolTip.m_hWnd != nullptr)
    m_toolTip.RelayEvent(msg);
  return CButton::PreTranslateMessage(msg);
}

void CButtonST::OnMouseMove(UINT, CPoint)
{
  Default();
  // Further moves while the mouse is inside end here, so the button repaints on entry and not at
  // each move.
  if (m_hot)
    return;
  m_hot = TRUE;
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = m_hWnd;
  ::TrackMouseEvent(&track);
  Invalidate();
}

void CButtonST::OnMouseLeave()
{
  m_hot = FALSE;
  Invalidate();
}

DWORD CButtonST::OnDrawBackground(CDC* dc, CRect* rect)
{
  bool focused = GetFocus() == this;
  COLORREF face = m_colors[BTNST_COLOR_BK_OUT];
  // Hot or pressed wins over focused, the same precedence OnPaint uses for the text colour.
  if (m_hot || pressed())
    face = m_colors[BTNST_COLOR_BK_IN];
  else if (focused)
    face = m_colors[BTNST_COLOR_BK_FOCUS];
  dc->FillSolidRect(rect, face);
  return BTNST_OK;
}

DWORD CButtonST::OnDrawBorder(CDC* dc, CRect* rect)
{
  if (!m_flat) {
    CRect frame = *rect;
    // The default button's outer frame takes one pixel on each side, and the raised or sunken edge
    // is drawn inside it.
    if (GetButtonStyle() == BS_DEFPUSHBUTTON) {
      ::FrameRect(dc->m_hDC, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
      frame.DeflateRect(1, 1);
    }
    ::DrawEdge(dc->m_hDC, &frame, pressed() ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    return BTNST_OK;
  }
  CRect frame = *rect;
  // A flat button has no border at rest; an edge appears only while it is pressed or hot.
  if (pressed())
    ::DrawEdge(dc->m_hDC, &frame, BDR_SUNKENOUTER, BF_RECT);
  else if (m_hot)
    ::DrawEdge(dc->m_hDC, &frame, BDR_RAISEDINNER, BF_RECT);
  return BTNST_OK;
}

SIZE CButtonST::pictureSize() const
{
  // An icon goes before a bitmap, and slot 0 is measured for both states, so the layout stays put
  // when the state changes.
  if (m_icons[0] != nullptr)
    return iconSize(m_icons[0]);
  return bitmapSize(m_bitmaps[0]);
}

void CButtonST::drawPicture(CDC& dc, const CRect& area, bool in) const
{
  int which = in ? 0 : 1;
  SIZE size = pictureSize();
  int x = area.left + (area.Width() - size.cx) / 2, y = area.top + (area.Height() - size.cy) / 2;
  if (m_icons[which] != nullptr) {
    ::DrawIconEx(dc.m_hDC, x, y, m_icons[which], 0, 0, 0, nullptr, DI_NORMAL);
    return;
  }
  if (m_bitmaps[which] == nullptr)
    return;
  HDC source = ::CreateCompatibleDC(dc.m_hDC);
  // The former bitmap is kept to be selected back before the memory context is deleted, which
  // leaves the button's bitmap free to be destroyed later.
  HGDIOBJ old = ::SelectObject(source, m_bitmaps[which]);
  ::TransparentBlt(dc.m_hDC, x, y, size.cx, size.cy, source, 0, 0, size.cx, size.cy, m_transparent[which]);
  ::SelectObject(source, old);
  ::DeleteDC(source);
}

void CButtonST::OnPaint()
{
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  bool isPressed = pressed(), focused = GetFocus() == this, enabled = IsWindowEnabled() != FALSE;
  OnDrawBackground(&dc, &rect);
  OnDrawBorder(&dc, &rect);

  CRect inside = rect;
  inside.DeflateRect(3, 3);
  // The contents move one pixel right and down while pressed; the border does not.
  if (isPressed)
    inside.OffsetRect(1, 1);
  std::wstring text = GetWindowText();
  SIZE picture = pictureSize();
  CRect pictureArea = inside, textArea = inside;
  if (picture.cx > 0 && !text.empty()) {
    // In a button 100 wide the inside runs from 3 to 97. A picture 16 wide gets 3 to 23, is
    // centred there at 5, and the text gets 23 to 97. With only a picture or only text, that one
    // has the whole inside.
    pictureArea.right = pictureArea.left + picture.cx + kGap;
    textArea.left = pictureArea.right;
  }
  if (picture.cx > 0)
    drawPicture(dc, pictureArea, m_hot || isPressed);
  if (!text.empty()) {
    CFont* font = GetFont();
    // A button that was given no font draws with the stock GUI font.
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, font != nullptr ? font->m_hObject : GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    COLORREF ink = m_hot || isPressed ? m_colors[BTNST_COLOR_FG_IN]
                                      : (focused ? m_colors[BTNST_COLOR_FG_FOCUS] : m_colors[BTNST_COLOR_FG_OUT]);
    ::SetTextColor(dc.m_hDC, enabled ? ink : GetSysColor(COLOR_GRAYTEXT));
    ::DrawTextW(dc.m_hDC, text.c_str(), static_cast<int>(text.size()), &textArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc.m_hDC, oldFont);
  }
  // A flat button shows its focus through the colours alone.
  if (focused && !m_flat) {
    CRect focus = rect;
    focus.DeflateRect(3, 3);
    ::DrawFocusRect(dc.m_hDC, &focus);
  }
}
