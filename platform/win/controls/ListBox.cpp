// The "ListBox" class with one selection: items added, inserted, deleted and sorted, chosen with
// the mouse or the arrow keys (LBN_SELCHANGE and LBN_DBLCLK to the parent with LBS_NOTIFY),
// scrolled by the wheel, drawn as text or by the owner.

#include <algorithm>

#include "win/controls/ControlState.h"
#include "win/controls/ItemList.h"
#include "win/controls/SystemClasses.h"
#include "win/sysparams.h"

namespace win::controls {

namespace {

// Filled by position, so the order must be that of the fields in ItemList::Messages, with the
// error value last.
const ItemList::Messages kListMessages{LB_ADDSTRING,     LB_INSERTSTRING, LB_DELETESTRING,  LB_RESETCONTENT,
                                       LB_GETTEXT,       LB_GETTEXTLEN,   LB_GETCOUNT,      LB_FINDSTRING,
                                       LB_FINDSTRINGEXACT, LB_GETITEMDATA, LB_SETITEMDATA,   LB_ERR};

// m_selected and m_top are indexes into m_items, so whatever shifts the items must adjust them.
// Choices by mouse and keyboard go through choose(), which can notify the parent; LB_SETCURSEL and
// LB_SELECTSTRING set the selection directly and send no LBN_SELCHANGE. Both ways end in scrollTo,
// which clamps m_top and repaints.
class ListBox : public ControlState {
 public:
  using ControlState::ControlState;

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    LRESULT result = 0;
    // Taken before m_items.handle, which would remove the item but leave selection and scroll
    // position as they were.
    if (message == LB_DELETESTRING)
      return deleteItem(static_cast<int>(wParam));
    if (m_items.handle(kListMessages, message, wParam, lParam, result)) {
      // An item placed at or above the selected one pushes it down: with 2 selected, a sorted add
      // landing at 1 makes it 3.
      if (message == LB_ADDSTRING && m_selected >= static_cast<int>(result))
        ++m_selected;
      // A failed insert returns LB_ERR, which is -1, and without the first test even an empty
      // selection would count as at or below it.
      if (message == LB_INSERTSTRING && result >= 0 && m_selected >= static_cast<int>(result))
        ++m_selected;
      if (message == LB_RESETCONTENT)
        m_selected = -1, m_top = 0;
      if (ItemList::changes(kListMessages, message))
        redraw();
      return result;
    }
    switch (message) {
      case WM_CREATE:
        m_items.setSorted((style() & LBS_SORT) != 0);
        m_itemHeight = itemHeightFor(font());
        return 0;
      case WM_SETFONT:
        // Must come first, since font() returns what this stores and the height is measured from
        // it. The new height replaces one set by LB_SETITEMHEIGHT.
        handleCommon(message, wParam, lParam);
        m_itemHeight = itemHeightFor(font());
        return 0;
      case WM_PAINT: paint(); return 0;
      case WM_ERASEBKGND: return 1;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        if (style() & LBS_NOTIFY)
          notify(message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        redraw();
        return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: {
        SetFocus(m_hwnd);
        // The bar is tested first because indexAt looks at y alone and would find an item beside
        // it. A click on the thumb returns the present top and so ends here too.
        if (int top = scroll().clicked(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); top >= 0) {
          scrollTo(top);
          return 0;
        }
        int index = indexAt(GET_Y_LPARAM(lParam));
        if (index >= 0)
          choose(index);
        if (message == WM_LBUTTONDBLCLK && index >= 0 && (style() & LBS_NOTIFY))
          notify(LBN_DBLCLK);
        return 0;
      }
      case WM_MOUSEWHEEL:
        // One notch up is 120, so m_top falls by 3; scrollTo keeps the result in range.
        scrollTo(m_top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
        return 0;
      case WM_KEYDOWN: key(static_cast<UINT>(wParam)); return 0;
      case LB_SETCURSEL:
        // An index without an item clears the selection, as -1 does.
        m_selected = m_items.valid(static_cast<int>(wParam)) ? static_cast<int>(wParam) : -1;
        showSelected();
        return m_selected < 0 && static_cast<int>(wParam) != -1 ? LB_ERR : m_selected;
      case LB_GETCURSEL: return m_selected;
      case LB_GETSEL: return m_items.valid(static_cast<int>(wParam)) ? (static_cast<int>(wParam) == m_selected) : LB_ERR;
      case LB_SELECTSTRING: {
        int found = m_items.find(static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam), false);
        if (found < 0)
          return LB_ERR;
        m_selected = found;
        showSelected();
        return found;
      }
      case LB_GETTOPINDEX: return m_top;
      case LB_SETTOPINDEX: scrollTo(static_cast<int>(wParam)); return LB_OKAY;
      case LB_GETITEMRECT: {
        if (!m_items.valid(static_cast<int>(wParam)) || lParam == 0)
          return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = itemRect(static_cast<int>(wParam));
        return LB_OKAY;
      }
      case LB_SETITEMHEIGHT:
        // At least 1, because visibleCount and indexAt divide by it.
        m_itemHeight = std::max(1, static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam))));
        redraw();
        return LB_OKAY;
      case LB_GETITEMHEIGHT: return m_itemHeight;
      default: return handleCommon(message, wParam, lParam);
    }
  }

 private:
  LRESULT dialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
  // Whole items only: a height of 100 with items of 16 gives 6. At least 1, so that paging and
  // scrolling still work in a box lower than one item.
  int visibleCount() const { return std::max(1, static_cast<int>(client().bottom) / m_itemHeight); }
  ListScroll scroll() const
  {
    ListScroll bar;
    bar.area = client();
    bar.top = m_top;
    bar.visible = visibleCount();
    bar.count = m_items.count();
    return bar;
  }
  RECT itemRect(int index) const
  {
    RECT r = scroll().items();
    // Relative to the first item shown: with m_top 3 and a height of 16, item 5 spans 32 to 48.
    // Items above m_top get negative positions.
    int top = (index - m_top) * m_itemHeight;
    return RECT{r.left, top, r.right, top + m_itemHeight};
  }
  int indexAt(int y) const
  {
    int index = m_top + y / m_itemHeight;
    // The sign of y needs its own test, since the division rounds towards zero and y = -5 would
    // otherwise hit the top item.
    return y >= 0 && m_items.valid(index) ? index : -1;
  }

  LRESULT deleteItem(int index)
  {
    if (!m_items.remove(index))
      return LB_ERR;
    if (m_selected == index)
      m_selected = -1;
    else if (m_selected > index)
      --m_selected;
    // The list is shorter now, so m_top may lie past its new limit; this clamps it and repaints.
    scrollTo(m_top);
    return m_items.count();
  }

  void scrollTo(int top)
  {
    // The last top still fills the view: 20 items with 6 visible stop at 14. A list that fits
    // stays at 0.
    m_top = std::clamp(top, 0, std::max(0, m_items.count() - visibleCount()));
    redraw();
  }

  // Scrolls no further than needed: with m_top 0 and 6 visible, selecting 9 makes m_top 4. With
  // nothing selected, m_top is just clamped.
  void showSelected()
  {
    if (m_selected >= 0 && m_selected < m_top)
      m_top = m_selected;
    else if (m_selected >= m_top + visibleCount())
      m_top = m_selected - visibleCount() + 1;
    scrollTo(m_top);
  }

  // The person's choice: a changed selection tells the parent.
  void choose(int index)
  {
    // Compared before m_selected is overwritten; choosing the same item again sends no
    // LBN_SELCHANGE.
    bool changed = index != m_selected;
    m_selected = index;
    showSelected();
    if (changed && (style() & LBS_NOTIFY))
      notify(LBN_SELCHANGE);
  }

  void key(UINT vk)
  {
    // With no items movedIndex could return 0 or -1, and choose would take that as a choice.
    if (m_items.count() == 0)
      return;
    int at = movedIndex(vk, m_selected, m_items.count(), visibleCount());
    if (at != -2)
      choose(at);
  }

  void paint()
  {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT r = client();
    // colors() has the parent set the text colour in dc, so it must run before GetTextColor below
    // reads it.
    FillRect(dc, &r, colors(dc, WM_CTLCOLORLISTBOX));
    ItemDrawing how{GetParent(m_hwnd), m_hwnd, ODT_LISTBOX, (style() & LBS_OWNERDRAWFIXED) != 0, font(),
                    GetTextColor(dc)};
    bool hasFocus = focused();
    // One item more than visibleCount, for the one partly visible at the bottom.
    for (int i = m_top; i < m_items.count() && i < m_top + visibleCount() + 1; ++i) {
      UINT state = (i == m_selected ? ODS_SELECTED : 0) | (enabled() ? 0 : ODS_DISABLED);
      // With nothing selected, the top item carries the focus mark, so that the focus can still be
      // seen.
      if (hasFocus && (i == m_selected || (m_selected < 0 && i == m_top)))
        state |= ODS_FOCUS;
      drawItem(dc, how, m_items, i, itemRect(i), state);
    }
    scroll().draw(dc);
    EndPaint(m_hwnd, &ps);
  }

  ItemList m_items;
  int m_selected = -1;
  int m_top = 0;
  // Replaced by the font's height at WM_CREATE; it must stay above zero.
  int m_itemHeight = 16;
};

}  // namespace

void registerListBoxClass() { registerControlClass(WC_LISTBOXW, controlProc<ListBox>); }

}  // namespace win::controls
