/*
 * Runs a floating tool window that draws its own caption strip and hands dragging over to the
 * system. OnInitDialog measures the strip and close box that painting and the mouse handlers rely
 * on, then lets the derived palette adopt its buttons. Pointer messages bound for those buttons
 * are watched in PreTranslateMessage, which feeds Preview. Preview remembers the last button and
 * either shows the derived class's change or restores the cells. Cancelling drops the preview
 * before the dialog's own handling.
 */
#include "toolbar/palettes/CPalettePicker.h"

#include "afx/CDC.h"
#include "afx/MessageMap.h"
#include "resources/resource.h"
#include "win/sysparams.h"

namespace {

constexpr int kCloseBoxWidth = 15;
constexpr int kCloseBoxHeight = 13;
constexpr COLORREF kCaptionInk = RGB(255, 255, 255);
constexpr COLORREF kTransparent = RGB(0, 0, 0);

}  // namespace

CPalettePicker::CPalettePicker(UINT templateId, CWnd* parent, const wchar_t* caption)
    : CDialog(templateId, parent), m_templateId(templateId), m_caption(caption != nullptr ? caption : L"")
{
}

// The window goes while the palette is still whole, so its messages reach a whole object.
CPalettePicker::~CPalettePicker()
{
  if (GetSafeHwnd() != nullptr)
    DestroyWindow();
}

const MessageMap* CPalettePicker::GetMessageMap() const
{
  static const MessageMap map(CDialog::GetMessageMap(), {
      on<WM_PAINT>(&CPalettePicker::OnPaint),
      on<WM_LBUTTONDOWN>(&CPalettePicker::OnLButtonDown),
      on<WM_LBUTTONUP>(&CPalettePicker::OnLButtonUp),
      on<WM_MOUSEMOVE>(&CPalettePicker::OnMouseMove),
      onMessage(WM_PALETTE_CURSORINSIDE, &CPalettePicker::OnCursorInside),
  });
  return &map;
}

BOOL CPalettePicker::CreatePalette(CWnd* parent) { return Create(m_templateId, parent); }

BOOL CPalettePicker::OnInitDialog()
{
  CDialog::OnInitDialog();
  // Scripts, pictures and assistive tools find the palette by its caption.
  SetWindowText(m_caption.c_str());
  if (CWnd* strip = GetDlgItem(IDC_PALETTE_STRIP)) {
    strip->GetWindowRect(&m_strip);
    ScreenToClient(&m_strip);
  }
  // The box takes the right end of the strip: one pixel down from its top, 15 wide and 13 high.
  m_closeBox = m_strip;
  m_closeBox.OffsetRect(0, 1);
  m_closeBox.left = m_closeBox.right - kCloseBoxWidth;
  m_closeBox.bottom = m_closeBox.top + kCloseBoxHeight;
  NONCLIENTMETRICSW metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  m_captionFont.CreateFontIndirect(&metrics.lfCaptionFont);
  // Comes last because adopting a button subclasses a control, which must already exist in the
  // window.
  SetUpButtons();
  return TRUE;
}

void CPalettePicker::AdoptControl(CButtonST& button, UINT id)
{
  button.SubclassDlgItem(id, this);
  button.SetFlat(TRUE, FALSE);
}

void CPalettePicker::SetUpPictureButtons(UINT firstId, std::span<const tagPictureEntry> table)
{
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The button is given only the handle, so the CBitmap moves into m_pictures; left in this
    // local pointer, the bitmap would be deleted at the end of each pass.
    auto picture = std::make_unique<CBitmap>();
    picture->LoadBitmap(table[i].bitmapName);
    CButtonST& button = AdoptButton<CButtonST>(firstId + static_cast<UINT>(i));
    button.SetBitmaps(static_cast<HBITMAP>(*picture), kTransparent);
    button.SetTooltipText(table[i].name);
    m_pictures.push_back(std::move(picture));
  }
}

void CPalettePicker::ShowUnderCursor()
{
  ShowWindow(SW_SHOW);
  CRect window;
  GetWindowRect(&window);
  CPoint cursor;
  GetCursorPos(&cursor);
  const int width = window.Width();
  // Puts the middle of the strip under the pointer. For a window 120 wide the corner goes 60 left
  // of the pointer and 6 above it, as the cast cuts -6.5 to -6; the point (60, 6) below mirrors
  // that.
  SetWindowPos(nullptr, cursor.x + static_cast<int>(-0.5 * width), cursor.y + static_cast<int>(-0.5 * kCloseBoxHeight),
               0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // A press in the strip, so the palette follows the pointer while the button is held.
  const CPoint strip(static_cast<int>(0.5 * width), static_cast<int>(0.5 * kCloseBoxHeight));
  // Goes through OnLButtonDown, so a tear-off and an ordinary press in the strip start the drag by
  // the same path.
  SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(strip.x, strip.y));
}

BOOL CPalettePicker::GetAutomationPart(const AutomationPart& part, RECT& rect) const
{
  if (part.kind != "strip" || m_strip.IsRectEmpty())
    return FALSE;
  rect = m_strip;
  return TRUE;
}

std::string CPalettePicker::NameAutomationPart(const AutomationPart& part) const
{
  return part.kind == "strip" ? "caption strip" : std::string();
}

// ---- Caption strip and close box ----------------------------------------------------------------

void CPalettePicker::OnPaint()
{
  CPaintDC dc(this);
  const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
  dc.FillSolidRect(&m_strip, caption);
  if (!m_caption.empty()) {
    CFont* oldFont = dc.SelectObject(&m_captionFont);
    COLORREF oldInk = dc.SetTextColor(kCaptionInk);
    COLORREF oldBack = dc.SetBkColor(caption);
    dc.TextOut(m_strip.left + 1, 0, m_caption);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldInk);
    dc.SelectObject(oldFont);
  }
  CRect box = m_closeBox;
  // Reads the pushed state, so a repaint in the middle of a press keeps the box down.
  dc.DrawFrameControl(&box, DFC_CAPTION, DFCS_CAPTIONCLOSE | (m_closePushed ? DFCS_PUSHED : 0));
}

void CPalettePicker::DrawCloseBox(bool pushed)
{
  // OnMouseMove calls this for every move outside the box; stopping here avoids needless drawing
  // and flicker.
  if (pushed == m_closePushed)
    return;
  m_closePushed = pushed;
  CClientDC dc(this);
  CRect box = m_closeBox;
  dc.DrawFrameControl(&box, DFC_CAPTION, DFCS_CAPTIONCLOSE | (pushed ? DFCS_PUSHED : 0));
}

void CPalettePicker::OnLButtonDown(UINT, CPoint point)
{
  // The close box lies inside the strip, so it has to be tested first; otherwise pressing it would
  // start a drag.
  if (m_closeBox.PtInRect(point)) {
    DrawCloseBox(true);
    return;
  }
  if (!m_strip.PtInRect(point))
    return;
  // WM_NCLBUTTONDOWN carries screen coordinates. It is posted, not sent, so this handler and the
  // sender in ShowUnderCursor return before the system enters its own move loop.
  CPoint screen = point;
  ClientToScreen(&screen);
  // The system drags the window as if the strip were its caption.
  PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
}

void CPalettePicker::OnLButtonUp(UINT, CPoint point)
{
  // The release point decides: a press that slides off the box and ends elsewhere does not close
  // the palette.
  const bool close = m_closeBox.PtInRect(point) != FALSE;
  DrawCloseBox(false);
  if (close)
    OnCancel();
}

void CPalettePicker::OnMouseMove(UINT, CPoint point)
{
  if (!m_closeBox.PtInRect(point))
    DrawCloseBox(false);
}

LRESULT CPalettePicker::OnCursorInside(WPARAM, LPARAM)
{
  CPoint cursor;
  GetCursorPos(&cursor);
  CRect window;
  GetWindowRect(&window);
  return window.PtInRect(cursor) ? 1 : 0;
}

// ---- The live preview ----------------------------------------------------------------------------

void CPalettePicker::Preview(UINT id)
{
  // Moves within one button arrive in a stream; only a change of button touches the cells.
  if (id == m_previewed)
    return;
  m_previewed = id;
  std::optional<CCellPreview::Change> change = id != 0 ? PreviewOf(id) : std::nullopt;
  if (change)
    m_preview.Show(*change);
  else
    m_preview.Restore();
}

BOOL CPalettePicker::PreTranslateMessage(MSG* msg)
{
  // The buttons are child windows and receive the mouse messages themselves, so the palette
  // catches them here before dispatch. A move over the palette's own surface counts as id 0 and
  // ends the preview.
  const bool onButton = msg->hwnd != m_hWnd && ::IsChild(m_hWnd, msg->hwnd);
  switch (msg->message) {
    case WM_MOUSEMOVE: Preview(onButton ? static_cast<UINT>(::GetDlgCtrlID(msg->hwnd)) : 0); break;
    case WM_MOUSELEAVE:
      // The leave message of one button can arrive after the move onto the next. Only a leave from
      // the button still being previewed may clear it, or the new preview would vanish.
      if (onButton && static_cast<UINT>(::GetDlgCtrlID(msg->hwnd)) == m_previewed)
        Preview(0);
      break;
    // m_previewed is left as it is on purpose of the check in Preview: further moves on the same
    // button then return early and do not bring the preview back.
    case WM_LBUTTONDOWN:
    case WM_KEYDOWN:
      // The press applies to the table itself; the preview stays away until another button.
      m_preview.Restore();
      break;
    default: break;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CPalettePicker::OnCancel()
{
  // Also resets m_previewed, so hovering over the same button after the palette is shown again
  // starts a fresh preview.
  Preview(0);
  CDialog::OnCancel();
}
