#include "update/CHyperLink.h"

#include "afx/CDC.h"
#include "afx/MessageMap.h"
#include "os/shellapi.h"
#include "win/sysparams.h"
#include "win/wingdi.h"
#include "win/winicon.h"
#include "win/winuser.h"

namespace {

// Its procedure is the system's, and the cursor is set by each link from its own copy; the class
// still goes with the module (UnregisterHyperlinkClass), which named it.
void registerLinkClass()
{
  WNDCLASSW existing;
  if (GetClassInfoW(nullptr, kHyperlinkClass, &existing))
    return;
  WNDCLASSW wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = kHyperlinkClass;
  RegisterClassW(&wc);
}

}  // namespace

void UnregisterHyperlinkClass() { UnregisterClassW(kHyperlinkClass, nullptr); }

CHyperLink::~CHyperLink()
{
  DestroyWindow();
  if (m_cursor != nullptr)
    DestroyIcon(m_cursor);
}

BOOL CHyperLink::CreateOver(const RECT& place, CWnd* parent, UINT id, CFont* font)
{
  registerLinkClass();
  LOGFONTW look{};
  if (font != nullptr && font->GetLogFont(&look) != 0) {
    look.lfUnderline = TRUE;
    m_font.CreateFontIndirect(&look);
  }
  if (m_cursor == nullptr)
    m_cursor = AfxLoadCursor(kLinkCursorName);
  return CreateEx(0, kHyperlinkClass, m_text.c_str(), WS_CHILD | WS_VISIBLE, place, parent, id);
}

const MessageMap* CHyperLink::GetMessageMap() const
{
  static const MessageMap map(CWnd::GetMessageMap(), {
      on<WM_PAINT>(&CHyperLink::OnPaint),
      on<WM_ERASEBKGND>(&CHyperLink::OnEraseBkgnd),
      on<WM_MOUSEMOVE>(&CHyperLink::OnMouseMove),
      on<WM_LBUTTONUP>(&CHyperLink::OnLButtonUp),
      on<WM_SETCURSOR>(&CHyperLink::OnSetCursor),
      on<WM_CAPTURECHANGED>(&CHyperLink::OnCaptureChanged),
      on<WM_SHOWWINDOW>(&CHyperLink::OnShowWindow),
  });
  return &map;
}

void CHyperLink::OnPaint()
{
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  CFont* old = m_font.GetSafeHandle() != nullptr ? dc.SelectObject(&m_font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_hot ? kHotColor : kColor);
  dc.TextOut(0, 0, m_text);
  if (old != nullptr)
    dc.SelectObject(old);
}

BOOL CHyperLink::OnEraseBkgnd(CDC*) { return TRUE; }

// The first move over the link takes the capture, so that the move that leaves it is seen too.
void CHyperLink::OnMouseMove(UINT, CPoint point)
{
  CRect client;
  GetClientRect(&client);
  bool inside = client.PtInRect(point) != FALSE;
  if (inside && !m_hot) {
    SetCapture();
    setHot(true);
  } else if (!inside && m_hot) {
    setHot(false);
    if (GetCapture() == this)
      ReleaseCapture();
  }
}

void CHyperLink::OnLButtonUp(UINT, CPoint)
{
  if (!m_address.empty())
    ShellExecuteW(nullptr, L"open", m_address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

BOOL CHyperLink::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
  if (m_cursor == nullptr)
    return CWnd::OnSetCursor(wnd, hitTest, message);
  ::SetCursor(m_cursor);
  return TRUE;
}

// Whoever takes the capture away (a menu, a dialog closing) ends the hover too.
void CHyperLink::OnCaptureChanged(CWnd* newCapture)
{
  if (newCapture != this)
    setHot(false);
}

// A hidden link must not keep the mouse.
void CHyperLink::OnShowWindow(BOOL show, UINT status)
{
  CWnd::OnShowWindow(show, status);
  if (show)
    return;
  setHot(false);
  if (GetCapture() == this)
    ReleaseCapture();
}

void CHyperLink::setHot(bool hot)
{
  if (m_hot == hot)
    return;
  m_hot = hot;
  Invalidate(FALSE);
}
