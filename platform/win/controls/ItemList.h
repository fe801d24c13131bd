#pragma once
// The items of a list or combo box: text and a value each, kept in order or sorted without regard
// to case, found by prefix or whole text. Private to platform/win.

#include <string>
#include <vector>

#include "win/winuser.h"

namespace win::controls {

struct Item {
  std::wstring text;
  ULONG_PTR data = 0;
};

class ItemList {
 public:
  explicit ItemList(bool sorted = false) : m_sorted(sorted) {}
  void setSorted(bool sorted) { m_sorted = sorted; }

  int count() const { return static_cast<int>(m_items.size()); }
  bool valid(LONG_PTR index) const { return index >= 0 && index < count(); }
  const Item& at(int index) const { return m_items[static_cast<std::size_t>(index)]; }
  Item& at(int index) { return m_items[static_cast<std::size_t>(index)]; }

  // Where it went: sorted lists place it by its text, others at the end.
  int add(const std::wstring& text);
  // At the index, or the end for -1; -1 when the index is past the end.
  int insert(LONG_PTR index, const std::wstring& text);
  bool remove(LONG_PTR index);
  void clear() { m_items.clear(); }
  // The first item after `after` (-1: from the start), wrapping round, whose text begins with
  // (or, exactly, equals) the text without regard to case; -1 when none.
  int find(LONG_PTR after, const std::wstring& text, bool exact) const;

  // The messages both controls answer alike; `kind` tells which family the numbers come from.
  // Handled: true, with the result.
  struct Messages {
    UINT add, insert, remove, reset, getText, getTextLength, getCount, find, findExact, getData, setData;
    LRESULT error;
  };
  bool handle(const Messages& m, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Whether the message changes the items (and so what the control shows); queries do not, so
  // that an owner drawing an item can ask about the items without asking for another paint.
  static bool changes(const Messages& m, UINT message)
  {
    return message == m.add || message == m.insert || message == m.remove || message == m.reset ||
           message == m.setData;
  }

 private:
  std::vector<Item> m_items;
  bool m_sorted = false;
};

}  // namespace win::controls

namespace win::controls {

// How a list draws one item: by its owner (WM_DRAWITEM to `owner` about control `control`) or as
// text, highlighted when selected.
struct ItemDrawing {
  HWND owner = nullptr;
  HWND control = nullptr;
  UINT controlType = 0;  // ODT_LISTBOX or ODT_COMBOBOX
  bool ownerDraw = false;
  HFONT font = nullptr;
  COLORREF textColor = 0;
};
void drawItem(HDC dc, const ItemDrawing& how, const ItemList& items, int index, RECT rect, UINT state);
// Where a key moves a choice among `count` items with `page` of them in view: the arrows one,
// Page Up and Page Down a view, Home and End to the ends; -2 for any other key.
int movedIndex(UINT key, int at, int count, int page);
// A vertical scroll bar drawn at the right of a list's area when its items do not all fit: arrows
// scroll by one item, the track beside the thumb by a view.
struct ListScroll {
  RECT area{};  // the list's whole area
  int top = 0;
  int visible = 1;
  int count = 0;
  bool shown() const { return count > visible; }
  // The area the items are drawn in.
  RECT items() const;
  void draw(HDC dc) const;
  // The top item a click at the point asks for; -1 when the point is not on the bar.
  int clicked(POINT at) const;
};

// The height of an item of the font, as lists use it.
int itemHeightFor(HFONT font);

}  // namespace win::controls
