/*
 * Holds the items of a list and the drawing and movement that go with them. A control passes its
 * messages to ItemList::handle, which recognises them by the numbers in a Messages table and turns
 * them into calls of add, insert, remove and find. For painting, drawItem shows one item, while
 * ListScroll works out its bar from area, top, visible and count, which the caller fills in anew.
 * Selection and scroll position belong to the control, which must correct them when items move.
 */
#include "win/controls/ItemList.h"

#include <algorithm>
#include <cwchar>

#include "rx/textconv.h"

namespace win::controls {

namespace {

bool lessNoCase(const std::wstring& a, const std::wstring& b) { return toUpper(a) < toUpper(b); }

}  // namespace

// A sorted list places the text after its equals: "apple" added to "Apple", "pear" goes to index
// 1. The binary search relies on the items being in order already, which insert() and setSorted()
// do not see to.
int ItemList::add(const std::wstring& text)
{
  if (!m_sorted) {
    m_items.push_back({text, 0});
    return count() - 1;
  }
  auto it = std::upper_bound(m_items.begin(), m_items.end(), text,
                             [](const std::wstring& t, const Item& item) { return lessNoCase(t, item.text); });
  it = m_items.insert(it, Item{text, 0});
  return static_cast<int>(it - m_items.begin());
}

int ItemList::insert(LONG_PTR index, const std::wstring& text)
{
  if (index == -1)
    index = count();
  // An index equal to count is allowed and appends.
  if (index < 0 || index > count())
    return -1;
  m_items.insert(m_items.begin() + index, Item{text, 0});
  return static_cast<int>(index);
}

bool ItemList::remove(LONG_PTR index)
{
  if (!valid(index))
    return false;
  m_items.erase(m_items.begin() + index);
  return true;
}

int ItemList::find(LONG_PTR after, const std::wstring& text, bool exact) const
{
  int n = count();
  if (n == 0)
    return -1;
  std::wstring wanted = toUpper(text);
  // Begins after the given item and wraps, so that item is tested last: with 4 items and after = 2
  // the order is 3, 0, 1, 2. An invalid index starts at 0.
  int start = valid(after) ? static_cast<int>(after) + 1 : 0;
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    std::wstring candidate = toUpper(at(i).text);
    // compare cuts the candidate to the length of the wanted text, so a shorter candidate does not
    // match, and an empty prefix matches the first item tested.
    if (exact ? candidate == wanted : candidate.compare(0, wanted.size(), wanted) == 0)
      return i;
  }
  return -1;
}

// Returns false, with result untouched, for a message outside the table, so the caller can go on
// to its own cases.
bool ItemList::handle(const Messages& m, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  auto text = [lParam] { return std::wstring(lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L""); };
  // Through int, so that a 32-bit -1 stays -1 in a 64-bit parameter.
  auto index = static_cast<LONG_PTR>(static_cast<int>(wParam));
  if (message == m.add) {
    result = add(text());
  } else if (message == m.insert) {
    int at = insert(index, text());
    result = at < 0 ? m.error : at;
  } else if (message == m.remove) {
    result = remove(index) ? count() : m.error;
  } else if (message == m.reset) {
    clear();
    result = 0;
  } else if (message == m.getText) {
    if (!valid(index) || lParam == 0) {
      result = m.error;
    } else {
      const std::wstring& value = at(static_cast<int>(index)).text;
      // Copies the terminator too, so the caller's buffer needs room for the text length plus one
      // character.
      std::wmemcpy(reinterpret_cast<LPWSTR>(lParam), value.c_str(), value.size() + 1);
      result = static_cast<LRESULT>(value.size());
    }
  } else if (message == m.getTextLength) {
    result = valid(index) ? static_cast<LRESULT>(at(static_cast<int>(index)).text.size()) : m.error;
  } else if (message == m.getCount) {
    result = count();
  } else if (message == m.find || message == m.findExact) {
    int found = find(index, text(), message == m.findExact);
    result = found < 0 ? m.error : found;
  } else if (message == m.getData) {
    result = valid(index) ? static_cast<LRESULT>(at(static_cast<int>(index)).data) : m.error;
  } else if (message == m.setData) {
    if (!valid(index)) {
      result = m.error;
    } else {
      at(static_cast<int>(index)).data = static_cast<ULONG_PTR>(lParam);
      result = 0;
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace win::controls

#include "win/controls/ControlState.h"
#include "win/sysparams.h"

namespace win::controls {

// Unselected text gets no background here, so the caller must have filled the area first. An owner
// is asked even for an index without an item, with itemData 0, while text drawing skips it.
void drawItem(HDC dc, const ItemDrawing& how, const ItemList& items, int index, RECT rect, UINT state)
{
  if (how.ownerDraw) {
    DRAWITEMSTRUCT item;
    item.CtlType = how.controlType;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(how.control));
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = how.control;
    item.hDC = dc;
    item.rcItem = rect;
    item.itemData = items.valid(index) ? items.at(index).data : 0;
    SendMessageW(how.owner, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    return;
  }
  if (!items.valid(index))
    return;
  bool selected = (state & ODS_SELECTED) != 0;
  if (selected)
    FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
  RECT text = rect;
  text.left += 2;
  drawControlText(dc, how.font, items.at(index).text, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                  (state & ODS_DISABLED) == 0, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : how.textColor);
  if (state & ODS_FOCUS)
    DrawFocusRect(dc, &rect);
}

// An at of -1, nothing chosen, works too: Up and Down both give 0. A page move keeps one item in
// view: from 10 with a page of 5, Page Up gives 6 and Page Down 14, or the last item if that is
// less. With no items some keys give -1, so callers should rule that out first.
int movedIndex(UINT key, int at, int count, int page)
{
  int last = count - 1;
  switch (key) {
    case VK_UP: return std::max(0, at - 1);
    case VK_DOWN: return std::min(last, at + 1);
    case VK_HOME: return 0;
    case VK_END: return last;
    case VK_PRIOR: return std::max(0, at - page + 1);
    case VK_NEXT: return std::min(last, std::max(0, at) + page - 1);
    default: return -2;
  }
}

namespace {

int barWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

}  // namespace

RECT ListScroll::items() const
{
  RECT r = area;
  if (shown())
    r.right -= barWidth();
  return r;
}

// The thumb's height is the visible share of the track and its position the share scrolled. For a
// height of 100 and arrows of 17, the track is 66; with 5 of 20 items visible the thumb is 16
// high, and at top = 5 it starts at 17 + 50 * 5 / 15 = 33. shown() must hold first, as it keeps
// count above zero for the division.
void ListScroll::draw(HDC dc) const
{
  if (!shown())
    return;
  int w = barWidth();
  RECT bar{area.right - w, area.top, area.right, area.bottom};
  FillRect(dc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
  RECT up{bar.left, bar.top, bar.right, bar.top + w};
  RECT down{bar.left, bar.bottom - w, bar.right, bar.bottom};
  DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | (top == 0 ? DFCS_INACTIVE : 0));
  DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN | (top + visible >= count ? DFCS_INACTIVE : 0));
  int track = std::max(0, static_cast<int>(down.top - up.bottom));
  int thumbHeight = std::max(8, track * visible / count);
  int thumbTop = up.bottom + (track - thumbHeight) * top / std::max(1, count - visible);
  RECT thumb{bar.left, thumbTop, bar.right, thumbTop + thumbHeight};
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// Repeats the geometry of draw(), so the two must change together. In the example there, a click
// at y = 20 is above the thumb and gives 5 - 5 + 1 = 1, and one at y = 60 is below it and gives 9.
// The thumb itself returns the present top, which still tells the caller that the bar was hit.
int ListScroll::clicked(POINT at) const
{
  if (!shown())
    return -1;
  int w = barWidth();
  RECT bar{area.right - w, area.top, area.right, area.bottom};
  if (!PtInRect(&bar, at))
    return -1;
  int last = count - visible;
  if (at.y < bar.top + w)
    return std::max(0, top - 1);
  if (at.y >= bar.bottom - w)
    return std::min(last, top + 1);
  int track = std::max(0, static_cast<int>(bar.bottom - bar.top) - 2 * w);
  int thumbHeight = std::max(8, track * visible / count);
  int thumbTop = static_cast<int>(bar.top) + w + (track - thumbHeight) * top / std::max(1, last);
  if (at.y < thumbTop)
    return std::max(0, top - visible + 1);
  if (at.y >= thumbTop + thumbHeight)
    return std::min(last, top + visible - 1);
  return top;
}

int itemHeightFor(HFONT font)
{
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return metrics.tmHeight + 2;
}

}  // namespace win::controls
