/*
 * Arranges a frame window's control bars around its central view and moves them between docked and
 * floating states. The frame lists its bars in m_bars; a docked bar is also listed in a CDockBar,
 * while a floating one sits in a CMiniDockFrameWnd that the frame owns. Docking and floating
 * change the bar's style bits, parent window and list membership together, then call RecalcLayout.
 * That carves strips off the client area and leaves the rest to the view. A dock bar uses the same
 * row computation to measure itself and to place its bars, so both must see the same length.
 */
#include "win/CFrameWnd.h"

#include <algorithm>

#include "res/resources.h"
#include "win/CDC.h"
#include "win/impl/DockTracking.h"
#include "win/sysparams.h"

namespace {

struct DockSide {
  DWORD align;
  UINT id;
};
// The order sides are made, chosen and laid out in.
constexpr DockSide kSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
};

bool isDockBar(const CControlBar* bar) { return dynamic_cast<const CDockBar*>(bar) != nullptr; }

// Posted to a frame whose layout waits (DelayRecalcLayout); in the framework's private range.
constexpr UINT WM_DELAYEDLAYOUT = 0x0369;

}  // namespace

CFrameWnd::~CFrameWnd()
{
  // The window is destroyed here only while the permanent map still leads to this object; a handle
  // that now belongs to another object is left alone.
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
    DestroyWindow();
  for (CMiniDockFrameWnd* frame : m_floatingFrames)
    delete frame;
  m_goneFrames.clear();
  for (CDockBar* bar : m_dockBars)
    delete bar;
}

CFrameWnd* CFrameWnd::FrameOf(const CWnd* wnd)
{
  // The walk starts at the window itself, so a frame yields itself. A bar in a floating frame
  // yields that small frame, not the main one, because CMiniDockFrameWnd is a CFrameWnd too.
  for (HWND h = wnd != nullptr ? wnd->GetSafeHwnd() : nullptr; h != nullptr; h = ::GetParent(h))
    if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(h)))
      return frame;
  return nullptr;
}

void CFrameWnd::AddControlBar(CControlBar* bar)
{
  if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
    m_bars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
  // The bar must leave both the frame's list and its dock bar's, or a later layout would use a
  // stale pointer. RemoveBar does nothing on dock bars that don't hold it.
  std::erase(m_bars, bar);
  for (CDockBar* dock : m_dockBars)
    dock->RemoveBar(bar);
}

void CFrameWnd::EnableDocking(DWORD dockStyle)
{
  for (const DockSide& side : kSides) {
    // Sides that already have a dock bar are skipped, so a later call can add sides without
    // disturbing the first ones.
    if ((dockStyle & side.align) == 0 || GetDockBar(side.id) != nullptr)
      continue;
    auto* dock = new CDockBar;
    if (!dock->Create(this, side.id)) {
      delete dock;
      continue;
    }
    m_dockBars.push_back(dock);
  }
  RecalcLayout();
}

CDockBar* CFrameWnd::GetDockBar(UINT dockBarId) const
{
  for (CDockBar* dock : m_dockBars)
    if (dock->GetSafeHwnd() != nullptr && static_cast<UINT>(dock->GetDlgCtrlID()) == dockBarId)
      return dock;
  return nullptr;
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
  for (CControlBar* bar : m_bars)
    if (bar->GetSafeHwnd() != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == id)
      return bar;
  return nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT rect)
{
  if (bar == nullptr)
    return;
  CDockBar* target = nullptr;
  if (dockBarId != 0) {
    target = GetDockBar(dockBarId);
  } else {
    // Without an identifier, the first side in kSides order wins that the bar allows and that has
    // a dock bar: a bar allowing left and top goes to the top. If none fits, target stays null and
    // the overload below does nothing.
    for (const DockSide& side : kSides)
      if ((bar->m_dwDockStyle & side.align) != 0 && (target = GetDockBar(side.id)) != nullptr)
        break;
  }
  DockControlBar(bar, target, rect);
}

void CFrameWnd::DockControlBar(CControlBar* bar, CDockBar* dockBar, LPCRECT rect)
{
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr || dockBar == nullptr ||
      (bar->m_dwDockStyle & dockBar->Side()) == 0)
    return;
  // Remembered before the style and parent change, since afterwards the bar's parent chain no
  // longer leads to the floating frame.
  CMiniDockFrameWnd* oldFrame = bar->IsFloating() ? dynamic_cast<CMiniDockFrameWnd*>(bar->GetParentFrame()) : nullptr;
  // A bar staying in the same dock bar keeps its entry for now; AddBar removes and reinserts it at
  // its new place.
  if (bar->m_pDockBar != nullptr && bar->m_pDockBar != dockBar)
    bar->m_pDockBar->RemoveBar(bar);
  DWORD oldStyle = bar->m_dwStyle;
  bar->m_dwStyle = (bar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | dockBar->Side();
  bar->OnBarStyleChange(oldStyle, bar->m_dwStyle);
  bar->m_pDockSite = this;
  AddControlBar(bar);
  if (::GetParent(bar->m_hWnd) != dockBar->m_hWnd)
    bar->SetParent(dockBar);
  bar->m_pDockBar = dockBar;
  dockBar->AddBar(bar, rect);
  // The gripper and borders come back with the docked look.
  bar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Must come after SetParent: destroying the floating frame destroys its child windows, and the
  // bar would go with them if it were still inside.
  if (oldFrame != nullptr)
    oldFrame->ReleaseBar();
  RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style)
{
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
    return;
  DWORD align = style & CBRS_ALIGN_ANY;
  if (align == 0)
    align = CBRS_ALIGN_TOP;
  // A bar that already floats keeps its frame, which is moved and refitted to the possibly new
  // orientation. The docked layout is untouched, so no RecalcLayout is needed.
  if (bar->IsFloating()) {
    if (auto* frame = dynamic_cast<CMiniDockFrameWnd*>(bar->GetParentFrame())) {
      DWORD oldStyle = bar->m_dwStyle;
      bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | align;
      bar->OnBarStyleChange(oldStyle, bar->m_dwStyle);
      frame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      frame->FitToBar();
      return;
    }
  }
  // Besides the destructor, this is where retired frames are freed, so they don't pile up as bars
  // are docked and floated again.
  m_goneFrames.clear();
  auto* frame = new CMiniDockFrameWnd;
  // The floating frame is made before the bar leaves its dock bar, so a failure here leaves the
  // bar docked as it was.
  if (!frame->Create(this, bar, point)) {
    delete frame;
    return;
  }
  m_floatingFrames.push_back(frame);
  if (bar->m_pDockBar != nullptr)
    bar->m_pDockBar->RemoveBar(bar);
  bar->m_pDockBar = nullptr;
  bar->m_pDockSite = this;
  AddControlBar(bar);
  DWORD oldStyle = bar->m_dwStyle;
  bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | align | CBRS_FLOATING;
  bar->OnBarStyleChange(oldStyle, bar->m_dwStyle);
  bar->SetParent(frame);
  bar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  frame->FitToBar();
  // The frame is created without WS_VISIBLE and appears only for a visible bar; floating a hidden
  // bar therefore shows no empty caption.
  if ((bar->GetStyle() & WS_VISIBLE) != 0)
    frame->ShowWindow(SW_SHOWNOACTIVATE);
  RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
    return;
  bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (bar->IsFloating()) {
    // A floating bar's own frame must be shown or hidden with it. The comparison with this keeps
    // the main frame from being hidden along with a bar.
    if (CFrameWnd* frame = bar->GetParentFrame(); frame != nullptr && frame != this)
      frame->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
  if (delay)
    DelayRecalcLayout();
  else
    RecalcLayout();
}

void CFrameWnd::DelayRecalcLayout()
{
  if (m_hWnd == nullptr || m_layoutPending)
    return;
  // The flag merges requests: ten bars hidden with delay post one message and cause one layout.
  m_layoutPending = true;
  PostMessage(WM_DELAYEDLAYOUT);
}

LRESULT CFrameWnd::OnDelayedLayout(WPARAM, LPARAM)
{
  // A direct RecalcLayout in the meantime has cleared the flag, and the late message then costs
  // nothing.
  if (m_layoutPending)
    RecalcLayout();
  return 0;
}

// Cuts a strip for the bar off one edge of rest, so the order of calls decides who gets the outer
// edge. With rest 800 by 600, a top bar 28 high gets 0 to 28 and rest.top becomes 28; a bottom bar
// 20 high then gets 580 to 600 and rest.bottom becomes 580.
void CFrameWnd::LayOutBar(CControlBar* bar, CRect& rest)
{
  DWORD align = bar->m_dwStyle & CBRS_ALIGN_ANY;
  bool horz = (align & CBRS_ORIENT_HORZ) != 0 || align == 0;
  auto* dock = dynamic_cast<CDockBar*>(bar);
  CSize size;
  if (dock != nullptr) {
    // A dock bar's thickness depends on how its bars wrap, so it needs the available length before
    // it is measured.
    dock->m_lastLength = horz ? rest.Width() : rest.Height();
    size = dock->CalcFixedLayout(TRUE, horz);
  } else if ((bar->GetStyle() & WS_VISIBLE) != 0) {
    size = bar->CalcFixedLayout(TRUE, horz);
  } else {
    // A hidden bar takes no space. Dock bars skip this test because they come out with thickness 0
    // when nothing in them is visible.
    return;
  }
  CRect r = rest;
  if (horz) {
    // Clamped to what is left, so a frame too small for its bars gives the last ones zero height
    // instead of turning rest inside out.
    size.cy = std::clamp(static_cast<int>(size.cy), 0, std::max(0, rest.Height()));
    if (align == CBRS_ALIGN_BOTTOM) {
      r.top = rest.bottom - size.cy;
      rest.bottom = r.top;
    } else {
      r.bottom = rest.top + size.cy;
      rest.top = r.bottom;
    }
    // A bar shorter than its strip sits at the left end, but the whole strip is used up. The huge
    // length a dock bar reports fails this test and so means the full width.
    if (size.cx < r.Width())
      r.right = r.left + size.cx;
  } else {
    size.cx = std::clamp(static_cast<int>(size.cx), 0, std::max(0, rest.Width()));
    if (align == CBRS_ALIGN_RIGHT) {
      r.left = rest.right - size.cx;
      rest.right = r.left;
    } else {
      r.right = rest.left + size.cx;
      rest.left = r.right;
    }
    if (size.cy < r.Height())
      r.bottom = r.top + size.cy;
  }
  bar->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  if (dock != nullptr)
    dock->LayOutBars(horz ? r.Width() : r.Height());
}

void CFrameWnd::RecalcLayout(BOOL)
{
  if (m_hWnd == nullptr || m_inLayout)
    return;
  // Moving windows sends messages whose handlers may ask for layout again; the flag turns such
  // nested calls away.
  m_inLayout = true;
  // Cleared at the start rather than the end, so a delayed request made while bars are moving
  // still posts its message.
  m_layoutPending = false;
  CRect rest;
  GetClientRect(&rest);
  // Bars of the frame itself (status bar, command line) take the outer edges; then the dock
  // bars: top and bottom across the whole width, left and right in what height is left.
  std::vector<CControlBar*> own;
  // Docked and floating bars are children of other windows and drop out by the parent test. The
  // matches are copied first, so m_bars is not being walked while windows move and handlers run.
  for (CControlBar* bar : m_bars)
    if (!isDockBar(bar) && bar->GetSafeHwnd() != nullptr && ::GetParent(bar->m_hWnd) == m_hWnd)
      own.push_back(bar);
  for (CControlBar* bar : own)
    LayOutBar(bar, rest);
  for (const DockSide& side : kSides)
    if (CDockBar* dock = GetDockBar(side.id))
      LayOutBar(dock, rest);
  if (CWnd* view = GetDlgItem(AFX_IDW_PANE_FIRST))
    view->SetWindowPos(nullptr, rest.left, rest.top, std::max(0, rest.Width()), std::max(0, rest.Height()),
                       SWP_NOZORDER | SWP_NOACTIVATE);
  m_inLayout = false;
}

std::wstring CFrameWnd::GetIdleMessage() const { return L"Ready"; }

std::wstring CFrameWnd::GetMessageString(UINT id) const
{
  if (id == AFX_IDS_IDLEMESSAGE)
    return GetIdleMessage();
  std::wstring text = AfxLoadString(id);
  // Only the part before the first newline is used: "Open a file\nOpen" gives "Open a file".
  // Without a newline, find returns npos and the whole text stays.
  return text.substr(0, text.find(L'\n'));
}

void CFrameWnd::SetMessageText(LPCTSTR text)
{
  if (auto* status = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
    status->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT id) { SetMessageText(GetMessageString(id).c_str()); }

CWnd* CFrameWnd::FocusTarget() const { return GetDlgItem(AFX_IDW_PANE_FIRST); }

void CFrameWnd::FloatingFrameGone(CMiniDockFrameWnd* frame)
{
  // A frame not in the list is ignored, which keeps one from being taken into m_goneFrames twice.
  auto it = std::find(m_floatingFrames.begin(), m_floatingFrames.end(), frame);
  if (it == m_floatingFrames.end())
    return;
  m_floatingFrames.erase(it);
  // Its own handlers may still be running (a drag that docked the bar ends in them): the object
  // goes later.
  m_goneFrames.emplace_back(frame);
}

const MessageMap* CFrameWnd::GetMessageMap() const
{
  static const MessageMap map(CWnd::GetMessageMap(), {
      on<WM_SIZE>(&CFrameWnd::OnSize),
      on<WM_SETFOCUS>(&CFrameWnd::OnSetFocus),
      on<WM_ERASEBKGND>(&CFrameWnd::OnEraseBkgnd),
      onMessage(WM_DELAYEDLAYOUT, &CFrameWnd::OnDelayedLayout),
  });
  return &map;
}

void CFrameWnd::OnSize(UINT kind, int, int)
{
  // A minimised frame has no useful client area; laying out then would squeeze the bars and the
  // view to nothing.
  if (kind != SIZE_MINIMIZED)
    RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
  // The frame passes the keyboard on to its view. With no target, or a hidden one, the focus stays
  // on the frame.
  CWnd* target = FocusTarget();
  if (target != nullptr && target->GetSafeHwnd() != nullptr && ::IsWindowVisible(target->m_hWnd))
    target->SetFocus();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* dc)
{
  CRect r;
  GetClientRect(&r);
  dc->FillSolidRect(&r, GetSysColor(COLOR_APPWORKSPACE));
  return TRUE;
}

// ---- Dock bars ---------------------------------------------------------------------------------

namespace {
constexpr int kDockMargin = 2;  // space around docked bars inside their dock bar
}

BOOL CDockBar::Create(CFrameWnd* frame, UINT id)
{
  DWORD align = CBRS_ALIGN_TOP;
  // An identifier that is in no side entry leaves the dock bar aligned to the top.
  for (const DockSide& side : kSides)
    if (side.id == id)
      align = side.align;
  m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
  return CreateBarWindow(nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | align, CRect(0, 0, 0, 0),
                         frame, id);
}

void CDockBar::AddBar(CControlBar* bar, LPCRECT screenRect)
{
  // Removing first means a bar is listed at most once, and docking it again moves it. m_bars and
  // m_offsets are parallel and must change together.
  RemoveBar(bar);
  int offset = -1;
  if (screenRect != nullptr) {
    CRect mine;
    GetWindowRect(&mine);
    bool horz = (Side() & CBRS_ORIENT_HORZ) != 0;
    // The place is stored relative to the dock bar: a bar dropped at screen x 350 over a dock bar
    // starting at 50 gets 300. Drops before the start clamp to 0, since negative values are kept
    // for bars without a place.
    offset = std::max(0, horz ? static_cast<int>(screenRect->left - mine.left) : static_cast<int>(screenRect->top - mine.top));
  }
  // Placed bars keep the order of their places; a bar without one goes last.
  std::size_t at = m_bars.size();
  // With offsets 0, 300 and -1, a bar dropped at 200 goes in at index 1. One with an equal offset
  // goes after the bar already there.
  if (offset >= 0)
    for (std::size_t i = 0; i < m_bars.size(); ++i)
      if (m_offsets[i] < 0 || m_offsets[i] > offset) {
        at = i;
        break;
      }
  m_bars.insert(m_bars.begin() + static_cast<std::ptrdiff_t>(at), bar);
  m_offsets.insert(m_offsets.begin() + static_cast<std::ptrdiff_t>(at), offset);
}

void CDockBar::RemoveBar(CControlBar* bar)
{
  for (std::size_t i = 0; i < m_bars.size(); ++i) {
    if (m_bars[i] == bar) {
      m_bars.erase(m_bars.begin() + static_cast<std::ptrdiff_t>(i));
      m_offsets.erase(m_offsets.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

BOOL CDockBar::HasBar(const CControlBar* bar) const
{
  return std::find(m_bars.begin(), m_bars.end(), bar) != m_bars.end();
}

int CDockBar::VisibleCount() const
{
  return static_cast<int>(std::count_if(m_bars.begin(), m_bars.end(), [](const CControlBar* b) {
    return b->GetSafeHwnd() != nullptr && (b->GetStyle() & WS_VISIBLE) != 0;
  }));
}

// Fills rows along the dock bar, opening a new one when a bar no longer fits. With length 200 and
// two bars of 120 by 26, the first spans 2 to 122 in a row starting at 2; the second would end at
// 242, past the limit of 198, so it starts at 2 in a row at 28.
std::vector<CDockBar::Placement> CDockBar::Place(int length) const
{
  bool horz = (Side() & CBRS_ORIENT_HORZ) != 0;
  std::vector<Placement> placed;
  int rowStart = kDockMargin, rowThickness = 0, along = kDockMargin;
  std::size_t rowFirst = 0;
  for (std::size_t i = 0; i < m_bars.size(); ++i) {
    CControlBar* bar = m_bars[i];
    if (bar->GetSafeHwnd() == nullptr || (bar->GetStyle() & WS_VISIBLE) == 0)
      continue;
    CSize size = bar->CalcFixedLayout(FALSE, horz);
    int extent = horz ? size.cx : size.cy, thickness = horz ? size.cy : size.cx;
    // A bar sits at its stored offset unless an earlier one reaches past it, in which case it is
    // pushed along. An offset of -1 loses to along and packs the bar directly behind its
    // neighbour.
    int at = std::max(along, m_offsets[i]);
    // The first bar of a row is exempt, so one longer than the dock bar is still placed and leaves
    // no empty row. Wrapping ignores the stored offset but does not change it, so a wider frame
    // restores the place.
    if (placed.size() > rowFirst && at + extent > length - kDockMargin) {
      // No room left on this row: the bar starts the next one.
      rowStart += rowThickness;
      rowThickness = 0;
      rowFirst = placed.size();
      at = kDockMargin;
    }
    Placement p;
    p.bar = bar;
    p.rect = horz ? CRect(at, rowStart, at + extent, rowStart + thickness)
                  : CRect(rowStart, at, rowStart + thickness, at + extent);
    placed.push_back(p);
    along = at + extent;
    rowThickness = std::max(rowThickness, thickness);
  }
  return placed;
}

CSize CDockBar::CalcFixedLayout(BOOL, BOOL horz)
{
  int thickness = 0;
  // The far edge of the furthest row is the thickness: in the example at Place the second row ends
  // at 54, and the margin makes 56. Without visible bars it stays 0 and the dock bar vanishes.
  for (const Placement& p : Place(m_lastLength))
    thickness = std::max(thickness, static_cast<int>(horz ? p.rect.bottom : p.rect.right));
  if (thickness > 0)
    thickness += kDockMargin;
  return horz ? CSize(32767, thickness) : CSize(thickness, 32767);
}

void CDockBar::LayOutBars(int length)
{
  m_lastLength = length;
  for (const Placement& p : Place(length))
    p.bar->SetWindowPos(nullptr, p.rect.left, p.rect.top, p.rect.Width(), p.rect.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
}

const MessageMap* CDockBar::GetMessageMap() const
{
  static const MessageMap map(CControlBar::GetMessageMap(), {
      on<WM_PAINT>(&CDockBar::OnPaint),
      on<WM_ERASEBKGND>(&CDockBar::OnEraseBkgnd),
  });
  return &map;
}

void CDockBar::OnPaint()
{
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
}

// ---- Floating frames ---------------------------------------------------------------------------

BOOL CMiniDockFrameWnd::Create(CFrameWnd* dockSite, CControlBar* bar, CPoint topLeft)
{
  // Set before CreateEx, because messages sent during creation already reach WindowProc, which
  // looks at m_dockSite.
  m_dockSite = dockSite;
  m_bar = bar;
  std::wstring title = bar->GetWindowText();
  if (!CreateEx(WS_EX_TOOLWINDOW, nullptr, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                topLeft.x, topLeft.y, 40, 20, dockSite->GetSafeHwnd(), nullptr))
    return FALSE;
  SendMessage(WM_NCACTIVATE, TRUE);
  return TRUE;
}

void CMiniDockFrameWnd::FitToBar()
{
  if (m_bar == nullptr || m_bar->GetSafeHwnd() == nullptr)
    return;
  bool horz = m_bar->IsHorizontal();
  CSize size = m_bar->CalcDynamicLayout(-1, horz ? LM_HORZ | LM_COMMIT : LM_COMMIT);
  // Turns the bar's size into the window's outer size. The adjusted rectangle can have a negative
  // corner, so just its width and height are used, and the window keeps its place on screen.
  CRect frame(0, 0, size.cx, size.cy);
  ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
  CRect now;
  GetWindowRect(&now);
  SetWindowPos(nullptr, now.left, now.top, frame.Width(), frame.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  m_bar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The usual direction is reversed here: the frame takes its size from the bar instead of arranging
// bars inside itself.
void CMiniDockFrameWnd::RecalcLayout(BOOL) { FitToBar(); }

void CMiniDockFrameWnd::ReleaseBar()
{
  // Called once the bar has moved to a dock bar. Clearing the pointer first keeps handlers that
  // run during destruction from touching it.
  m_bar = nullptr;
  DestroyWindow();
}

void CMiniDockFrameWnd::BarGone()
{
  // With no bar left, the WM_CLOSE posted below makes OnClose destroy the frame rather than hide a
  // bar.
  m_bar = nullptr;
  if (m_destroying || m_hWnd == nullptr)
    return;
  // Not from inside the bar's own destruction: the frame closes itself once that is over.
  ShowWindow(SW_HIDE);
  PostMessage(WM_CLOSE);
}

LRESULT CMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // What the floating bar's controls tell their parent belongs to the frame the bar docks in.
  if ((message == WM_COMMAND || message == WM_NOTIFY) && m_dockSite != nullptr && m_dockSite->GetSafeHwnd() != nullptr) {
    LRESULT result = 0;
    // The frame's own handlers get the first chance; what they leave goes on to the dock site, so
    // a toolbar's commands work the same floating or docked.
    if (OnWndMsg(message, wParam, lParam, &result))
      return result;
    return m_dockSite->SendMessage(message, wParam, lParam);
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

const MessageMap* CMiniDockFrameWnd::GetMessageMap() const
{
  static const MessageMap map(CFrameWnd::GetMessageMap(), {
      on<WM_CLOSE>(&CMiniDockFrameWnd::OnClose),
      on<WM_NCLBUTTONDOWN>(&CMiniDockFrameWnd::OnNcLButtonDown),
      on<WM_DESTROY>(&CMiniDockFrameWnd::OnDestroy),
      on<WM_NCACTIVATE>(&CMiniDockFrameWnd::OnNcActivate),
      on<WM_MOUSEACTIVATE>(&CMiniDockFrameWnd::OnMouseActivate),
  });
  return &map;
}

// No target means OnSetFocus in the base class moves the focus nowhere.
CWnd* CMiniDockFrameWnd::FocusTarget() const { return nullptr; }

void CMiniDockFrameWnd::OnClose()
{
  // The close box hides the bar; it stays made, to be shown again.
  if (m_bar != nullptr && m_dockSite != nullptr)
    m_dockSite->ShowControlBar(m_bar, FALSE, FALSE);
  else
    DestroyWindow();
}

BOOL CMiniDockFrameWnd::OnNcActivate(BOOL)
{
  // A floating bar belongs to the editor's window: its caption looks active along with it, not
  // only while the person works in the bar.
  return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, TRUE, 0));
}

int CMiniDockFrameWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
  // Clicking a floating bar leaves the editor's window active, with the keyboard where it was.
  return MA_NOACTIVATE;
}

void CMiniDockFrameWnd::OnDestroy()
{
  // Destroying the frame can destroy the bar inside it, whose BarGone call must then leave the
  // dying window alone.
  m_destroying = true;
  Default();
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT hitTest, CPoint point)
{
  // A drag may dock the bar and destroy this window, so after it the handler returns without
  // touching anything. Default runs when the drag was not taken up.
  if (hitTest == HTCAPTION && m_bar != nullptr && win::detail::trackBarDrag(m_bar, point))
    return;
  Default();
}

void CMiniDockFrameWnd::PostNcDestroy()
{
  // The object does not delete itself here; it hands itself to the dock site, which frees it
  // later.
  if (m_dockSite != nullptr)
    m_dockSite->FloatingFrameGone(this);
}
