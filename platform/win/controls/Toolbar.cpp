// The toolbar control ("ToolbarWindow32"): a row of image buttons laid out left to right (a column
// with CCS_VERT, more rows where a button wraps). A press follows the mouse while captured and
// sends the button's command when released over it; the arrow of a drop-down button sends
// TBN_DROPDOWN at once, with the button drawn pressed while the notification runs (a popup shown
// by it sits under a pressed button). Both go to the notification parent (TB_SETPARENT).
//
// With TBSTYLE_TOOLTIPS the toolbar makes a tooltip with one tool per button, keyed by command.
// Its text requests (TTN_GETDISPINFOW/A) reach the toolbar window first, so a framework object
// that subclasses it can answer them; what it leaves goes on to the toolbar's parent window, where
// the control bar or frame keeps the buttons' texts. The notification parent is not asked: it
// receives commands, which need not be where the texts are.
//
// The images come from the caller's image list (TB_SETIMAGELIST, never destroyed here), or from
// bitmaps added with TB_ADDBITMAP into a list the toolbar owns. Buttons carry no text labels.

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "win/commctrl.h"
#include "win/controls/ControlState.h"
#include "win/controls/SystemClasses.h"
#include "win/controls/ToolbarDrawing.h"
#include "win/sysparams.h"

namespace win::controls {

namespace {

constexpr int kDefaultSeparator = 8;
constexpr int kArrowWidth = 14;  // the arrow part of a drop-down button
constexpr int kDividerHeight = 2;
constexpr SIZE kDefaultBitmap{16, 15};
constexpr SIZE kDefaultPadding{7, 7};  // 16 x 15 images make 23 x 22 buttons

bool isSeparator(const TBBUTTON& b) { return (b.fsStyle & BTNS_SEP) != 0; }
bool isHidden(const TBBUTTON& b) { return (b.fsState & TBSTATE_HIDDEN) != 0; }

struct Button {
  TBBUTTON tb;
  int cx = 0;    // a width given with TBIF_SIZE, 0 for the natural one
  RECT rect{};   // client coordinates, empty while hidden
};

// Where a press on a button lands.
enum class Part { None, Main, Arrow };

class Toolbar : public ControlState {
 public:
  using ControlState::ControlState;

  ~Toolbar() override
  {
    if (m_ownImages != nullptr)
      ImageList_Destroy(m_ownImages);
  }

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    switch (message) {
      case WM_CREATE:
        // A child such as a combo over a separator keeps its pixels: repainting buttons does not
        // make it repaint.
        SetWindowLongPtrW(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(style() | WS_CLIPCHILDREN));
        if (style() & TBSTYLE_TOOLTIPS)
          createTooltip();
        return 0;
      case WM_DESTROY:
        if (m_ownTooltip && IsWindow(m_tooltip))
          DestroyWindow(m_tooltip);
        m_tooltip = nullptr;
        return 0;
      case WM_NCCALCSIZE: {
        // Unless told otherwise a toolbar keeps a divider line above its buttons, in its frame.
        LRESULT result = handleCommon(message, wParam, lParam);
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        if ((style() & CCS_NODIVIDER) == 0)
          r->top = std::min(r->top + kDividerHeight, r->bottom);
        return result;
      }
      case WM_NCPAINT: {
        LRESULT result = handleCommon(message, wParam, lParam);
        if ((style() & CCS_NODIVIDER) == 0)
          paintDivider();
        return result;
      }
      case WM_ERASEBKGND: return 1;
      case WM_PAINT: paint(); return 0;
      case WM_SIZE:
      case WM_STYLECHANGED:
        layout();
        return handleCommon(message, wParam, lParam);
      case WM_MOUSEMOVE: relay(message, wParam, lParam); mouseMove(pointOf(lParam)); return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: relay(message, wParam, lParam); press(pointOf(lParam)); return 0;
      case WM_LBUTTONUP: relay(message, wParam, lParam); release(pointOf(lParam)); return 0;
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP: relay(message, wParam, lParam); return handleCommon(message, wParam, lParam);
      case WM_MOUSELEAVE:
        relay(message, wParam, lParam);
        m_leaveTracked = false;
        setHot(-1);
        return 0;
      case WM_CAPTURECHANGED:
        if (m_tracking >= 0 && reinterpret_cast<HWND>(lParam) != m_hwnd)
          endTracking();
        return 0;
      case WM_NOTIFYFORMAT:
        if (reinterpret_cast<HWND>(wParam) == m_tooltip && m_tooltip != nullptr && textOwner() != nullptr)
          return SendMessageW(textOwner(), WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(m_hwnd), NF_QUERY);
        return handleCommon(message, wParam, lParam);
      case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header != nullptr && header->hwndFrom == m_tooltip && m_tooltip != nullptr && textOwner() != nullptr)
          return SendMessageW(textOwner(), WM_NOTIFY, wParam, lParam);
        return 0;
      }
      default: break;
    }
    if (message >= WM_USER && message < WM_USER + 0x100)
      return toolbarMessage(message, wParam, lParam);
    return handleCommon(message, wParam, lParam);
  }

 private:
  // ---- Messages ----------------------------------------------------------------------------------
  LRESULT toolbarMessage(UINT message, WPARAM wParam, LPARAM lParam)
  {
    auto low = static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    auto high = static_cast<int>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    int command = static_cast<int>(wParam);
    switch (message) {
      case TB_BUTTONSTRUCTSIZE: m_structSize = std::clamp<std::size_t>(wParam, 1, sizeof(TBBUTTON)); return 0;
      case TB_SETBITMAPSIZE:
        m_bitmap = {low, high};
        layout();
        return TRUE;
      case TB_SETBUTTONSIZE:
        m_buttonSize = SIZE{low, high};
        layout();
        return TRUE;
      case TB_GETBUTTONSIZE: {
        SIZE s = buttonSize();
        return MAKELONG(s.cx, s.cy);
      }
      case TB_SETPADDING: {
        LRESULT previous = MAKELONG(m_padding.cx, m_padding.cy);
        m_padding = {low, high};
        layout();
        return previous;
      }
      case TB_GETPADDING: return MAKELONG(m_padding.cx, m_padding.cy);
      case TB_SETINDENT: m_indent = command; layout(); return TRUE;
      case TB_ADDBUTTONSW: return insertButtons(m_buttons.size(), static_cast<std::size_t>(wParam), lParam);
      case TB_INSERTBUTTONW: {
        std::size_t at = static_cast<int>(wParam) < 0 ? m_buttons.size() : std::min<std::size_t>(wParam, m_buttons.size());
        return insertButtons(at, 1, lParam);
      }
      case TB_DELETEBUTTON: return deleteButton(command);
      case TB_BUTTONCOUNT: return static_cast<LRESULT>(m_buttons.size());
      case TB_GETBUTTON:
        if (!validIndex(command) || lParam == 0)
          return FALSE;
        *reinterpret_cast<TBBUTTON*>(lParam) = m_buttons[static_cast<std::size_t>(command)].tb;
        return TRUE;
      case TB_COMMANDTOINDEX: return indexOf(command);
      case TB_GETITEMRECT: return rectOf(command, reinterpret_cast<RECT*>(lParam));
      case TB_GETRECT: return rectOf(indexOf(command), reinterpret_cast<RECT*>(lParam));
      case TB_GETBUTTONINFOW: return getInfo(wParam, reinterpret_cast<TBBUTTONINFOW*>(lParam));
      case TB_SETBUTTONINFOW: return setInfo(wParam, reinterpret_cast<const TBBUTTONINFOW*>(lParam));
      case TB_SETCMDID:
        if (!validIndex(command))
          return FALSE;
        m_buttons[static_cast<std::size_t>(command)].tb.idCommand = static_cast<int>(lParam);
        syncTools();
        return TRUE;
      case TB_CHANGEBITMAP: {
        Button* b = byCommand(command);
        if (b == nullptr)
          return FALSE;
        b->tb.iBitmap = low;
        if (isSeparator(b->tb))
          layout();
        else
          InvalidateRect(m_hwnd, &b->rect, TRUE);
        return TRUE;
      }
      case TB_GETBITMAP: {
        Button* b = byCommand(command);
        return b == nullptr ? -1 : b->tb.iBitmap;
      }
      case TB_SETSTATE: return setState(command, static_cast<BYTE>(low));
      case TB_GETSTATE: {
        Button* b = byCommand(command);
        return b == nullptr ? -1 : b->tb.fsState;
      }
      case TB_ISBUTTONENABLED: return stateBit(command, TBSTATE_ENABLED);
      case TB_ISBUTTONCHECKED: return stateBit(command, TBSTATE_CHECKED);
      case TB_ISBUTTONPRESSED: return stateBit(command, TBSTATE_PRESSED);
      case TB_ISBUTTONHIDDEN: return stateBit(command, TBSTATE_HIDDEN);
      case TB_ISBUTTONINDETERMINATE: return stateBit(command, TBSTATE_INDETERMINATE);
      case TB_ISBUTTONHIGHLIGHTED: return stateBit(command, TBSTATE_MARKED);
      case TB_ENABLEBUTTON: return changeState(command, TBSTATE_ENABLED, low != 0);
      case TB_CHECKBUTTON: return changeState(command, TBSTATE_CHECKED, low != 0);
      case TB_PRESSBUTTON: return changeState(command, TBSTATE_PRESSED, low != 0);
      case TB_HIDEBUTTON: return changeState(command, TBSTATE_HIDDEN, low != 0);
      case TB_INDETERMINATE: return changeState(command, TBSTATE_INDETERMINATE, low != 0);
      case TB_MARKBUTTON: return changeState(command, TBSTATE_MARKED, low != 0);
      case TB_SETEXTENDEDSTYLE: {
        LRESULT previous = m_exStyle;
        m_exStyle = static_cast<DWORD>(lParam);
        layout();
        return previous;
      }
      case TB_GETEXTENDEDSTYLE: return m_exStyle;
      case TB_SETSTYLE: SetWindowLongPtrW(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(lParam)); layout(); return 0;
      case TB_GETSTYLE: return style();
      case TB_SETPARENT: {
        HWND previous = notifyParent();
        m_notify = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(previous);
      }
      case TB_SETIMAGELIST: {
        HIMAGELIST previous = images();
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        int cx = 0, cy = 0;
        if (m_images != nullptr && ImageList_GetIconSize(m_images, &cx, &cy))
          m_bitmap = {cx, cy};
        layout();
        return reinterpret_cast<LRESULT>(previous);
      }
      case TB_GETIMAGELIST: return reinterpret_cast<LRESULT>(images());
      case TB_ADDBITMAP: return addBitmap(static_cast<int>(wParam), reinterpret_cast<const TBADDBITMAP*>(lParam));
      case TB_REPLACEBITMAP: return replaceBitmap(reinterpret_cast<const TBREPLACEBITMAP*>(lParam));
      case TB_GETTOOLTIPS: return reinterpret_cast<LRESULT>(m_tooltip);
      case TB_SETTOOLTIPS: setTooltip(reinterpret_cast<HWND>(wParam)); return 0;
      case TB_AUTOSIZE: autoSize(); return 0;
      case TB_GETMAXSIZE: {
        if (lParam == 0)
          return FALSE;
        *reinterpret_cast<SIZE*>(lParam) = extent();
        return TRUE;
      }
      case TB_GETROWS: return rows();
      case TB_HITTEST: return lParam == 0 ? -1 : hitTestMessage(*reinterpret_cast<const POINT*>(lParam));
      case TB_GETHOTITEM: return m_hot;
      case TB_SETHOTITEM: {
        LRESULT previous = m_hot;
        setHot(validIndex(command) ? command : -1);
        return previous;
      }
      // Text labels are not drawn; these are accepted so that callers setting them up go on.
      case TB_SETMAXTEXTROWS:
      case TB_SETBUTTONWIDTH:
      case TB_SETROWS: return TRUE;
      case TB_SETDRAWTEXTFLAGS: return 0;
      case TB_ADDSTRINGW: return -1;
      default: return handleCommon(message, wParam, lParam);
    }
  }

  // ---- Buttons -----------------------------------------------------------------------------------
  bool validIndex(int index) const { return index >= 0 && index < static_cast<int>(m_buttons.size()); }

  int indexOf(int command) const
  {
    auto it = std::find_if(m_buttons.begin(), m_buttons.end(), [command](const Button& b) { return b.tb.idCommand == command; });
    return it == m_buttons.end() ? -1 : static_cast<int>(it - m_buttons.begin());
  }

  Button* byCommand(int command)
  {
    int i = indexOf(command);
    return i < 0 ? nullptr : &m_buttons[static_cast<std::size_t>(i)];
  }

  LRESULT insertButtons(std::size_t at, std::size_t count, LPARAM records)
  {
    if (records == 0 || count == 0)
      return FALSE;
    cancelTracking();
    const auto* bytes = reinterpret_cast<const unsigned char*>(records);
    std::vector<Button> added(count);
    for (std::size_t i = 0; i < count; ++i)
      std::memcpy(&added[i].tb, bytes + i * m_structSize, m_structSize);
    m_buttons.insert(m_buttons.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    m_hot = -1;
    layout();
    return TRUE;
  }

  LRESULT deleteButton(int index)
  {
    if (!validIndex(index))
      return FALSE;
    cancelTracking();
    m_buttons.erase(m_buttons.begin() + index);
    m_hot = -1;
    layout();
    return TRUE;
  }

  LRESULT rectOf(int index, RECT* out) const
  {
    if (!validIndex(index) || out == nullptr || isHidden(m_buttons[static_cast<std::size_t>(index)].tb))
      return FALSE;
    *out = m_buttons[static_cast<std::size_t>(index)].rect;
    return TRUE;
  }

  Button* byInfo(WPARAM key, DWORD mask)
  {
    if (mask & TBIF_BYINDEX)
      return validIndex(static_cast<int>(key)) ? &m_buttons[key] : nullptr;
    return byCommand(static_cast<int>(key));
  }

  LRESULT getInfo(WPARAM key, TBBUTTONINFOW* info)
  {
    if (info == nullptr)
      return -1;
    Button* b = byInfo(key, info->dwMask);
    if (b == nullptr)
      return -1;
    if (info->dwMask & TBIF_COMMAND)
      info->idCommand = b->tb.idCommand;
    if (info->dwMask & TBIF_IMAGE)
      info->iImage = b->tb.iBitmap;
    if (info->dwMask & TBIF_STATE)
      info->fsState = b->tb.fsState;
    if (info->dwMask & TBIF_STYLE)
      info->fsStyle = b->tb.fsStyle;
    if (info->dwMask & TBIF_LPARAM)
      info->lParam = b->tb.dwData;
    if (info->dwMask & TBIF_SIZE)
      info->cx = static_cast<WORD>(b->rect.right - b->rect.left);
    if ((info->dwMask & TBIF_TEXT) && info->pszText != nullptr && info->cchText > 0)
      info->pszText[0] = L'\0';
    return b - m_buttons.data();
  }

  LRESULT setInfo(WPARAM key, const TBBUTTONINFOW* info)
  {
    if (info == nullptr)
      return FALSE;
    Button* b = byInfo(key, info->dwMask);
    if (b == nullptr)
      return FALSE;
    if (info->dwMask & TBIF_COMMAND)
      b->tb.idCommand = info->idCommand;
    if (info->dwMask & TBIF_IMAGE)
      b->tb.iBitmap = info->iImage;
    if (info->dwMask & TBIF_STATE)
      b->tb.fsState = info->fsState;
    if (info->dwMask & TBIF_STYLE)
      b->tb.fsStyle = info->fsStyle;
    if (info->dwMask & TBIF_LPARAM)
      b->tb.dwData = info->lParam;
    if (info->dwMask & TBIF_SIZE)
      b->cx = info->cx;
    layout();
    return TRUE;
  }

  LRESULT stateBit(int command, BYTE bit)
  {
    Button* b = byCommand(command);
    return b != nullptr && (b->tb.fsState & bit) != 0 ? TRUE : FALSE;
  }

  LRESULT changeState(int command, BYTE bit, bool on)
  {
    Button* b = byCommand(command);
    if (b == nullptr)
      return FALSE;
    return setState(command, static_cast<BYTE>(on ? b->tb.fsState | bit : b->tb.fsState & ~bit));
  }

  LRESULT setState(int command, BYTE state)
  {
    Button* b = byCommand(command);
    if (b == nullptr)
      return FALSE;
    BYTE changed = b->tb.fsState ^ state;
    b->tb.fsState = state;
    if (changed & (TBSTATE_HIDDEN | TBSTATE_WRAP)) {
      layout();
    } else {
      if ((changed & TBSTATE_ENABLED) && (state & TBSTATE_ENABLED) == 0 && m_tracking == b - m_buttons.data())
        cancelTracking();
      InvalidateRect(m_hwnd, &b->rect, TRUE);
    }
    return TRUE;
  }

  // ---- Images ------------------------------------------------------------------------------------
  HIMAGELIST images() const { return m_images != nullptr ? m_images : m_ownImages; }

  // Adds the images of a bitmap (a handle with a null module, or a bitmap resource) to the list the
  // toolbar owns; the index of the first, or -1.
  LRESULT addBitmap(int count, const TBADDBITMAP* add)
  {
    if (add == nullptr)
      return -1;
    bool fromHandle = add->hInst == nullptr;
    HBITMAP bitmap = fromHandle ? reinterpret_cast<HBITMAP>(add->nID)
                                : LoadBitmapW(add->hInst, MAKEINTRESOURCEW(static_cast<UINT>(add->nID)));
    if (bitmap == nullptr)
      return -1;
    if (m_ownImages == nullptr)
      m_ownImages = ImageList_Create(m_bitmap.cx, m_bitmap.cy, ILC_COLOR24, std::max(count, 4), 4);
    int first = ImageList_Add(m_ownImages, bitmap, nullptr);
    if (!fromHandle)
      DeleteObject(bitmap);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return first;
  }

  // Replaces all the owned images by those of another bitmap.
  LRESULT replaceBitmap(const TBREPLACEBITMAP* replace)
  {
    if (replace == nullptr || m_ownImages == nullptr)
      return FALSE;
    ImageList_Remove(m_ownImages, -1);
    TBADDBITMAP add{replace->hInstNew, replace->nIDNew};
    return addBitmap(replace->nButtons, &add) >= 0 ? TRUE : FALSE;
  }

  // ---- Layout ------------------------------------------------------------------------------------
  SIZE buttonSize() const
  {
    if (m_buttonSize)
      return *m_buttonSize;
    return {m_bitmap.cx + m_padding.cx, m_bitmap.cy + m_padding.cy};
  }

  bool vertical() const { return (style() & CCS_VERT) != 0; }

  // Drop-down buttons show an arrow part of their own with the extended style; a whole drop-down
  // button shows its arrow inside.
  bool hasArrowPart(const TBBUTTON& b) const
  {
    if (isSeparator(b))
      return false;
    if (b.fsStyle & BTNS_WHOLEDROPDOWN)
      return true;
    return (b.fsStyle & BTNS_DROPDOWN) && (m_exStyle & TBSTYLE_EX_DRAWDDARROWS);
  }

  int widthOf(const Button& b) const
  {
    if (b.cx > 0)
      return b.cx;
    if (isSeparator(b.tb))
      return b.tb.iBitmap > 0 ? b.tb.iBitmap : kDefaultSeparator;
    return buttonSize().cx + (hasArrowPart(b.tb) ? kArrowWidth : 0);
  }

  void layout()
  {
    SIZE size = buttonSize();
    RECT client = this->client();
    bool wrapable = (style() & TBSTYLE_WRAPABLE) != 0 && !vertical();
    int x = m_indent, y = 0;
    bool rowEmpty = true;
    for (Button& b : m_buttons) {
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
      if (wrapable && !rowEmpty && x + width > client.right) {
        x = m_indent;
        y += size.cy;
      }
      b.rect = {x, y, x + width, y + size.cy};
      x += width;
      rowEmpty = false;
      if (b.tb.fsState & TBSTATE_WRAP) {
        // A wrapping separator is a gap between the rows, as wide as the row it ends.
        if (separator)
          b.rect = {0, b.rect.bottom, b.rect.left, b.rect.bottom + width};
        x = m_indent;
        y += size.cy + (separator ? width : 0);
        rowEmpty = true;
      }
    }
    syncTools();
    InvalidateRect(m_hwnd, nullptr, TRUE);
  }

  SIZE extent() const
  {
    SIZE s{0, 0};
    for (const Button& b : m_buttons)
      if (!isHidden(b.tb)) {
        s.cx = std::max<LONG>(s.cx, b.rect.right);
        s.cy = std::max<LONG>(s.cy, b.rect.bottom);
      }
    return s;
  }

  int rows() const
  {
    int count = 0, lastTop = -1;
    for (const Button& b : m_buttons)
      if (!isHidden(b.tb) && !isSeparator(b.tb) && b.rect.top != lastTop) {
        lastTop = b.rect.top;
        ++count;
      }
    return count;
  }

  // Fits the window to its buttons: as high as they need and, unless told otherwise, as wide as the
  // parent and at its top or bottom.
  void autoSize()
  {
    DWORD s = style();
    if (s & CCS_NORESIZE)
      return;
    HWND parent = GetParent(m_hwnd);
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    RECT clientRect = client();
    int frameX = (window.right - window.left) - clientRect.right;
    int frameY = (window.bottom - window.top) - clientRect.bottom;
    SIZE need = extent();
    if (need.cy == 0)
      need.cy = buttonSize().cy;
    RECT area{};
    if (parent != nullptr)
      GetClientRect(parent, &area);
    bool align = (s & CCS_NOPARENTALIGN) == 0 && parent != nullptr;
    if (vertical()) {
      int width = need.cx + frameX;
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

  // ---- Hit testing -------------------------------------------------------------------------------
  int itemAt(POINT p) const
  {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
      if (!isHidden(m_buttons[i].tb) && PtInRect(&m_buttons[i].rect, p))
        return static_cast<int>(i);
    return -1;
  }

  // A button at or past zero; a separator as -1 - its index; nothing as -1 - the count.
  LRESULT hitTestMessage(POINT p) const
  {
    int i = itemAt(p);
    if (i < 0)
      return -1 - static_cast<LRESULT>(m_buttons.size());
    return isSeparator(m_buttons[static_cast<std::size_t>(i)].tb) ? -1 - i : i;
  }

  RECT arrowRect(const Button& b) const
  {
    if (!hasArrowPart(b.tb))
      return {};
    return {b.rect.right - kArrowWidth, b.rect.top, b.rect.right, b.rect.bottom};
  }

  // What a press at the point does: nothing on separators and disabled buttons; a drop-down on the
  // arrow part, and anywhere on a drop-down button that has no separate arrow.
  Part partAt(int index, POINT p) const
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

  // ---- Mouse -------------------------------------------------------------------------------------
  static POINT pointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

  bool flat() const { return (style() & TBSTYLE_FLAT) != 0; }

  void press(POINT p)
  {
    int index = itemAt(p);
    switch (partAt(index, p)) {
      case Part::None: return;
      case Part::Arrow: dropDown(index); return;
      case Part::Main:
        m_tracking = index;
        setPressed(index, true);
        SetCapture(m_hwnd);
        return;
    }
  }

  void mouseMove(POINT p)
  {
    if (m_tracking >= 0) {
      RECT r = m_buttons[static_cast<std::size_t>(m_tracking)].rect;
      setPressed(m_tracking, PtInRect(&r, p) != FALSE);
      return;
    }
    int index = itemAt(p);
    if (!setHot(partAt(index, p) == Part::None ? -1 : index))
      return;
    if (!m_leaveTracked) {
      TRACKMOUSEEVENT track;
      track.dwFlags = TME_LEAVE;
      track.hwndTrack = m_hwnd;
      m_leaveTracked = TrackMouseEvent(&track) != FALSE;
    }
  }

  void release(POINT p)
  {
    if (m_tracking < 0)
      return;
    int index = m_tracking;
    const Button& b = m_buttons[static_cast<std::size_t>(index)];
    bool over = PtInRect(&b.rect, p) != FALSE;
    int command = b.tb.idCommand;
    endTracking();
    ReleaseCapture();
    if (!over)
      return;
    if (validIndex(index))
      toggleCheck(index);
    sendCommand(command);
  }

  void setPressed(int index, bool pressed)
  {
    Button& b = m_buttons[static_cast<std::size_t>(index)];
    BYTE state = pressed ? b.tb.fsState | TBSTATE_PRESSED : b.tb.fsState & ~TBSTATE_PRESSED;
    if (state == b.tb.fsState)
      return;
    b.tb.fsState = state;
    InvalidateRect(m_hwnd, &b.rect, TRUE);
  }

  void endTracking()
  {
    int index = m_tracking;
    m_tracking = -1;
    if (validIndex(index))
      setPressed(index, false);
  }

  // Before the buttons change under a press.
  void cancelTracking()
  {
    if (m_tracking < 0)
      return;
    endTracking();
    if (GetCapture() == m_hwnd)
      ReleaseCapture();
  }

  // The parent hears of the change first and may refuse a new hot button by answering non-zero.
  // False when the toolbar went meanwhile.
  bool setHot(int index)
  {
    if (index == m_hot)
      return true;
    int previous = m_hot;
    NMTBHOTITEM info;
    info.hdr = {m_hwnd, static_cast<UINT_PTR>(id()), TBN_HOTITEMCHANGE};
    info.idOld = validIndex(previous) ? m_buttons[static_cast<std::size_t>(previous)].tb.idCommand : 0;
    info.idNew = validIndex(index) ? m_buttons[static_cast<std::size_t>(index)].tb.idCommand : 0;
    info.dwFlags = HICF_MOUSE | (previous < 0 ? HICF_ENTERING : 0) | (index < 0 ? HICF_LEAVING : 0);
    HWND self = m_hwnd;
    bool refused = notifyParentOf(info.hdr) != 0 && index >= 0;
    if (!IsWindow(self))
      return false;
    if (refused)
      return true;
    m_hot = validIndex(index) ? index : -1;
    for (int i : {previous, index})
      if (validIndex(i))
        InvalidateRect(m_hwnd, &m_buttons[static_cast<std::size_t>(i)].rect, TRUE);
    return true;
  }

  // A check button turns over; one of a check group is checked and the rest of its group cleared.
  void toggleCheck(int index)
  {
    TBBUTTON& tb = m_buttons[static_cast<std::size_t>(index)].tb;
    if ((tb.fsStyle & BTNS_CHECK) == 0)
      return;
    if ((tb.fsStyle & BTNS_CHECKGROUP) != BTNS_CHECKGROUP) {
      tb.fsState ^= TBSTATE_CHECKED;
    } else {
      auto inGroup = [this](int i) { return validIndex(i) && (m_buttons[static_cast<std::size_t>(i)].tb.fsStyle & BTNS_CHECKGROUP) == BTNS_CHECKGROUP; };
      for (int step : {-1, 1})
        for (int i = index + step; inGroup(i); i += step)
          m_buttons[static_cast<std::size_t>(i)].tb.fsState &= ~TBSTATE_CHECKED;
      tb.fsState |= TBSTATE_CHECKED;
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
  }

  HWND notifyParent() const { return m_notify != nullptr ? m_notify : GetParent(m_hwnd); }

  // Where the tooltip's questions go on to.
  HWND textOwner() const { return GetParent(m_hwnd); }

  void sendCommand(int command) const
  {
    if (HWND parent = notifyParent())
      SendMessageW(parent, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(m_hwnd));
  }

  LRESULT notifyParentOf(NMHDR& header) const
  {
    HWND parent = notifyParent();
    return parent != nullptr ? SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
  }

  // The button shows pressed while its parent shows the drop-down (often a modal popup); the
  // control may be gone when the notification returns.
  void dropDown(int index)
  {
    HWND self = m_hwnd;
    int command = m_buttons[static_cast<std::size_t>(index)].tb.idCommand;
    if (!setHot(-1))
      return;
    index = indexOf(command);
    if (index < 0)
      return;
    const Button& b = m_buttons[static_cast<std::size_t>(index)];
    setPressed(index, true);
    m_dropped = index;
    UpdateWindow(m_hwnd);
    NMTOOLBARW info;
    info.hdr = {m_hwnd, static_cast<UINT_PTR>(id()), TBN_DROPDOWN};
    info.iItem = command;
    info.tbButton = b.tb;
    info.rcButton = b.rect;
    LRESULT answer = notifyParentOf(info.hdr);
    if (!IsWindow(self))
      return;
    m_dropped = -1;
    int now = indexOf(command);
    if (now < 0)
      return;
    setPressed(now, false);
    if (answer == TBDDRET_TREATPRESSED && (GetKeyState(VK_LBUTTON) & 0x8000) != 0) {
      // The parent wants an ordinary press: follow the mouse to the release.
      m_tracking = now;
      setPressed(now, true);
      SetCapture(m_hwnd);
    }
  }

  // ---- Tooltips ----------------------------------------------------------------------------------
  void createTooltip()
  {
    m_tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, m_hwnd, nullptr, nullptr, nullptr);
    m_ownTooltip = m_tooltip != nullptr;
    m_tools.clear();
    syncTools();
  }

  void setTooltip(HWND tooltip)
  {
    if (tooltip == m_tooltip)
      return;
    removeTools();
    m_tooltip = tooltip;
    m_ownTooltip = false;
    syncTools();
  }

  TOOLINFOW toolFor(int command) const
  {
    TOOLINFOW info;
    info.hwnd = m_hwnd;
    info.uId = static_cast<UINT_PTR>(command);
    return info;
  }

  void removeTools()
  {
    if (IsWindow(m_tooltip))
      for (int command : m_tools) {
        TOOLINFOW info = toolFor(command);
        SendMessageW(m_tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
      }
    m_tools.clear();
  }

  // One tool per shown button, keyed by its command, its rectangle where the button now is.
  void syncTools()
  {
    if (m_tooltip == nullptr || !IsWindow(m_tooltip))
      return;
    std::vector<int> wanted;
    for (const Button& b : m_buttons)
      if (!isSeparator(b.tb) && !isHidden(b.tb) && std::find(wanted.begin(), wanted.end(), b.tb.idCommand) == wanted.end())
        wanted.push_back(b.tb.idCommand);
    for (int command : m_tools)
      if (std::find(wanted.begin(), wanted.end(), command) == wanted.end()) {
        TOOLINFOW info = toolFor(command);
        SendMessageW(m_tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
      }
    for (int command : wanted) {
      TOOLINFOW info = toolFor(command);
      info.rect = m_buttons[static_cast<std::size_t>(indexOf(command))].rect;
      if (std::find(m_tools.begin(), m_tools.end(), command) == m_tools.end()) {
        info.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
      } else {
        SendMessageW(m_tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
      }
    }
    m_tools = std::move(wanted);
  }

  void relay(UINT message, WPARAM wParam, LPARAM lParam) const
  {
    if (m_tooltip == nullptr || !IsWindow(m_tooltip))
      return;
    MSG msg{};
    msg.hwnd = m_hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendMessageW(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }

  // ---- Painting ----------------------------------------------------------------------------------
  void paint()
  {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT r = client();
    paintBackground(dc, r);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
      const Button& b = m_buttons[i];
      RECT overlap{};
      if (isHidden(b.tb) || !IntersectRect(&overlap, &b.rect, &ps.rcPaint))
        continue;
      drawToolbarItem(dc, lookOf(b, static_cast<int>(i)));
    }
    EndPaint(m_hwnd, &ps);
  }

  void paintDivider() const
  {
    HDC dc = GetWindowDC(m_hwnd);
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    RECT line{0, 0, window.right - window.left, kDividerHeight};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    ReleaseDC(m_hwnd, dc);
  }

  // A transparent toolbar shows what its parent paints behind it; others the button face.
  void paintBackground(HDC dc, RECT r) const
  {
    HWND parent = GetParent(m_hwnd);
    if ((style() & TBSTYLE_TRANSPARENT) && parent != nullptr) {
      POINT origin{0, 0};
      MapWindowPoints(m_hwnd, parent, &origin, 1);
      POINT previous{};
      OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
      SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
      SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
      return;
    }
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  }

  ToolbarItemLook lookOf(const Button& b, int index) const
  {
    ToolbarItemLook look;
    look.rect = b.rect;
    look.separator = isSeparator(b.tb);
    look.across = vertical() || (b.tb.fsState & TBSTATE_WRAP) != 0;
    look.flat = flat();
    look.arrow = arrowRect(b);
    look.separateArrow = hasArrowPart(b.tb) && (b.tb.fsStyle & BTNS_WHOLEDROPDOWN) == 0;
    look.enabled = (b.tb.fsState & TBSTATE_ENABLED) != 0;
    look.pressed = (b.tb.fsState & TBSTATE_PRESSED) != 0;
    look.checked = (b.tb.fsState & TBSTATE_CHECKED) != 0;
    look.hot = index == m_hot;
    look.dropped = index == m_dropped;
    look.images = images();
    look.image = b.tb.iBitmap;
    look.imageSize = m_bitmap;
    return look;
  }

  std::vector<Button> m_buttons;
  std::size_t m_structSize = sizeof(TBBUTTON);
  SIZE m_bitmap = kDefaultBitmap;
  SIZE m_padding = kDefaultPadding;
  std::optional<SIZE> m_buttonSize;  // given with TB_SETBUTTONSIZE
  int m_indent = 0;
  DWORD m_exStyle = 0;
  HWND m_notify = nullptr;  // null: the parent
  HIMAGELIST m_images = nullptr;     // the caller's
  HIMAGELIST m_ownImages = nullptr;  // made for TB_ADDBITMAP
  HWND m_tooltip = nullptr;
  bool m_ownTooltip = false;
  std::vector<int> m_tools;  // commands that have a tool
  int m_tracking = -1;       // the button a press follows
  int m_dropped = -1;        // the button whose drop-down shows
  int m_hot = -1;
  bool m_leaveTracked = false;
};

}  // namespace

void registerToolbarClass()
{
  registerControlClass(TOOLBARCLASSNAMEW, controlProc<Toolbar>);
}

}  // namespace win::controls
