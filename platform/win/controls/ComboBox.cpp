// The "ComboBox" class: a drop-down list (CBS_DROPDOWNLIST) or an edit field with a list
// (CBS_DROPDOWN), sorted or not, drawn as text or by the owner. The list drops below the field in a
// pop-up that holds the mouse until an item is chosen (Enter, a click) or the choice is given up
// (Escape, a click elsewhere). The template's height is the height with the list dropped; the
// field itself is one item high.

#include <algorithm>

#include "win/controls/ControlState.h"
#include "win/controls/ItemList.h"
#include "win/controls/SystemClasses.h"
#include "win/sysparams.h"

namespace win::controls {

namespace {

// The pop-up's class is registered by drop() the first time a list is opened, not by
// registerComboBoxClass().
constexpr const wchar_t* kDropClass = L"ComboLBox";
constexpr int kEditId = 1001;

// ItemList answers the item messages under the numbers given here. The order is positional:
// swapping two entries would make one message do the other's work.
const ItemList::Messages kComboMessages{CB_ADDSTRING,      CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                                        CB_GETLBTEXT,      CB_GETLBTEXTLEN, CB_GETCOUNT,     CB_FINDSTRING,
                                        CB_FINDSTRINGEXACT, CB_GETITEMDATA, CB_SETITEMDATA,  CB_ERR};

class ComboBox;
// The object's pointer is read from the window's own extra bytes at offset 0. The result can be
// null, so DropList and editProc test it before use.
ComboBox* comboOf(HWND combo) { return reinterpret_cast<ComboBox*>(GetWindowLongPtrW(combo, 0)); }

class ComboBox : public ControlState {
 public:
  using ControlState::ControlState;

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- Used by the dropped list ----
  const ItemList& items() const { return m_items; }
  int hot() const { return m_hot; }
  // Moves the highlight only, leaving m_selected alone until closeUp(true). An unchanged index
  // returns early, so mouse moves within one row cause no repaint.
  void setHot(int index)
  {
    if (m_items.valid(index) && index != m_hot) {
      m_hot = index;
      InvalidateRect(m_drop, nullptr, TRUE);
    }
  }
  int listItemHeight() const { return m_listItemHeight; }
  int dropTop() const { return m_dropTop; }
  ItemDrawing drawing(HDC dc) const
  {
    return ItemDrawing{GetParent(m_hwnd), m_hwnd, ODT_COMBOBOX, ownerDraw(), font(), GetTextColor(dc)};
  }
  void closeUp(bool chosen);
  bool dropped() const { return m_drop != nullptr; }
  HWND hwnd() const { return m_hwnd; }
  int rowsInDrop() const { return visibleInDrop(); }
  void setDropTop(int top)
  {
    // The last allowed top row leaves the list full: with 20 items and 8 visible rows, top is held
    // between 0 and 12.
    m_dropTop = std::clamp(top, 0, std::max(0, m_items.count() - visibleInDrop()));
    InvalidateRect(m_drop, nullptr, TRUE);
  }
  // A positive notch moves towards the start, three rows a notch: from top row 5, one notch
  // forward gives 2 and one back gives 8.
  void scrollDrop(int notches) { setDropTop(m_dropTop - notches * 3); }

 private:
  DWORD kind() const { return style() & CBS_TYPEMASK; }
  // Every type except CBS_DROPDOWNLIST gets an edit field, CBS_SIMPLE included.
  bool hasEdit() const { return kind() != CBS_DROPDOWNLIST; }
  bool ownerDraw() const { return (style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
  int arrowWidth() const { return GetSystemMetrics(SM_CXVSCROLL); }
  // The 6 is 3 pixels above and 3 below the item; layout() and paint() inset by the same 3, so the
  // three must change together.
  int fieldHeight() const { return m_fieldItemHeight + 6; }
  // Rows of the dropped list: as many as the height with the list dropped holds, at least the
  // minimum asked for with CB_SETMINVISIBLE.
  int visibleInDrop() const
  {
    // With a dropped height of 100, field items of 16 and rows of 16: (100 - 22 - 2) / 16 gives 4
    // rows, the 2 being the list's frame. A minimum of 6 would raise that to 6. The 1 keeps the
    // result usable as an upper bound in drop().
    return std::max({1, (m_droppedHeight - fieldHeight() - 2) / m_listItemHeight, m_minVisible});
  }
  LRESULT dialogCode() const override
  {
    // While the list is down the control asks for every key message, so that in a dialog Enter and
    // Escape settle the list instead of pressing the default or cancel button.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped() ? DLGC_WANTMESSAGE : 0);
  }

  void created(const CREATESTRUCTW* cs);
  void measure();
  void layout();
  void drop();
  void select(int index, bool byPerson);
  void key(UINT vk);
  void paint();
  void showSelectionText();
  static LRESULT editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

  ItemList m_items;
  int m_selected = -1;
  // The row highlighted in the dropped list. It becomes m_selected only when the list is closed
  // with a choice, so giving up needs no undo.
  int m_hot = -1;
  int m_dropTop = 0;
  // Taken from the creation height and not changed by later sizing, since the window itself is
  // shrunk to the field.
  int m_droppedHeight = 100;
  int m_minVisible = 0;
  int m_fieldItemHeight = 16;
  int m_listItemHeight = 16;
  HWND m_edit = nullptr;
  // The edit's procedure from before editProc took its place; editProc passes on to it whatever it
  // does not handle.
  WNDPROC m_editProc = nullptr;
  // Doubles as the open state: non-null means dropped.
  HWND m_drop = nullptr;
};

// ---- The dropped list ---------------------------------------------------------------------------

class DropList : public ControlState {
 public:
  using ControlState::ControlState;

  // The pop-up keeps no list state of its own and looks its combo box up at each message. Messages
  // sent during creation arrive before drop() has stored the handle, and go to the common
  // handling.
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    ComboBox* combo = comboOf(reinterpret_cast<HWND>(GetWindowLongPtrW(m_hwnd, GWLP_USERDATA)));
    if (combo == nullptr)
      return handleCommon(message, wParam, lParam);
    switch (message) {
      // A click must not activate the pop-up: the field would lose the focus, and losing it closes
      // the list.
      case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
      // paint() fills the whole client area itself, so erasing first would only add flicker.
      case WM_ERASEBKGND: return 1;
      case WM_PAINT: paint(*combo); return 0;
      case WM_MOUSEMOVE:
        if (int index = indexAt(*combo, lParam); index >= 0)
          combo->setHot(index);
        return 0;
      case WM_LBUTTONDOWN:
        // The scroll bar is asked first; a result of 0 or more is the new top row, and the press
        // is then used up.
        if (int top = scroll(*combo).clicked(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); top >= 0) {
          combo->setDropTop(top);
          return 0;
        }
        // Outside the list the choice is given up; a press on the field closes it too.
        if (indexAt(*combo, lParam) < 0 && !insideClient(lParam))
          combo->closeUp(false);
        return 0;
      case WM_LBUTTONUP:
        // The choice is made on release, so a person can press on one row, slide to another and
        // let go there. Releasing outside the rows does nothing, which also lets the release of
        // the click that opened the list pass without closing it.
        if (int index = indexAt(*combo, lParam); index >= 0) {
          combo->setHot(index);
          combo->closeUp(true);
        }
        return 0;
      case WM_MOUSEWHEEL: combo->scrollDrop(GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA); return 0;
      // Losing the mouse to another window gives up the choice. When closeUp() itself releases it,
      // m_drop is already null, so dropped() is false and closeUp() is not entered twice.
      case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hwnd && combo->dropped())
          combo->closeUp(false);
        return 0;
      default: return handleCommon(message, wParam, lParam);
    }
  }

 private:
  bool insideClient(LPARAM lParam) const
  {
    RECT r = client();
    return PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
  }
  // Built afresh from the combo box for each use, so that hit tests and painting work from the
  // same geometry. The inset of 1 leaves room for the frame.
  ListScroll scroll(const ComboBox& combo) const
  {
    ListScroll bar;
    bar.area = client();
    InflateRect(&bar.area, -1, -1);
    bar.top = combo.dropTop();
    bar.visible = combo.rowsInDrop();
    bar.count = combo.items().count();
    return bar;
  }
  int indexAt(const ComboBox& combo, LPARAM lParam) const
  {
    RECT items = scroll(combo).items();
    if (!insideClient(lParam) || GET_X_LPARAM(lParam) >= items.right)
      return -1;
    // The 1 taken off is the frame. With rows of 16 and top row 3, y = 35 gives 3 + 34 / 16 = 5.
    // Space below the last item yields an index that is not valid, hence -1.
    int index = combo.dropTop() + (GET_Y_LPARAM(lParam) - 1) / combo.listItemHeight();
    return combo.items().valid(index) ? index : -1;
  }
  void paint(const ComboBox& combo)
  {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT r = client();
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    ItemDrawing how = combo.drawing(dc);
    int h = combo.listItemHeight();
    ListScroll bar = scroll(combo);
    RECT area = bar.items();
    for (int i = combo.dropTop(); i < combo.items().count(); ++i) {
      // Rows are placed relative to the top row: with rows of 16 and top row 3, item 4 spans y 17
      // to 33. A row that starts inside the area is still drawn, even if its end is cut off.
      RECT item{area.left, area.top + (i - combo.dropTop()) * h, area.right, area.top + (i - combo.dropTop() + 1) * h};
      if (item.top >= area.bottom)
        break;
      drawItem(dc, how, combo.items(), i, item, i == combo.hot() ? ODS_SELECTED | ODS_FOCUS : 0);
    }
    bar.draw(dc);
    EndPaint(m_hwnd, &ps);
  }
};

// ---- The combo box ------------------------------------------------------------------------------

LRESULT ComboBox::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  // Keeps the selection on the same item: with 5 selected, deleting 2 makes it 4, deleting 5 makes
  // it -1 and deleting 7 leaves it. The validity test stops a delete of index -1 from shifting it.
  if (message == CB_DELETESTRING && static_cast<int>(wParam) == m_selected)
    m_selected = -1;
  else if (message == CB_DELETESTRING && m_items.valid(static_cast<int>(wParam)) && m_selected > static_cast<int>(wParam))
    --m_selected;
  if (m_items.handle(kComboMessages, message, wParam, lParam, result)) {
    // The result is the new item's place, which in a sorted list can be anywhere. An item put at 2
    // while 2 is selected pushes the selection to 3; with no selection, -1 is never reached.
    if ((message == CB_ADDSTRING || message == CB_INSERTSTRING) && result >= 0 && m_selected >= static_cast<int>(result))
      ++m_selected;
    if (message == CB_RESETCONTENT) {
      m_selected = -1;
      showSelectionText();
    }
    if (ItemList::changes(kComboMessages, message))
      redraw();
    return result;
  }
  switch (message) {
    case WM_CREATE: created(reinterpret_cast<const CREATESTRUCTW*>(lParam)); return 0;
    case WM_SETFONT:
      // The common handling comes first because measure() works from font().
      handleCommon(message, wParam, lParam);
      if (m_edit != nullptr)
        SendMessageW(m_edit, WM_SETFONT, wParam, lParam);
      measure();
      return 0;
    case WM_SIZE:
      layout();
      return 0;
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
      // The edit is where typing happens, so the focus is passed on. That sends this window a
      // WM_KILLFOCUS naming the edit, which is why the case below does not count it as leaving.
      if (m_edit != nullptr) {
        SetFocus(m_edit);
        SendMessageW(m_edit, EM_SETSEL, 0, -1);
      }
      notify(CBN_SETFOCUS);
      redraw();
      return 0;
    case WM_KILLFOCUS:
      if (dropped() && reinterpret_cast<HWND>(wParam) != m_edit)
        closeUp(false);
      if (reinterpret_cast<HWND>(wParam) != m_edit)
        notify(CBN_KILLFOCUS);
      redraw();
      return 0;
    case WM_CANCELMODE:
      if (dropped())
        closeUp(false);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (m_edit == nullptr)
        SetFocus(m_hwnd);
      else if (GetFocus() != m_edit)
        SetFocus(m_edit);
      if (dropped())
        closeUp(false);
      else
        drop();
      return 0;
    case WM_KEYDOWN: key(static_cast<UINT>(wParam)); return 0;
    // Alt with Up or Down acts as F4: it opens a closed list, and closes an open one taking the
    // highlighted item.
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) {
        key(VK_F4);
        return 0;
      }
      return handleCommon(message, wParam, lParam);
    case WM_COMMAND:
      // From the edit field: its changes are the combo's.
      if (reinterpret_cast<HWND>(lParam) == m_edit && m_edit != nullptr) {
        // The null test above matters for a list without an edit, where a command with a zero
        // lParam would otherwise match m_edit.
        if (HIWORD(wParam) == EN_UPDATE)
          notify(CBN_EDITUPDATE);
        else if (HIWORD(wParam) == EN_CHANGE)
          notify(CBN_EDITCHANGE);
      }
      return 0;
    case WM_SETTEXT:
      if (m_edit != nullptr)
        return SendMessageW(m_edit, WM_SETTEXT, wParam, lParam);
      return DefWindowProcW(m_hwnd, message, wParam, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (m_edit != nullptr)
        return SendMessageW(m_edit, message, wParam, lParam);
      return DefWindowProcW(m_hwnd, message, wParam, lParam);
    case WM_ENABLE:
      if (m_edit != nullptr)
        EnableWindow(m_edit, wParam != 0);
      redraw();
      return 0;
    // The pop-up is owned by the root window, not by this one, so it would outlive a combo box
    // destroyed on its own.
    case WM_DESTROY:
      if (dropped())
        closeUp(false);
      return 0;
    case CB_GETCURSEL: return m_selected;
    case CB_SETCURSEL:
      // An index out of range clears the selection, and the answer is then CB_ERR even when -1 was
      // asked for. Being the program's doing, it sends no CBN_SELCHANGE.
      select(m_items.valid(static_cast<int>(wParam)) ? static_cast<int>(wParam) : -1, false);
      return m_selected < 0 ? CB_ERR : m_selected;
    case CB_SELECTSTRING: {
      int found = m_items.find(static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam), false);
      if (found >= 0)
        select(found, false);
      return found < 0 ? CB_ERR : found;
    }
    case CB_SHOWDROPDOWN:
      if (wParam != 0 && !dropped())
        drop();
      else if (wParam == 0 && dropped())
        closeUp(false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return dropped();
    case CB_SETMINVISIBLE:
      if (static_cast<int>(wParam) < 1)
        return FALSE;
      m_minVisible = static_cast<int>(wParam);
      return TRUE;
    case CB_GETMINVISIBLE: return m_minVisible;
    // The wheel reaches the focused field: while the list is dropped, it scrolls the list.
    case WM_MOUSEWHEEL:
      if (!dropped())
        return handleCommon(message, wParam, lParam);
      scrollDrop(GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
      return 0;
    case CB_GETDROPPEDCONTROLRECT: {
      RECT r{};
      GetWindowRect(m_hwnd, &r);
      r.bottom = r.top + m_droppedHeight;
      *reinterpret_cast<RECT*>(lParam) = r;
      return TRUE;
    }
    case CB_SETITEMHEIGHT: {
      // At least 1, because visibleInDrop() and the list's hit test divide by the row height.
      int height = std::max(1, static_cast<int>(lParam));
      if (static_cast<int>(wParam) == -1)
        m_fieldItemHeight = height;
      else
        m_listItemHeight = height;
      layout();
      return 0;
    }
    case CB_GETITEMHEIGHT: return static_cast<int>(wParam) == -1 ? m_fieldItemHeight : m_listItemHeight;
    case CB_GETEDITSEL: return m_edit != nullptr ? SendMessageW(m_edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      if (m_edit == nullptr)
        return CB_ERR;
      // Both ends are packed as 16-bit values. The signed casts turn 0xFFFF into -1, which
      // EM_SETSEL takes as "to the end" for the end and "no selection" for the start.
      SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)))),
                   static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam))));
      return TRUE;
    case CB_LIMITTEXT: return m_edit != nullptr ? SendMessageW(m_edit, EM_LIMITTEXT, wParam, 0) : CB_ERR;
    default: return handleCommon(message, wParam, lParam);
  }
}

void ComboBox::created(const CREATESTRUCTW* cs)
{
  m_items.setSorted((style() & CBS_SORT) != 0);
  // Must be read before measure(), whose layout() shrinks the window to the field's height.
  m_droppedHeight = cs != nullptr ? cs->cy : 100;
  if (hasEdit()) {
    // Position and size are placeholders; measure() ends in layout(), which puts the edit in its
    // place.
    m_edit = CreateWindowExW(0, WC_EDITW, L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10, m_hwnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
    m_editProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_edit, GWLP_WNDPROC));
    SetWindowLongPtrW(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboBox::editProc));
  }
  measure();
}

// Heights of the field and the items: the font's, or the owner's answer for owner-drawn lists.
void ComboBox::measure()
{
  m_fieldItemHeight = m_listItemHeight = itemHeightFor(font());
  if (ownerDraw()) {
    // The owner is asked twice: -1 stands for the field and 0 for the list. The answer for item 0
    // serves all rows, even with CBS_OWNERDRAWVARIABLE.
    for (int item : {-1, 0}) {
      MEASUREITEMSTRUCT m;
      m.CtlType = ODT_COMBOBOX;
      m.CtlID = static_cast<UINT>(id());
      m.itemID = static_cast<UINT>(item);
      // Preset to the font's height, so an owner that leaves the message unanswered gets that
      // height.
      m.itemHeight = static_cast<UINT>(m_listItemHeight);
      SendMessageW(GetParent(m_hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
      (item == -1 ? m_fieldItemHeight : m_listItemHeight) = std::max(1, static_cast<int>(m.itemHeight));
    }
  }
  layout();
}

void ComboBox::layout()
{
  RECT window{};
  GetWindowRect(m_hwnd, &window);
  // SetWindowPos sends WM_SIZE, which comes back here; the comparison ends the recursion, as the
  // second pass finds the height right.
  if (window.bottom - window.top != fieldHeight())
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, fieldHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_edit != nullptr) {
    RECT r = client();
    // The 5 is the 3 at the left plus the 2 of the edge at the right. With a client width of 120
    // and an arrow of 17 the edit runs from 3 to 101, just where paint() starts the arrow.
    MoveWindow(m_edit, 3, 3, std::max(0, static_cast<int>(r.right) - arrowWidth() - 5), fieldHeight() - 6, TRUE);
  }
  redraw();
}

void ComboBox::drop()
{
  if (dropped() || !enabled())
    return;
  // Sent before the items are counted, so the parent can fill the list in answer to it.
  notify(CBN_DROPDOWN);
  WNDCLASSW existing;
  if (!GetClassInfoW(nullptr, kDropClass, &existing))
    registerControlClass(kDropClass, controlProc<DropList>, CS_SAVEBITS);
  RECT field{};
  GetWindowRect(m_hwnd, &field);
  // An empty list still opens one row high, and a short one is no taller than its items: 3 items
  // with room for 6 give 3 rows.
  int rows = std::clamp(m_items.count(), 1, visibleInDrop());
  m_hot = m_selected >= 0 ? m_selected : 0;
  // Opens with the highlighted item on the last row where possible: item 9 of 20 with 4 rows gives
  // top row 6, while item 1 gives 0.
  m_dropTop = std::clamp(m_hot - rows + 1, 0, std::max(0, m_items.count() - rows));
  HWND top = GetAncestor(m_hwnd, GA_ROOT);
  m_drop = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kDropClass, L"", WS_POPUP, field.left,
                           field.bottom, field.right - field.left, rows * m_listItemHeight + 2, top, nullptr, nullptr,
                           nullptr);
  if (m_drop == nullptr)
    return;
  // Stored before the list is shown and takes the mouse, since DropList can reach its combo box
  // only through this handle.
  SetWindowLongPtrW(m_drop, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_hwnd));
  SendMessageW(m_drop, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
  // Shown without activation, so the keys keep going to the field.
  ShowWindow(m_drop, SW_SHOWNA);
  SetCapture(m_drop);
  redraw();
}

void ComboBox::closeUp(bool chosen)
{
  if (!dropped())
    return;
  HWND drop = m_drop;
  // Cleared before the mouse is released and the window destroyed, because both send messages that
  // can lead back here.
  m_drop = nullptr;
  if (GetCapture() == drop)
    ReleaseCapture();
  DestroyWindow(drop);
  redraw();
  // Settled before the notifications go out. Choosing the item already selected closes with
  // CBN_SELENDOK but sends no CBN_SELCHANGE.
  bool changed = chosen && m_hot != m_selected && m_items.valid(m_hot);
  notify(chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
  notify(CBN_CLOSEUP);
  if (changed)
    select(m_hot, true);
}

void ComboBox::select(int index, bool byPerson)
{
  // The index and the text are updated before CBN_SELCHANGE is sent, so a parent that asks for
  // either in its handler gets the new one.
  m_selected = index;
  showSelectionText();
  if (m_edit != nullptr && byPerson)
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
  redraw();
  if (byPerson)
    notify(CBN_SELCHANGE);
}

void ComboBox::showSelectionText()
{
  // No selection gives an empty text. Without an edit the text becomes the window's own, which is
  // what WM_GETTEXT then returns.
  std::wstring value = m_items.valid(m_selected) ? m_items.at(m_selected).text : L"";
  if (m_edit != nullptr)
    SendMessageW(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
  else
    DefWindowProcW(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
}

// With the list down, movement keys shift the highlight; with it closed, they change the selection
// at once and each step notifies the parent.
void ComboBox::key(UINT vk)
{
  int n = m_items.count();
  if (dropped()) {
    switch (vk) {
      case VK_RETURN:
      case VK_F4: closeUp(true); return;
      case VK_ESCAPE: closeUp(false); return;
      default: break;
    }
    int rows = visibleInDrop();
    // -2 means the key moves nothing; an empty list is treated the same way.
    int at = n == 0 ? -2 : movedIndex(vk, m_hot, n, rows);
    if (at == -2)
      return;
    setHot(at);
    // Scrolls just far enough: with top row 3 and 4 rows, items 3 to 6 show; moving to 7 makes the
    // top 4, moving to 2 makes it 2.
    if (m_hot < m_dropTop)
      m_dropTop = m_hot;
    else if (m_hot >= m_dropTop + rows)
      m_dropTop = m_hot - rows + 1;
    InvalidateRect(m_drop, nullptr, TRUE);
    return;
  }
  if (vk == VK_F4) {
    drop();
    return;
  }
  int at = n == 0 ? -2 : movedIndex(vk, m_selected, n, 1);
  // Page Up and Page Down are ignored while the list is closed.
  if (at != -2 && at != m_selected && vk != VK_PRIOR && vk != VK_NEXT)
    select(at, true);
}

// The edit field hands the list's keys to its combo box.
LRESULT ComboBox::editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
  ComboBox* combo = comboOf(GetParent(edit));
  if (combo == nullptr || combo->m_editProc == nullptr)
    return DefWindowProcW(edit, message, wParam, lParam);
  WNDPROC own = combo->m_editProc;
  if (message == WM_GETDLGCODE)
    return CallWindowProcW(own, edit, message, wParam, lParam) | combo->dialogCode();
  if (message == WM_KEYDOWN) {
    // Enter and Escape are taken only while the list is down; otherwise they stay with the edit,
    // as do Home and End, which move its caret.
    bool listKey = wParam == VK_F4 || wParam == VK_UP || wParam == VK_DOWN ||
                   (combo->dropped() && (wParam == VK_RETURN || wParam == VK_ESCAPE));
    if (listKey) {
      combo->key(static_cast<UINT>(wParam));
      return 0;
    }
  }
  if (message == WM_SYSKEYDOWN && (wParam == VK_DOWN || wParam == VK_UP)) {
    combo->key(VK_F4);
    return 0;
  }
  // Focus going from the edit to the combo box itself is not leaving. Otherwise the edit handles
  // the loss first, then the list is given up, and the parent hears CBN_KILLFOCUS last.
  if (message == WM_KILLFOCUS && reinterpret_cast<HWND>(wParam) != combo->m_hwnd) {
    LRESULT r = CallWindowProcW(own, edit, message, wParam, lParam);
    if (combo->dropped())
      combo->closeUp(false);
    combo->notify(CBN_KILLFOCUS);
    return r;
  }
  return CallWindowProcW(own, edit, message, wParam, lParam);
}

void ComboBox::paint()
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hwnd, &ps);
  RECT r = client();
  FillRect(dc, &r, colors(dc, enabled() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC));
  RECT frame = r;
  DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
  RECT arrow{r.right - 2 - arrowWidth(), r.top + 2, r.right - 2, r.bottom - 2};
  DrawFrameControl(dc, &arrow, DFC_SCROLL,
                   DFCS_SCROLLCOMBOBOX | (dropped() ? DFCS_PUSHED : 0) | (enabled() ? 0 : DFCS_INACTIVE));
  if (m_edit == nullptr) {
    RECT field{r.left + 3, r.top + 3, arrow.left - 1, r.bottom - 3};
    // While the list is down the highlight belongs to its rows, so the field is drawn without it.
    bool hasFocus = focused() && !dropped();
    UINT state = ODS_COMBOBOXEDIT | (hasFocus ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled() ? 0 : ODS_DISABLED);
    drawItem(dc, drawing(dc), m_items, m_selected, field, state);
    // With nothing selected there is no item to carry the highlight, so a bare rectangle shows the
    // focus; an owner is told through the state flags instead.
    if (hasFocus && !ownerDraw() && !m_items.valid(m_selected))
      DrawFocusRect(dc, &field);
  }
  EndPaint(m_hwnd, &ps);
}

}  // namespace

// Registering under the system's class name makes windows created as WC_COMBOBOXW run ComboBox, so
// this has to come before the first one is created.
void registerComboBoxClass() { registerControlClass(WC_COMBOBOXW, controlProc<ComboBox>); }

}  // namespace win::controls
