// What a window does with a message its own procedure leaves alone.

#include <cstring>

#include "win/impl/Gdi.h"
#include "win/impl/NonClient.h"
#include "win/impl/SizeMove.h"
#include "win/impl/WindowState.h"
#include "win/sysparams.h"
#include "win/winicon.h"
#include "win/winuser.h"

using namespace win::detail;

namespace win::detail {

// Asks the window itself, through WM_NCCALCSIZE, how much of its rectangle is client area, and
// stores the answer relative to the window's corner. A window from (100, 50) to (300, 200) whose
// handler answers (104, 73) to (296, 196) gets the client rectangle (4, 23) to (196, 146).
void recalcClient(HWND hwnd)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return;
  NCCALCSIZE_PARAMS params;
  params.rgrc[0] = w->rect;
  SendMessageW(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
  // The handler may have destroyed the window, so the pointer from before the message cannot be
  // used again.
  if ((w = find(hwnd)) == nullptr)
    return;
  RECT c = params.rgrc[0];
  c.right = std::max(c.left, c.right);
  c.bottom = std::max(c.top, c.bottom);
  // Kept relative to the window's own corner.
  w->client = offset(c, -w->rect.left, -w->rect.top);
  // A client area reaching outside the window is cut to it; an empty one collapses to zero size at
  // its own corner, so widths and heights don't come out negative.
  RECT bounds{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  w->client = intersect(w->client, bounds);
  if (rectEmpty(w->client))
    w->client = {w->client.left, w->client.top, w->client.left, w->client.top};
}

}  // namespace win::detail

namespace {

LRESULT eraseBackground(HWND hwnd, HDC dc)
{
  Window& w = get(hwnd);
  HBRUSH brush = resolveBrush(w.windowClass->background);
  // Returning 0 tells the sender that the background was not erased.
  if (brush == nullptr)
    return 0;
  RECT client{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
  FillRect(dc, &client, brush);
  return 1;
}

LRESULT controlColors(HWND, UINT message, HDC dc)
{
  bool input = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  int background = input ? COLOR_WINDOW : COLOR_3DFACE;
  SetTextColor(dc, GetSysColor(input ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(background));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT nonClientButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam)
{
  switch (static_cast<LRESULT>(hit)) {
    case HTCAPTION: return SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON:
      // The command is sent only when tracking reports success; a press that does not end as a
      // click does nothing.
      if (trackCaptionButton(hwnd, static_cast<int>(hit))) {
        WPARAM command = hit == HTCLOSE ? SC_CLOSE : (hit == HTMINBUTTON ? SC_MINIMIZE : SC_MAXIMIZE);
        SendMessageW(hwnd, WM_SYSCOMMAND, command, lParam);
      }
      return 0;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      // The edge travels in the low four bits of the command: HTBOTTOMRIGHT is 17 and HTLEFT 10,
      // giving 8. systemCommand reverses this, 8 + 10 - 1 = 17.
      return SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(hit - HTLEFT + 1), lParam);
    default: return 0;
  }
}

LRESULT systemCommand(HWND hwnd, WPARAM command)
{
  // The low four bits are masked off before comparing, since they may carry a hit code or an edge;
  // SC_MOVE | HTCAPTION still counts as SC_MOVE.
  switch (command & 0xFFF0) {
    case SC_MOVE: runSizeMoveLoop(hwnd, HTCAPTION); return 0;
    case SC_SIZE: runSizeMoveLoop(hwnd, static_cast<int>(command & 0x0F) + HTLEFT - 1); return 0;
    case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    default: return 0;
  }
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return 0;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_NOTIFYFORMAT: return NFR_UNICODE;
    case WM_NCCALCSIZE: {
      // wParam decides what lParam points to: a parameter block whose first rectangle counts, or a
      // bare rectangle. Either way it is shrunk in place from window to client area.
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      RECT insets = frameInsets(w->style, w->exStyle);
      r->left += insets.left;
      r->top += insets.top;
      r->right -= insets.right;
      r->bottom -= insets.bottom;
      return 0;
    }
    case WM_NCHITTEST: return defaultNcHitTest(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: defaultNcPaint(hwnd); return 0;
    case WM_NCACTIVATE:
      w->ncActive = wParam != 0;
      // The caption is not drawn here; the frame is marked for a later repaint.
      w->frameDirty = true;
      return TRUE;
    case WM_ERASEBKGND: return eraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Even with nothing to draw, this pair is needed: it validates the update region, without
      // which WM_PAINT would keep coming.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      auto text = reinterpret_cast<LPCWSTR>(lParam);
      w->text = text != nullptr ? text : L"";
      // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask is compared; a
      // window with just a border has no title to repaint.
      if ((w->style & WS_CAPTION) == WS_CAPTION)
        w->frameDirty = true;
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (buffer == nullptr || wParam == 0)
        return 0;
      // wParam counts the terminator: with room for 4, "Ready" is copied as "Rea" and 3 is
      // returned.
      std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
      std::wmemcpy(buffer, w->text.c_str(), n);
      buffer[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      // Copied because a WM_MOVE handler may destroy the window and leave w dangling; the same
      // risk is why find is called again before WM_SIZE.
      RECT client = w->client;
      if ((pos->flags & SWP_NOMOVE) == 0)
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(pos->x + client.left, pos->y + client.top));
      if ((pos->flags & SWP_NOSIZE) == 0 && find(hwnd) != nullptr)
        SendMessageW(hwnd, WM_SIZE, IsIconic(hwnd) ? SIZE_MINIMIZED : SIZE_RESTORED,
                     MAKELPARAM(client.right - client.left, client.bottom - client.top));
      return 0;
    }
    case WM_MOUSEACTIVATE:
      if (w->isChild()) {
        // The parent decides first, up the whole chain. This is how a click on a bar inside a
        // floating frame gets that frame's MA_NOACTIVATE.
        LRESULT answer = SendMessageW(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (answer != 0)
          return answer;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR:
      // A parent that answers nonzero has set the cursor and ends the matter. Otherwise w is
      // looked up again below, as the parent's handler may have destroyed this window.
      if (w->isChild() && SendMessageW(w->parent, WM_SETCURSOR, wParam, lParam) != 0)
        return TRUE;
      if (LOWORD(static_cast<std::uintptr_t>(lParam)) == HTCLIENT && (w = find(hwnd)) != nullptr &&
          w->windowClass->cursor != nullptr) {
        SetCursor(w->windowClass->cursor);
        return TRUE;
      }
      // Captions, borders and the rest of a frame show the arrow.
      if (LOWORD(static_cast<std::uintptr_t>(lParam)) != HTCLIENT)
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      return FALSE;
    case WM_RBUTTONUP: {
      // A right click asks for the window's context menu, at the pointer on screen.
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &at);
      return SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(at.x, at.y));
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      // Passed up to the parent, which may want it.
      return w->isChild() ? SendMessageW(w->parent, message, wParam, lParam) : 0;
    case WM_ACTIVATE:
      // A nonzero high word means the window is minimised, and it then takes no focus.
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
        SetFocus(hwnd);
      return 0;
    case WM_CANCELMODE:
      // Capture held by another window is left alone.
      if (GetCapture() == hwnd)
        ReleaseCapture();
      return 0;
    case WM_NCLBUTTONDOWN: return nonClientButtonDown(hwnd, wParam, lParam);
    case WM_SYSCOMMAND: return systemCommand(hwnd, wParam);
    case WM_SYSKEYDOWN:
      // Alt+F4 goes the way of the close button, through WM_SYSCOMMAND and then WM_CLOSE, so a
      // window can step in at either message.
      if (wParam == VK_F4)
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    // The returned brush paints the control's background and matches the text background colour
    // set in the device context.
    case WM_CTLCOLORSTATIC: return controlColors(hwnd, message, reinterpret_cast<HDC>(wParam));
    default: return 0;
  }
}
