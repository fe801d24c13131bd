// The "Button" class: push and default push buttons, check boxes (plain, automatic, three-state),
// radio buttons, group boxes and owner-drawn buttons. A press follows the mouse while captured and
// clicks when released over the button; Space does the same from the keyboard.

#include "win/controls/ControlState.h"
#include "win/controls/SystemClasses.h"
#include "win/sysparams.h"

namespace win::controls {

namespace {

// Turns mouse, keyboard and BM_ messages into a check value and a pushed flag, and paints the
// button from them. Messages enter through handle, and what it does not treat goes to
// handleCommon. A mouse release, the Space key and BM_CLICK meet in click, which updates the
// automatic kinds and then notifies with BN_CLICKED. The kind is read from the window style at
// each use, so a style change alters a living button at once.
constexpr int kBoxSize = 13;

class Button : public ControlState {
 public:
  using ControlState::ControlState;

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    switch (message) {
      case WM_PAINT: paint(); return 0;
      // Claims the background as erased; drawPush and drawCheck fill the area themselves, which
      // avoids flicker.
      case WM_ERASEBKGND: return 1;
      case WM_NCHITTEST:
        // A group box frames other controls; the pointer goes through it to them.
        if (kind() == BS_GROUPBOX)
          return HTTRANSPARENT;
        return handleCommon(message, wParam, lParam);
      case WM_LBUTTONDOWN:
      // The second press of a quick pair arrives as a double click and must count as a press, or
      // fast clicking would lose it.
      case WM_LBUTTONDBLCLK:
        if (kind() == BS_GROUPBOX)
          return 0;
        SetFocus(m_hwnd);
        SetCapture(m_hwnd);
        // Set after SetFocus and SetCapture, so a WM_CAPTURECHANGED that arrives while they run
        // cannot cancel the new press.
        m_tracking = true;
        setPushed(true);
        return 0;
      case WM_MOUSEMOVE:
        // With the capture held, moves outside the button arrive too: the button rises when the
        // pointer leaves and sinks when it returns.
        if (m_tracking)
          setPushed(inside(lParam));
        return 0;
      case WM_LBUTTONUP: {
        if (!m_tracking)
          return 0;
        bool over = inside(lParam);
        // The press ends before ReleaseCapture, which brings WM_CAPTURECHANGED back into this
        // method. The click comes last because its notification runs other code.
        m_tracking = false;
        setPushed(false);
        ReleaseCapture();
        if (over)
          click();
        return 0;
      }
      // Losing the capture in mid-press cancels it without a click.
      case WM_CAPTURECHANGED:
        m_tracking = false;
        setPushed(false);
        return 0;
      case WM_KEYDOWN:
        if (wParam == VK_SPACE && kind() != BS_GROUPBOX)
          setPushed(true);
        return 0;
      case WM_KEYUP:
        // Space clicks only if the button is down, so a key pressed elsewhere and released here
        // does nothing.
        if (wParam == VK_SPACE && m_pushed) {
          setPushed(false);
          click();
        }
        return 0;
      case WM_CHAR: return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        // Losing the focus cancels a press made with Space; a mouse press lives on with the
        // capture.
        if (message == WM_KILLFOCUS && m_pushed && !m_tracking)
          setPushed(false);
        redraw();
        return 0;
      case WM_SETTEXT: {
        // The text is stored first, so that the redraw shows the new caption.
        LRESULT r = DefWindowProcW(m_hwnd, message, wParam, lParam);
        redraw();
        return r;
      }
      case BM_GETCHECK: return static_cast<LRESULT>(m_check);
      case BM_SETCHECK:
        if (isCheckable()) {
          // A button without a third state takes an indeterminate value as checked. Setting the
          // check sends no notification and leaves the rest of a radio group alone.
          m_check = wParam == BST_INDETERMINATE && !isThreeState() ? BST_CHECKED : wParam;
          redraw();
        }
        return 0;
      // The check value shares the result with the flags: checked (1) and pushed (4) give 5.
      case BM_GETSTATE: return static_cast<LRESULT>(m_check) | (m_pushed ? BST_PUSHED : 0) | (focused() ? BST_FOCUS : 0);
      case BM_SETSTATE: setPushed(wParam != 0); return 0;
      case BM_SETSTYLE:
        // Only the low 16 bits are replaced: 0x50010000 with wParam 1 becomes 0x50010001, so WS_
        // bits such as visibility survive.
        SetWindowLongPtrW(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>((style() & ~0xFFFFu) | (wParam & 0xFFFF)));
        if (LOWORD(lParam) != 0)
          redraw();
        return 0;
      case BM_CLICK: click(); return 0;
      case BM_GETIMAGE: return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(m_icon) : reinterpret_cast<LRESULT>(m_bitmap);
      case BM_SETIMAGE: {
        // The old image goes back to the caller. The button only keeps the handle and does not
        // delete images.
        LRESULT previous = handle(BM_GETIMAGE, wParam, 0);
        if (wParam == IMAGE_ICON)
          m_icon = reinterpret_cast<HICON>(lParam);
        else
          m_bitmap = reinterpret_cast<HBITMAP>(lParam);
        redraw();
        return previous;
      }
      default: return handleCommon(message, wParam, lParam);
    }
  }

 private:
  DWORD kind() const { return style() & BS_TYPEMASK; }
  bool isPush() const { return kind() == BS_PUSHBUTTON || kind() == BS_DEFPUSHBUTTON; }
  bool isRadio() const { return kind() == BS_RADIOBUTTON || kind() == BS_AUTORADIOBUTTON; }
  bool isThreeState() const { return kind() == BS_3STATE || kind() == BS_AUTO3STATE; }
  bool isCheckable() const
  {
    DWORD k = kind();
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || isThreeState() || isRadio();
  }

  // Dialog code reads these answers, and checkRadioInGroup relies on DLGC_RADIOBUTTON to tell
  // radio buttons from other siblings.
  LRESULT dialogCode() const override
  {
    if (kind() == BS_GROUPBOX)
      return DLGC_STATIC;
    if (isRadio())
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (kind() == BS_DEFPUSHBUTTON)
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (kind() == BS_PUSHBUTTON)
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
  }

  bool inside(LPARAM lParam) const
  {
    RECT r = client();
    // The coordinates are signed, since a captured pointer can be left of or above the button.
    // Right and bottom edges are outside: at width 80, x 79 hits and 80 misses.
    return PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
  }

  void setPushed(bool pushed)
  {
    // Repeated key or move messages that change nothing cause no redraw.
    if (pushed == m_pushed)
      return;
    m_pushed = pushed;
    redraw();
  }

  void click()
  {
    switch (kind()) {
      case BS_AUTOCHECKBOX: m_check = m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
      // Steps through unchecked 0, checked 1 and indeterminate 2, then back to 0.
      case BS_AUTO3STATE: m_check = (m_check + 1) % 3; break;
      case BS_AUTORADIOBUTTON: checkRadioInGroup(); break;
      case BS_GROUPBOX: return;
      // The kinds that are not automatic keep their check; the parent sets it in answer to the
      // notification.
      default: break;
    }
    redraw();
    notify(BN_CLICKED);
  }

  // An automatic radio button is checked and the others of its group cleared.
  void checkRadioInGroup()
  {
    HWND parent = GetParent(m_hwnd);
    if (parent == nullptr)
      return;
    HWND first = m_hwnd;
    // Walks back to the sibling that starts the group, or to the first one. With A (WS_GROUP), B,
    // C, D (WS_GROUP), a click on C starts at A, clears A and B and stops at D.
    while ((GetWindowLongPtrW(first, GWL_STYLE) & WS_GROUP) == 0) {
      HWND previous = GetWindow(first, GW_HWNDPREV);
      if (previous == nullptr)
        break;
      first = previous;
    }
    for (HWND h = first; h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
      // The starting window usually has WS_GROUP itself, so it must not end the loop.
      if (h != first && (GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP) != 0)
        break;
      // Other controls in the group, such as check boxes, keep their state.
      if (h != m_hwnd && (SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0)
        SendMessageW(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    m_check = BST_CHECKED;
  }

  void paint()
  {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT r = client();
    if (kind() == BS_OWNERDRAW)
      drawByOwner(dc, r);
    else if (kind() == BS_GROUPBOX)
      drawGroup(dc, r);
    else if (isPush())
      drawPush(dc, r);
    else
      drawCheck(dc, r);
    EndPaint(m_hwnd, &ps);
  }

  void drawByOwner(HDC dc, RECT r) const
  {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(id());
    item.itemAction = ODA_DRAWENTIRE;
    // The parent draws the whole button for each change and learns of press, focus and disabling
    // only from these bits.
    item.itemState = (m_pushed ? ODS_SELECTED : 0) | (focused() ? ODS_FOCUS : 0) | (enabled() ? 0 : ODS_DISABLED);
    item.hwndItem = m_hwnd;
    item.hDC = dc;
    item.rcItem = r;
    SendMessageW(GetParent(m_hwnd), WM_DRAWITEM, static_cast<WPARAM>(id()), reinterpret_cast<LPARAM>(&item));
  }

  void drawPush(HDC dc, RECT r) const
  {
    FillRect(dc, &r, colors(dc, WM_CTLCOLORBTN));
    bool isDefault = kind() == BS_DEFPUSHBUTTON;
    if (isDefault) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
      // The default button's dark frame takes one pixel on each side, so the rest is drawn inside
      // it.
      InflateRect(&r, -1, -1);
    }
    RECT frame = r;
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (m_pushed ? DFCS_PUSHED : 0));
    RECT face = r;
    InflateRect(&face, -3, -3);
    // Shifts the content by one pixel so that it seems to sink with the button.
    if (m_pushed)
      OffsetRect(&face, 1, 1);
    // An image takes the place of the caption, which is drawn only if there is no image to show.
    if (!drawImage(dc, face))
      drawControlText(dc, font(), text(), face, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled(),
                      GetSysColor(COLOR_BTNTEXT));
    if (focused()) {
      RECT focus = r;
      InflateRect(&focus, -4, -4);
      DrawFocusRect(dc, &focus);
    }
  }

  bool drawImage(HDC dc, RECT face) const
  {
    if ((style() & BS_ICON) && m_icon != nullptr) {
      ICONINFO info{};
      GetIconInfo(m_icon, &info);
      BITMAP bm{};
      GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
      // GetIconInfo hands out new bitmaps that the caller must delete, or each paint would leak
      // them.
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
      // An icon without a colour bitmap stacks two masks in one, so a mask 64 high means an icon
      // 32 high.
      if (info.hbmColor == nullptr)
        bm.bmHeight /= 2;
      DrawIconEx(dc, (face.left + face.right - bm.bmWidth) / 2, (face.top + face.bottom - bm.bmHeight) / 2, m_icon,
                 0, 0, 0, nullptr, DI_NORMAL);
      return true;
    }
    if ((style() & BS_BITMAP) && m_bitmap != nullptr) {
      BITMAP bm{};
      GetObjectW(m_bitmap, sizeof bm, &bm);
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, m_bitmap);
      BitBlt(dc, (face.left + face.right - bm.bmWidth) / 2, (face.top + face.bottom - bm.bmHeight) / 2, bm.bmWidth,
             bm.bmHeight, source, 0, 0, SRCCOPY);
      // The bitmap must leave the context before the context is deleted.
      SelectObject(source, old);
      DeleteDC(source);
      return true;
    }
    return false;
  }

  void drawCheck(HDC dc, RECT r) const
  {
    FillRect(dc, &r, colors(dc, WM_CTLCOLORSTATIC));
    bool leftText = (style() & BS_LEFTTEXT) != 0;
    // Centres the box: in a height of 30 it runs from 8 to 21.
    int top = (r.top + r.bottom - kBoxSize) / 2;
    RECT box = leftText ? RECT{r.right - kBoxSize, top, r.right, top + kBoxSize}
                        : RECT{r.left, top, r.left + kBoxSize, top + kBoxSize};
    UINT state = isRadio() ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    // The indeterminate state is drawn as a greyed check mark, the same bits a disabled checked
    // box gets.
    if (m_check == BST_CHECKED)
      state |= DFCS_CHECKED;
    else if (m_check == BST_INDETERMINATE)
      state |= DFCS_CHECKED | DFCS_INACTIVE;
    if (m_pushed)
      state |= DFCS_PUSHED;
    if (!enabled())
      state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    RECT label = leftText ? RECT{r.left, r.top, box.left - 4, r.bottom} : RECT{box.right + 4, r.top, r.right, r.bottom};
    std::wstring caption = text();
    drawControlText(dc, font(), caption, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled(),
                    GetSysColor(COLOR_BTNTEXT));
    if (focused() && !caption.empty()) {
      RECT extent = label;
      // Measuring uses the font selected in dc, so the control's font goes in first and the old
      // one back afterwards.
      HGDIOBJ old = SelectObject(dc, font());
      DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
      SelectObject(dc, old);
      int height = extent.bottom - extent.top;
      // The focus frame hugs the text, not the label area: height 30 and text height 16 give 6 to
      // 24.
      RECT focus{label.left - 1, (r.top + r.bottom - height) / 2 - 1, extent.right + 1, (r.top + r.bottom + height) / 2 + 1};
      DrawFocusRect(dc, &focus);
    }
  }

  void drawGroup(HDC dc, RECT r) const
  {
    std::wstring caption = text();
    HGDIOBJ old = SelectObject(dc, font());
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(dc, old);
    // The top line runs through the middle of the caption: a text height of 16 puts it 8 pixels
    // down.
    RECT frame{r.left, r.top + extent.cy / 2, r.right, r.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (caption.empty())
      return;
    // The filled label breaks the line behind the caption with 2 pixels to spare on each side:
    // text 50 wide fills 8 to 62 and is drawn from 10 to 60.
    RECT label{r.left + 8, r.top, r.left + 8 + extent.cx + 4, r.top + extent.cy};
    FillRect(dc, &label, colors(dc, WM_CTLCOLORSTATIC));
    InflateRect(&label, -2, 0);
    drawControlText(dc, font(), caption, label, DT_LEFT | DT_TOP | DT_SINGLELINE, enabled(), GetSysColor(COLOR_BTNTEXT));
  }

  // Holds a BST_ check value without the pushed and focus flags, which BM_GETSTATE adds.
  WPARAM m_check = BST_UNCHECKED;
  bool m_pushed = false;
  // True while a mouse press is under way, even with the pointer outside and m_pushed false.
  bool m_tracking = false;
  HICON m_icon = nullptr;
  HBITMAP m_bitmap = nullptr;
};

}  // namespace

void registerButtonClass() { registerControlClass(WC_BUTTONW, controlProc<Button>); }

}  // namespace win::controls
