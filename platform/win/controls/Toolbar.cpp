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
// With the focus, the keyboard works the buttons (ToolbarKeyboard.cpp).
//
// The images come from the caller's image list (TB_SETIMAGELIST, never destroyed here), or from
// bitmaps added with TB_ADDBITMAP into a list the toolbar owns. Buttons carry no text labels.

#include "win/impl/ToolbarControl.h"

#include <algorithm>
#include <cstdint>

#include "win/controls/SystemClasses.h"

namespace win::controls::toolbar {

Toolbar::~Toolbar()
{
  if (m_ownImages != nullptr)
    ImageList_Destroy(m_ownImages);
}

LRESULT Toolbar::handle(UINT message, WPARAM wParam, LPARAM lParam)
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
    case WM_KEYDOWN: return key(wParam) ? 0 : handleCommon(message, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KILLFOCUS:
      setHot(-1);
      return handleCommon(message, wParam, lParam);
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

LRESULT Toolbar::toolbarMessage(UINT message, WPARAM wParam, LPARAM lParam)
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

}  // namespace win::controls::toolbar

namespace win::controls {

void registerToolbarClass()
{
  registerControlClass(TOOLBARCLASSNAMEW, controlProc<toolbar::Toolbar>);
}

}  // namespace win::controls
