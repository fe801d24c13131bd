/*
 * Works out where the buttons lie and answers questions about those places. layout() stores a
 * client rectangle in each button; extent(), rows(), itemAt(), arrowRect() and partAt() read the
 * stored rectangles, so their answers are as fresh as the last layout(). autoSize() then fits the
 * window around extent().
 */
#include "win/impl/ToolbarControl.h"

#include <algorithm>

namespace win::controls::toolbar {

SIZE Toolbar::buttonSize() const
{
  if (m_buttonSize)
    return *m_buttonSize;
  return {m_bitmap.cx + m_padding.cx, m_bitmap.cy + m_padding.cy};
}

// A whole drop-down gets an arrow whatever the extended style; a plain drop-down needs
// TBSTYLE_EX_DRAWDDARROWS as well.
bool Toolbar::hasArrowPart(const TBBUTTON& b) const
{
  if (isSeparator(b))
    return false;
  if (b.fsStyle & BTNS_WHOLEDROPDOWN)
    return true;
  return (b.fsStyle & BTNS_DROPDOWN) && (m_exStyle & TBSTYLE_EX_DRAWDDARROWS);
}

// The button's own cx wins, even for a separator. For a separator without one, iBitmap is a width
// in pixels, not a picture.
int Toolbar::widthOf(const Button& b) const
{
  if (b.cx > 0)
    return b.cx;
  if (isSeparator(b.tb))
    return b.tb.iBitmap > 0 ? b.tb.iBitmap : kDefaultSeparator;
  return buttonSize().cx + (hasArrowPart(b.tb) ? kArrowWidth : 0);
}

void Toolbar::layout()
{
  SIZE size = buttonSize();
  RECT client = this->client();
  bool wrapable = (style() & TBSTYLE_WRAPABLE) != 0 && !vertical();
  int x = m_indent, y = 0;
  bool rowEmpty = true;
  for (Button& b : m_buttons) {
    // An empty rectangle keeps no stale place for a hidden button, and x and y stay put so the
    // next button closes the gap.
    if (isHidden(b.tb)) {
      b.rect = {};
      continue;
    }
    int width = widthOf(b);
    bool separator = isSeparator(b.tb);
    if (vertical()) {
      // A column: each button under the last, a separator a gap of its width.
      int height = separator ? width : size.cy;
      b.rect = {0, y, separator ? size.cx : width, y + height};
      y += height;
      continue;
    }
    // With client.right 100 and buttons 23 wide from x 0, the fourth ends at 92 and the fifth
    // would end at 115, so it starts a new row. rowEmpty stops a button wider than the window from
    // wrapping again and leaving a blank row.
    if (wrapable && !rowEmpty && x + width > client.right) {
      x = m_indent;
      y += size.cy;
    }
    b.rect = {x, y, x + width, y + size.cy};
    x += width;
    rowEmpty = false;
    // A separator 8 wide at x 60 in a first row 22 high becomes {0, 22, 60, 30}, and the next row
    // starts at y 30.
    if (b.tb.fsState & TBSTATE_WRAP) {
      // A wrapping separator is a gap between the rows, as wide as the row it ends.
      if (separator)
        b.rect = {0, b.rect.bottom, b.rect.left, b.rect.bottom + width};
      x = m_indent;
      y += size.cy + (separator ? width : 0);
      rowEmpty = true;
    }
  }
  // The tooltip's tools hold copies of the rectangles, so they are renewed with each layout.
  syncTools();
  InvalidateRect(m_hwnd, nullptr, TRUE);
}

SIZE Toolbar::extent() const
{
  SIZE s{0, 0};
  for (const Button& b : m_buttons)
    if (!isHidden(b.tb)) {
      s.cx = std::max<LONG>(s.cx, b.rect.right);
      s.cy = std::max<LONG>(s.cy, b.rect.bottom);
    }
  return s;
}

// Counts changes of top edge, not buttons. Separators are left out because a wrapping one has a
// top of its own between two rows.
int Toolbar::rows() const
{
  int count = 0, lastTop = -1;
  for (const Button& b : m_buttons)
    if (!isHidden(b.tb) && !isSeparator(b.tb) && b.rect.top != lastTop) {
      lastTop = b.rect.top;
      ++count;
    }
  return count;
}

void Toolbar::autoSize()
{
  DWORD s = style();
  if (s & CCS_NORESIZE)
    return;
  HWND parent = GetParent(m_hwnd);
  RECT window{};
  GetWindowRect(m_hwnd, &window);
  // SetWindowPos takes parent coordinates for a child, so the kept edges are converted from screen
  // coordinates first.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
  RECT clientRect = client();
  int frameX = (window.right - window.left) - clientRect.right;
  int frameY = (window.bottom - window.top) - clientRect.bottom;
  SIZE need = extent();
  // A toolbar with nothing visible still gets the height of one button.
  if (need.cy == 0)
    need.cy = buttonSize().cy;
  RECT area{};
  if (parent != nullptr)
    GetClientRect(parent, &area);
  bool align = (s & CCS_NOPARENTALIGN) == 0 && parent != nullptr;
  if (vertical()) {
    int width = need.cx + frameX;
    // CCS_BOTTOM shares a bit with CCS_TOP, so the whole value is compared; a plain bit test would
    // take a top toolbar for a bottom one.
    int left = align && (s & CCS_BOTTOM) == CCS_BOTTOM ? area.right - width : align ? 0 : window.left;
    SetWindowPos(m_hwnd, nullptr, left, align ? 0 : window.top, width, align ? area.bottom : window.bottom - window.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    int height = need.cy + frameY;
    int top = align && (s & CCS_BOTTOM) == CCS_BOTTOM ? area.bottom - height : align ? 0 : window.top;
    SetWindowPos(m_hwnd, nullptr, align ? 0 : window.left, top, align ? area.right : window.right - window.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

int Toolbar::itemAt(POINT p) const
{
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (!isHidden(m_buttons[i].tb) && PtInRect(&m_buttons[i].rect, p))
      return static_cast<int>(i);
  return -1;
}

// Encodes a miss in the sign: of 5 buttons, button 2 gives 2, a separator there gives -3, and a
// point on nothing gives -6.
LRESULT Toolbar::hitTestMessage(POINT p) const
{
  int i = itemAt(p);
  if (i < 0)
    return -1 - static_cast<LRESULT>(m_buttons.size());
  return isSeparator(m_buttons[static_cast<std::size_t>(i)].tb) ? -1 - i : i;
}

RECT Toolbar::arrowRect(const Button& b) const
{
  if (!hasArrowPart(b.tb))
    return {};
  return {b.rect.right - kArrowWidth, b.rect.top, b.rect.right, b.rect.bottom};
}

// Decides what a press does. A drop-down button without a drawn arrow opens from anywhere on it;
// with one, the rightmost kArrowWidth pixels open it and the rest is an ordinary button.
Part Toolbar::partAt(int index, POINT p) const
{
  if (!validIndex(index))
    return Part::None;
  const Button& b = m_buttons[static_cast<std::size_t>(index)];
  if (isSeparator(b.tb) || (b.tb.fsState & TBSTATE_ENABLED) == 0)
    return Part::None;
  if (b.tb.fsStyle & BTNS_WHOLEDROPDOWN)
    return Part::Arrow;
  if (b.tb.fsStyle & BTNS_DROPDOWN) {
    if ((m_exStyle & TBSTYLE_EX_DRAWDDARROWS) == 0)
      return Part::Arrow;
    RECT arrow = arrowRect(b);
    return PtInRect(&arrow, p) ? Part::Arrow : Part::Main;
  }
  return Part::Main;
}

}  // namespace win::controls::toolbar
