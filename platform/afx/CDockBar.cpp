// Dock bars: one side of a frame, holding the bars docked there in rows.

#include <algorithm>

#include "afx/CDC.h"
#include "afx/CFrameWnd.h"
#include "afx/impl/DockSides.h"
#include "win/sysparams.h"

using afx::detail::DockSide;
using afx::detail::kSides;

BOOL CDockBar::Create(CFrameWnd* frame, UINT id)
{
  // The side follows from the id; an id not in the table docks at the top.
  DWORD align = CBRS_ALIGN_TOP;
  for (const DockSide& side : kSides)
    if (side.id == id)
      align = side.align;
  m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
  return CreateBarWindow(nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | align, CRect(0, 0, 0, 0),
                         frame, id);
}

void CDockBar::AddBar(CControlBar* bar, LPCRECT screenRect)
{
  // Taken out first, so docking a bar again moves it instead of listing it twice.
  RemoveBar(bar);
  int offset = -1;
  if (screenRect != nullptr) {
    CRect mine;
    GetWindowRect(&mine);
    bool horz = (Side() & CBRS_ORIENT_HORZ) != 0;
    // The place is kept as a distance along this side, never below 0; -1 stands for a bar that
    // gave none.
    offset = std::max(0, horz ? static_cast<int>(screenRect->left - mine.left) : static_cast<int>(screenRect->top - mine.top));
  }
  // Placed bars keep the order of their places; a bar without one goes last.
  std::size_t at = m_bars.size();
  if (offset >= 0)
    for (std::size_t i = 0; i < m_bars.size(); ++i)
      if (m_offsets[i] < 0 || m_offsets[i] > offset) {
        at = i;
        break;
      }
  // The two lists run in parallel: entry i of one belongs to entry i of the other, so they must
  // change together.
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

// Works out the rows without moving a bar, so that measuring and laying out share one result.
// "Along" and "extent" run with the side, "thickness" across it.
std::vector<CDockBar::Placement> CDockBar::Place(int length) const
{
  bool horz = (Side() & CBRS_ORIENT_HORZ) != 0;
  std::vector<Placement> placed;
  int rowStart = kMargin, rowThickness = 0, along = kMargin;
  std::size_t rowFirst = 0;
  for (std::size_t i = 0; i < m_bars.size(); ++i) {
    CControlBar* bar = m_bars[i];
    // A hidden bar takes no room but keeps its entry, and so its place when shown again.
    if (bar->GetSafeHwnd() == nullptr || (bar->GetStyle() & WS_VISIBLE) == 0)
      continue;
    CSize size = bar->CalcFixedLayout(FALSE, horz);
    int extent = horz ? size.cx : size.cy, thickness = horz ? size.cy : size.cx;
    // A bar gets the place it asked for unless the one before it reaches further.
    int at = std::max(along, m_offsets[i]);
    // The first bar of a row stays even if it is too long, as a new row would not help it.
    if (placed.size() > rowFirst && at + extent > length - kMargin) {
      // No room left on this row: the bar starts the next one.
      rowStart += rowThickness;
      rowThickness = 0;
      rowFirst = placed.size();
      at = kMargin;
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
  // Measures with the length of the last layout, since the number of rows depends on it.
  for (const Placement& p : Place(m_lastLength))
    thickness = std::max(thickness, static_cast<int>(horz ? p.rect.bottom : p.rect.right));
  // With no visible bars the thickness stays 0 and the side takes no room.
  if (thickness > 0)
    thickness += kMargin;
  return horz ? CSize(32767, thickness) : CSize(thickness, 32767);
}

void CDockBar::LayOutBars(int length)
{
  // Remembered before placing, so the next CalcFixedLayout measures the same rows.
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
