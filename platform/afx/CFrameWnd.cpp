/*
 * Shares a frame window's client area among its control bars and the view, and moves bars between
 * the dock bars and small floating frames. Docking or floating a bar changes its style, parent and
 * list membership first, and RecalcLayout then passes one shrinking rectangle from bar to bar
 * through LayOutBar and hands what is left to the view. Two flags steer this: one stops a layout
 * from starting inside another, the other folds repeated delayed requests into a single posted
 * message. Bars are only referred to here, while dock bars and floating frames are owned and
 * deleted by the frame.
 */
#include "afx/CFrameWnd.h"

#include <algorithm>
#include <utility>

#include "afx/CDC.h"
#include "afx/impl/DockSides.h"
#include "res/resources.h"
#include "win/sysparams.h"

using afx::detail::DockSide;
using afx::detail::kSides;

namespace {

bool isDockBar(const CControlBar* bar) { return dynamic_cast<const CDockBar*>(bar) != nullptr; }

// Posted to a frame whose layout waits (DelayRecalcLayout); in the framework's private range.
constexpr UINT WM_DELAYEDLAYOUT = 0x0369;

}  // namespace

CFrameWnd::~CFrameWnd()
{
  // The window is destroyed only while the handle map still names this object, and before the dock
  // bars and floating frames are deleted, since its destruction sends messages that may reach
  // them.
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
    DestroyWindow();
  for (CMiniDockFrameWnd* frame : m_floatingFrames)
    delete frame;
  // FloatingFrameGone takes a frame out of m_floatingFrames before putting it here, so no frame is
  // deleted by both steps.
  m_goneFrames.clear();
  for (CDockBar* bar : m_dockBars)
    delete bar;
}

CFrameWnd* CFrameWnd::FrameOf(const CWnd* wnd)
{
  // The walk starts at the window itself. GetParent gives the owner for an owned popup, so a popup
  // leads on to its owner's frame; a bar that floats leads to its small frame, not to the dock
  // site.
  for (HWND h = wnd != nullptr ? wnd->GetSafeHwnd() : nullptr; h != nullptr; h = ::GetParent(h))
    if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(h)))
      return frame;
  return nullptr;
}

void CFrameWnd::AddControlBar(CControlBar* bar)
{
  // A bar already listed is not added again, so docking and floating can register it each time.
  if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
    m_bars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
  std::erase(m_bars, bar);
  // Each dock bar is asked, whichever one holds the bar. No layout runs here, so the room is
  // closed up by the next RecalcLayout.
  for (CDockBar* dock : m_dockBars)
    dock->RemoveBar(bar);
}

void CFrameWnd::EnableDocking(DWORD dockStyle)
{
  for (const DockSide& side : kSides) {
    // A side that already has its dock bar is passed over, so a second call adds just the new
    // sides.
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
    // A side counts only if the bar allows it and the frame has a dock bar there. A bar that
    // allows top and left, on a frame with just a left dock bar, gets null for top and goes on to
    // left. If no side fits, target stays null and the other overload changes nothing.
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
  // Read before anything changes: below, the floating flag is cleared and the bar gets a new
  // parent, after which the small frame could not be found from the bar.
  CMiniDockFrameWnd* oldFrame = bar->IsFloating() ? dynamic_cast<CMiniDockFrameWnd*>(bar->GetParentFrame()) : nullptr;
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
  // The small frame goes only after SetParent has moved the bar out, because destroying a window
  // destroys its children too.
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
  // A bar that floats already keeps its frame, which is moved and refitted. The docked area does
  // not change, so this path needs no layout.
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
  // Frames retired by FloatingFrameGone are deleted here, when another frame is about to be made,
  // or else in the destructor.
  m_goneFrames.clear();
  auto* frame = new CMiniDockFrameWnd;
  // The frame is created before the bar is touched, so on failure the bar stays docked where it
  // was.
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
  // Without SWP_NOMOVE this also puts the bar at the top-left corner of its new parent;
  // SWP_FRAMECHANGED makes Windows work out its borders again.
  bar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  frame->FitToBar();
  // Tests the bar's own visible flag. IsWindowVisible would also depend on the parent frame, so a
  // hidden bar is told apart here from one whose frame is not shown yet.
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
    // The comparison with this keeps the main frame from being hidden along with a bar.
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
  // Three requests in a row post one message, since the flag stays set until RecalcLayout clears
  // it.
  if (m_hWnd == nullptr || m_layoutPending)
    return;
  m_layoutPending = true;
  PostMessage(WM_DELAYEDLAYOUT);
}

LRESULT CFrameWnd::OnDelayedLayout(WPARAM, LPARAM)
{
  // A direct RecalcLayout in the meantime has cleared the flag, and the late message then does
  // nothing.
  if (m_layoutPending)
    RecalcLayout();
  return 0;
}

void CFrameWnd::LayOutBar(CControlBar* bar, CRect& rest)
{
  DWORD align = bar->m_dwStyle & CBRS_ALIGN_ANY;
  // A bar without any alignment is laid out like one at the top.
  bool horz = (align & CBRS_ORIENT_HORZ) != 0 || align == 0;
  auto* dock = dynamic_cast<CDockBar*>(bar);
  CSize size;
  if (dock != nullptr) {
    dock->m_lastLength = horz ? rest.Width() : rest.Height();
    size = dock->CalcFixedLayout(TRUE, horz);
  } else if ((bar->GetStyle() & WS_VISIBLE) != 0) {
    // A hidden bar takes no room; dock bars are measured above without this test.
    size = bar->CalcFixedLayout(TRUE, horz);
  } else {
    return;
  }
  // The bar takes its thickness off its side of what is left, and of its length what it needs.
  auto across = horz ? std::pair(&RECT::top, &RECT::bottom) : std::pair(&RECT::left, &RECT::right);
  auto along = horz ? std::pair(&RECT::left, &RECT::right) : std::pair(&RECT::top, &RECT::bottom);
  // Member pointers let the same arithmetic serve all four sides. With 800 by 600 left, a bottom
  // bar 20 high gets 580 to 600 and leaves 0 to 580; a top bar 28 high then gets 0 to 28, and 28
  // to 580 remains.
  auto [nearEdge, farEdge] = across;
  // Never below zero, because std::clamp needs an upper bound no smaller than its lower one. A bar
  // 30 thick in a room of 10 gets 10.
  int room = std::max(0, static_cast<int>(rest.*farEdge - rest.*nearEdge));
  int thickness = std::clamp(static_cast<int>(horz ? size.cy : size.cx), 0, room);
  int length = horz ? size.cx : size.cy;
  CRect r = rest;
  if (align == (horz ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT)) {
    r.*nearEdge = rest.*farEdge - thickness;
    rest.*farEdge = r.*nearEdge;
  } else {
    r.*farEdge = rest.*nearEdge + thickness;
    rest.*nearEdge = r.*farEdge;
  }
  // Only shortens the bar. The strip has already left rest at full length, so the part beyond a
  // short bar does not go to the view.
  if (length < r.*along.second - r.*along.first)
    r.*along.second = r.*along.first + length;
  bar->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  if (dock != nullptr)
    dock->LayOutBars(horz ? r.Width() : r.Height());
}

void CFrameWnd::RecalcLayout(BOOL)
{
  // SetWindowPos sends size messages before it returns, and a handler may ask for a layout again;
  // such a nested call is dropped.
  if (m_hWnd == nullptr || m_inLayout)
    return;
  m_inLayout = true;
  m_layoutPending = false;
  CRect rest;
  GetClientRect(&rest);
  // Bars of the frame itself (status bar, command line) take the outer edges; then the dock
  // bars: top and bottom across the whole width, left and right in what height is left.
  std::vector<CControlBar*> own;
  // Docked and floating bars have another parent and drop out here. The list is gathered first, so
  // m_bars is not being walked while moving windows sends messages.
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
  // Without a line break find gives npos and substr keeps the whole text; "Open a file\nOpen"
  // becomes "Open a file".
  return text.substr(0, text.find(L'\n'));
}

void CFrameWnd::SetMessageText(LPCTSTR text)
{
  // Without a status bar the cast gives null and the text is dropped.
  if (auto* status = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
    status->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT id) { SetMessageText(GetMessageString(id).c_str()); }

CWnd* CFrameWnd::FocusTarget() const { return GetDlgItem(AFX_IDW_PANE_FIRST); }

void CFrameWnd::FloatingFrameGone(CMiniDockFrameWnd* frame)
{
  // A frame no longer listed is ignored, so a repeated call cannot give it two owners.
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
  // A minimized window has no useful client area, and a layout would squeeze the bars to nothing.
  if (kind != SIZE_MINIMIZED)
    RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
  CWnd* target = FocusTarget();
  // A hidden or missing target is passed over, and the focus then stays on the frame.
  if (target != nullptr && target->GetSafeHwnd() != nullptr && ::IsWindowVisible(target->m_hWnd))
    target->SetFocus();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* dc)
{
  CRect r;
  GetClientRect(&r);
  dc->FillSolidRect(&r, GetSysColor(COLOR_APPWORKSPACE));
  // TRUE tells Windows that the background is done, so it does not erase it again.
  return TRUE;
}
