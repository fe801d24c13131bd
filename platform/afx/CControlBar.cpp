/*
 * Gives docked and floating bars their frame, their layout sizes and their message routing, and
 * adds a one-pane status bar on top. A bar's style bits and padding decide how much of the window
 * lies outside the client area; CalcInsideRect works that out for the window's own size
 * calculation, and BorderSize turns it into the extra size that layout needs. Messages from child
 * controls go to the bar's own map first, then to the tooltip answer, then to the docking frame.
 * The pointer's position drives the prompt in that frame's message text, which is withdrawn when
 * the pointer leaves or the bar is hidden or destroyed.
 */
#include "afx/CControlBar.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "afx/CDC.h"
#include "afx/CFrameWnd.h"
#include "afx/impl/DockTracking.h"
#include "res/resources.h"
#include "win/commctrl.h"
#include "win/stringapiset.h"
#include "win/sysparams.h"

namespace {

constexpr int kGripperRoom = 6;  // width (or height) taken by the gripper of a docked bar

// The part of a string-table string before (prompt) or after (tip) its '\n'.
std::wstring stringPart(HINSTANCE module, UINT id, bool tip)
{
  // A missing string counts as empty. "Open a file\nOpen" gives the prompt "Open a file" and the
  // tip "Open"; without a newline the whole text is the prompt and the tip is empty.
  std::wstring text = res::decodeString(LoadResourceBytes(module, RT_STRING, MAKEINTRESOURCEW(id))).value_or(L"");
  std::size_t newline = text.find(L'\n');
  if (tip)
    return newline == std::wstring::npos ? std::wstring{} : text.substr(newline + 1);
  return text.substr(0, newline);
}

bool isTipRequest(UINT code)
{
  return code == TTN_GETDISPINFOW || code == TTN_GETDISPINFOA;
}

// Answers a tooltip's text request (wide or narrow) with `tip`, cut to the request's buffer.
void answerTipRequest(NMHDR* header, const std::wstring& tip, LRESULT* result)
{
  if (header->code == TTN_GETDISPINFOW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    // One place is kept for the terminator, so a buffer of 80 takes at most 79 characters.
    std::size_t n = std::min<std::size_t>(tip.size(), std::size(info->szText) - 1);
    std::copy_n(tip.begin(), n, info->szText);
    info->szText[n] = L'\0';
    info->lpszText = info->szText;
  } else {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    // Converted whole, then cut to the buffer: a long tip loses its end, not everything.
    int size = WideCharToMultiByte(CP_ACP, 0, tip.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // At least one zero byte, so that strlen below finds an end even when the conversion yields
    // nothing.
    std::string narrow(static_cast<std::size_t>(std::max(size, 1)), '\0');
    if (size > 0)
      WideCharToMultiByte(CP_ACP, 0, tip.c_str(), -1, narrow.data(), size, nullptr, nullptr);
    std::size_t n = std::min(std::strlen(narrow.c_str()), std::size(info->szText) - 1);
    std::copy_n(narrow.c_str(), n, info->szText);
    info->szText[n] = '\0';
    info->lpszText = info->szText;
  }
  *result = 0;
}

// Messages from a bar's own controls that go on to its owner when the bar leaves them.
bool goesToOwner(UINT message)
{
  return message == WM_COMMAND || message == WM_NOTIFY || message == WM_DRAWITEM || message == WM_MEASUREITEM ||
         message == WM_DELETEITEM;
}

}  // namespace

CControlBar::~CControlBar()
{
  // While the object is still a control bar, so that its own handlers see the window go.
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
    DestroyWindow();
}

BOOL CControlBar::CreateBarWindow(LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                                  DWORD classStyle)
{
  // Set before the window exists, because creation already sends WM_NCCALCSIZE, whose handler
  // reads these bits. They are masked out of the window style since they overlap window bits:
  // WS_CHILD | WS_VISIBLE | CBRS_BOTTOM is 0x50008200, of which the bar keeps 0x8200 and the
  // window gets 0x50000000. The class style is added after the masking, so its low bits survive.
  m_dwStyle = style & CBRS_ALL;
  if (m_hResourceModule == nullptr)
    m_hResourceModule = CurrentResourceModule();
  if (!CreateEx(0, className, nullptr, (style & ~CBRS_ALL) | WS_CHILD | classStyle, rect, parent, id))
    return FALSE;
  // Under a parent with no frame the bar still works, but has no dock site: no prompts, no
  // dragging, and messages go to the default procedure.
  if (CFrameWnd* frame = CFrameWnd::FrameOf(parent)) {
    m_pDockSite = frame->GetDockSiteFrame();
    frame->AddControlBar(this);
  }
  return TRUE;
}

void CControlBar::EnableDocking(DWORD dockStyle)
{
  m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY;
}

BOOL CControlBar::IsVisible() const
{
  // For a docked bar only its own visible bit counts, so it stays "visible" while its frame is
  // hidden. A floating bar follows the small frame around it.
  if (m_hWnd == nullptr || (GetStyle() & WS_VISIBLE) == 0)
    return FALSE;
  if (IsFloating())
    return ::IsWindowVisible(::GetParent(m_hWnd));
  return TRUE;
}

CFrameWnd* CControlBar::GetParentFrame() const
{
  if (m_hWnd == nullptr)
    return nullptr;
  // The walk passes over parents that are not frames, such as a dock bar, and stops at the nearest
  // frame.
  for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h))
    if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(h)))
      return frame;
  return nullptr;
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL horz) const
{
  // Border lines and gripper take room only while docked; the padding always does. A docked
  // horizontal bar of 100 by 30 with CBRS_TOP, a gripper and padding of 2 on each side leaves (8,
  // 2, 98, 27): 2 + 6 on the left, 2 + 1 at the bottom.
  if (!IsFloating()) {
    if (m_dwStyle & CBRS_BORDER_LEFT)
      rect.left += 1;
    if (m_dwStyle & CBRS_BORDER_TOP)
      rect.top += 1;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
      rect.right -= 1;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
      rect.bottom -= 1;
  }
  rect.DeflateRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
  if ((m_dwStyle & CBRS_GRIPPER) != 0 && !IsFloating()) {
    if (horz)
      rect.left += kGripperRoom;
    else
      rect.top += kGripperRoom;
  }
}

CSize CControlBar::BorderSize(BOOL horz) const
{
  // The probe is large enough that the borders cannot use it up, so the difference in size is
  // exactly what they take. The window can answer only for its present orientation; for the other
  // one the sum is done directly, without what a subclass adds.
  CRect probe(0, 0, 1000, 1000);
  CRect inside = probe;
  if (m_hWnd != nullptr && (horz != FALSE) == (IsHorizontal() != FALSE)) {
    // Asked of the window itself, so that what a subclass adds to the frame's borders counts;
    // placed where the bar sits: inside the dock bar's margin, or at its floating frame's corner.
    if (!IsFloating())
      probe.OffsetRect(CDockBar::kMargin, CDockBar::kMargin);
    inside = probe;
    SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&inside));
  } else {
    CalcInsideRect(inside, horz);
  }
  return {probe.Width() - inside.Width(), probe.Height() - inside.Height()};
}

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
  // The base bar has no content, so its smallest size is its borders alone; subclasses add their
  // own.
  CSize border = BorderSize(horz);
  if (!stretch)
    return border;
  // A stretched bar spans its side; the frame cuts the length down to what it has.
  return horz ? CSize(32767, border.cy) : CSize(border.cx, 32767);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode)
{
  // The wanted length is ignored and only the stretch and horizontal bits count; a bar that can
  // wrap must override this.
  return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

UINT CControlBar::HitTestCommand(CPoint) const { return 0; }

BOOL CControlBar::GetAutomationPart(const AutomationPart& part, RECT& rect) const
{
  // The index is the bar's control identifier, which tells several bars in one frame apart.
  if (part.kind != "gripper" || part.index != GetDlgCtrlID() || (m_dwStyle & CBRS_GRIPPER) == 0 || IsFloating())
    return FALSE;
  CRect window;
  GetWindowRect(&window);
  // In client coordinates the window's corner is negative. With 8 pixels of frame on the left, the
  // strip runs from -7 to -2.
  ScreenToClient(&window);
  // The strip before the client area, where the grip bars are drawn.
  rect = IsHorizontal() ? CRect(window.left + 1, window.top + 2, window.left + kGripperRoom, window.bottom - 2)
                        : CRect(window.left + 2, window.top + 1, window.right - 2, window.top + kGripperRoom);
  return TRUE;
}

std::wstring CControlBar::TipText(UINT id) const { return stringPart(m_hResourceModule, id, true); }

void CControlBar::UpdateFlyBy(UINT id)
{
  // Mouse moves arrive constantly; the frame's text is touched only when the command under the
  // pointer changes.
  if (id == m_nFlyBy)
    return;
  m_nFlyBy = id;
  CFrameWnd* frame = m_pDockSite;
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
    return;
  if (id == 0)
    frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
  else
    frame->SetMessageText(stringPart(m_hResourceModule, id, false).c_str());
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (goesToOwner(message)) {
    // The bar's own map has the first say, so a handler there can replace the standard tip or keep
    // a command from the frame.
    if (OnWndMsg(message, wParam, lParam, &result))
      return result;
    if (message == WM_NOTIFY) {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header != nullptr && isTipRequest(header->code)) {
        // The identifier of the tool that asks is taken as the command identifier.
        answerTipRequest(header, TipText(static_cast<UINT>(header->idFrom)), &result);
        return result;
      }
    }
    // Not ours: the frame (or whoever owns the bar) decides.
    if (m_pDockSite != nullptr && m_pDockSite->GetSafeHwnd() != nullptr && m_pDockSite->GetSafeHwnd() != m_hWnd)
      return m_pDockSite->SendMessage(message, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
  }
  switch (message) {
    case WM_MOUSEMOVE:
      if (m_dwStyle & CBRS_FLYBY) {
        UpdateFlyBy(HitTestCommand(CPoint(lParam)));
        // TME_LEAVE is good for one WM_MOUSELEAVE only, so tracking is requested once per visit
        // and again after the pointer has left.
        if (!m_trackingLeave) {
          TRACKMOUSEEVENT track;
          track.dwFlags = TME_LEAVE;
          track.hwndTrack = m_hWnd;
          m_trackingLeave = ::TrackMouseEvent(&track) != FALSE;
        }
      }
      break;
    case WM_MOUSELEAVE:
      m_trackingLeave = false;
      UpdateFlyBy(0);
      break;
    case WM_NCLBUTTONDOWN:
      // Only a docked bar with a gripper and at least one permitted side can be dragged from here.
      // When no drag takes place, the click goes on to the normal handling.
      if (!IsFloating() && m_pDockSite != nullptr && (m_dwStyle & CBRS_GRIPPER) != 0 && m_dwDockStyle != 0 &&
          afx::detail::trackBarDrag(this, CPoint(lParam)))
        return 0;
      break;
    case WM_WINDOWPOSCHANGED:
      // A bar that goes from under the pointer takes its prompt along.
      if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW)
        UpdateFlyBy(0);
      break;
    case WM_DESTROY:
      // Told now, while the bar still has its parent; the check on Bar() leaves alone a frame that
      // holds some other bar.
      if (IsFloating())
        if (auto* floating = dynamic_cast<CMiniDockFrameWnd*>(GetParentFrame()); floating && floating->Bar() == this)
          floating->BarGone();
      break;
    case WM_NCDESTROY:
      // The prompt must be withdrawn before m_pDockSite is cleared, since UpdateFlyBy reaches the
      // frame through it. The remaining state is reset with the window.
      UpdateFlyBy(0);
      if (m_pDockSite != nullptr && m_pDockSite->GetSafeHwnd() != nullptr)
        m_pDockSite->RemoveControlBar(this);
      m_pDockSite = nullptr;
      m_pDockBar = nullptr;
      m_nFlyBy = 0;
      m_trackingLeave = false;
      break;
    default: break;
  }
  result = CWnd::WindowProc(message, wParam, lParam);
  // The small floating frame carries the bar's title, so it takes over each new text.
  if (message == WM_SETTEXT && IsFloating())
    if (CFrameWnd* frame = GetParentFrame())
      frame->SetWindowText(reinterpret_cast<LPCWSTR>(lParam));
  return result;
}

const MessageMap* CControlBar::GetMessageMap() const
{
  static const MessageMap map(CWnd::GetMessageMap(), {
      on<WM_NCCALCSIZE>(&CControlBar::OnNcCalcSize),
      on<WM_NCPAINT>(&CControlBar::OnNcPaint),
  });
  return &map;
}

void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
  // Borders, padding and the gripper lie outside the client area, where the bar paints them.
  CRect& r = static_cast<CRect&>(params->rgrc[0]);
  CalcInsideRect(r, IsHorizontal());
  // A window smaller than its borders gets an empty client area, not an inverted one. A status bar
  // created at 0 by 0 comes out with left 2 and right -2, and right is raised to 2.
  if (r.right < r.left)
    r.right = r.left;
  if (r.bottom < r.top)
    r.bottom = r.top;
}

void CControlBar::OnNcPaint() { EraseNonClient(); }

void CControlBar::EraseNonClient()
{
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  // A window DC has its origin at the window's corner, so both rectangles are moved from screen
  // coordinates to that corner.
  window.OffsetRect(-window.left, -window.top);
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  CRect outer;
  GetWindowRect(&outer);
  client.OffsetRect(-outer.left, -outer.top);
  // Only the frame around the client area is ours to paint.
  dc.ExcludeClipRect(&client);
  dc.FillSolidRect(&window, GetSysColor(COLOR_BTNFACE));
  DrawBorders(&dc, window);
  if ((m_dwStyle & CBRS_GRIPPER) != 0 && !IsFloating())
    DrawGripper(&dc, window);
}

// Each line is one pixel wide, matching the pixel CalcInsideRect sets aside for it. Where they
// meet, the shadow lines are drawn last and win the corner.
void CControlBar::DrawBorders(CDC* dc, CRect& rect)
{
  if (IsFloating())
    return;
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  if (m_dwStyle & CBRS_BORDER_TOP)
    dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, light);
  if (m_dwStyle & CBRS_BORDER_LEFT)
    dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), light);
  if (m_dwStyle & CBRS_BORDER_BOTTOM)
    dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, shadow);
  if (m_dwStyle & CBRS_BORDER_RIGHT)
    dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), shadow);
}

void CControlBar::DrawGripper(CDC* dc, const CRect& rect)
{
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  if (IsHorizontal()) {
    // A raised bar three pixels thick, which fits in the gripper's room beside the padding.
    CRect grip(rect.left + 3, rect.top + 3, rect.left + 6, rect.bottom - 3);
    dc->Draw3dRect(&grip, light, shadow);
  } else {
    CRect grip(rect.left + 3, rect.top + 3, rect.right - 3, rect.top + 6);
    dc->Draw3dRect(&grip, light, shadow);
  }
}

// ---- Status bar --------------------------------------------------------------------------------

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
  // Padding has to be in place before the window is created, because its first size calculation
  // uses it.
  m_cxLeftBorder = 2;
  m_cxRightBorder = 2;
  m_cyTopBorder = 2;
  m_cyBottomBorder = 1;
  if (!CreateBarWindow(nullptr, style, CRect(0, 0, 0, 0), parent, id))
    return FALSE;
  SetWindowText(L"");
  return TRUE;
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update)
{
  if (index != 0 || m_hWnd == nullptr)
    return FALSE;
  std::wstring next = text != nullptr ? text : L"";
  // Unchanged text is left alone, which spares a repaint when the same prompt is set again and
  // again.
  if (GetWindowText() == next)
    return TRUE;
  SetWindowText(next.c_str());
  // The window text is the only store for the pane; OnPaint reads it back. With update the new
  // text shows at once instead of at the next idle paint.
  Invalidate();
  if (update)
    UpdateWindow();
  return TRUE;
}

std::wstring CStatusBar::GetPaneText(int index) const { return index == 0 && m_hWnd ? GetWindowText() : L""; }

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
  CSize size = CControlBar::CalcFixedLayout(stretch, horz);
  // Makes room for a line of text. With the default style the borders take 1 + 2 + 1, so a menu
  // height of 20 gives a bar 26 high.
  size.cy += GetSystemMetrics(SM_CYMENU) + 2;
  return size;
}

const MessageMap* CStatusBar::GetMessageMap() const
{
  static const MessageMap map(CControlBar::GetMessageMap(), {
      on<WM_PAINT>(&CStatusBar::OnPaint),
      on<WM_ERASEBKGND>(&CStatusBar::OnEraseBkgnd),
  });
  return &map;
}

void CStatusBar::OnPaint()
{
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
  CRect pane = r;
  pane.DeflateRect(0, 1);
  dc.Draw3dRect(&pane, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  pane.DeflateRect(3, 1);
  // The stock font belongs to the system; the old font is selected back before the paint DC ends.
  CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  // DT_NOPREFIX shows an '&' as it is, and text too long for the pane ends in an ellipsis.
  dc.DrawText(GetWindowText(), &pane, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc.SelectObject(old);
}
