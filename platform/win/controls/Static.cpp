// The "Static" class: text (left, centred, right), rectangles and frames, etched lines, an icon or
// a bitmap, or drawn by its owner. With SS_NOTIFY a click tells the parent (STN_CLICKED);
// otherwise the pointer goes through it to what lies below.

#include "win/controls/ControlState.h"
#include "win/controls/SystemClasses.h"
#include "win/sysparams.h"

namespace win::controls {

namespace {

// Draws itself according to one kind taken from its style bits, and keeps only the icon and bitmap
// handles it was given. Messages arrive in handle(); paint() picks the drawing routine by kind(),
// and whatever isn't dealt with here goes to handleCommon().
class Static : public ControlState {
 public:
  using ControlState::ControlState;

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    switch (message) {
      case WM_PAINT: paint(); return 0;
      // Reports the background as erased, because the text, icon and bitmap routines fill it
      // themselves; erasing first would only add flicker.
      case WM_ERASEBKGND: return 1;
      case WM_NCHITTEST: return (style() & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
      case WM_LBUTTONDOWN:
        if (style() & SS_NOTIFY)
          notify(STN_CLICKED);
        return 0;
      case WM_LBUTTONDBLCLK:
        if (style() & SS_NOTIFY)
          notify(STN_DBLCLK);
        return 0;
      case WM_SETTEXT: {
        // The default procedure stores the new text first, so the redraw that follows shows it.
        LRESULT r = DefWindowProcW(m_hwnd, message, wParam, lParam);
        redraw();
        return r;
      }
      case STM_SETICON: return setImage(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
      case STM_GETICON: return reinterpret_cast<LRESULT>(m_icon);
      case STM_SETIMAGE: return setImage(static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
      case STM_GETIMAGE:
        // Any type but IMAGE_BITMAP reads the icon slot, matching the way setImage() files
        // handles.
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(m_bitmap) : reinterpret_cast<LRESULT>(m_icon);
      default: return handleCommon(message, wParam, lParam);
    }
  }

 private:
  // The type bits hold one number, not separate flags, so they must be compared whole: SS_CENTER
  // (1) and SS_RIGHT (2) together would read as SS_ICON (3).
  DWORD kind() const { return style() & SS_TYPEMASK; }
  LRESULT dialogCode() const override { return DLGC_STATIC; }

  // Stores the handle without copying it and returns the one it replaces. Neither is destroyed
  // here, so the caller keeps charge of both; a null handle leaves the slot empty.
  LRESULT setImage(UINT type, HANDLE image)
  {
    LRESULT previous = 0;
    if (type == IMAGE_BITMAP) {
      previous = reinterpret_cast<LRESULT>(m_bitmap);
      m_bitmap = static_cast<HBITMAP>(image);
    } else {
      previous = reinterpret_cast<LRESULT>(m_icon);
      m_icon = static_cast<HICON>(image);
    }
    redraw();
    return previous;
  }

  void paint()
  {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint must enclose every kind of drawing, since they mark the area as
    // painted; without them WM_PAINT would keep coming.
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT r = client();
    switch (kind()) {
      case SS_OWNERDRAW: drawByOwner(dc, r); break;
      case SS_BLACKRECT:
      case SS_GRAYRECT:
      case SS_WHITERECT: FillRect(dc, &r, GetSysColorBrush(shade())); break;
      case SS_BLACKFRAME:
      case SS_GRAYFRAME:
      case SS_WHITEFRAME: FrameRect(dc, &r, GetSysColorBrush(shade())); break;
      case SS_ETCHEDHORZ: {
        // An etched edge is a dark and a light line, one pixel each, hence a strip two pixels high
        // along the top.
        RECT line{r.left, r.top, r.right, r.top + 2};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        break;
      }
      case SS_ETCHEDVERT: {
        RECT line{r.left, r.top, r.left + 2, r.bottom};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
        break;
      }
      case SS_ETCHEDFRAME: DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT); break;
      case SS_ICON: drawIcon(dc, r); break;
      case SS_BITMAP: drawBitmap(dc, r); break;
      default: drawText(dc, r); break;
    }
    EndPaint(m_hwnd, &ps);
  }

  // Returns a system colour index, so "black", "gray" and "white" follow the desktop's colours.
  // Only the rectangle and frame kinds ask, which leaves the two white ones for the default.
  int shade() const
  {
    switch (kind()) {
      case SS_BLACKRECT:
      case SS_BLACKFRAME: return COLOR_3DDKSHADOW;
      case SS_GRAYRECT:
      case SS_GRAYFRAME: return COLOR_3DSHADOW;
      default: return COLOR_3DHIGHLIGHT;
    }
  }

  void drawText(HDC dc, RECT r) const
  {
    // colors() has to run before GetTextColor() below, which reads the text colour the DC holds by
    // then.
    FillRect(dc, &r, colors(dc, WM_CTLCOLORSTATIC));
    UINT format = DT_LEFT;
    switch (kind()) {
      case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
      case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
      case SS_SIMPLE:
      case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_SINGLELINE; break;
      default: format = DT_LEFT | DT_WORDBREAK; break;
    }
    if (style() & SS_NOPREFIX)
      format |= DT_NOPREFIX;
    // Vertical centring works only on a single line, so word wrapping is dropped: SS_CENTER with
    // this style ends as DT_CENTER, DT_SINGLELINE and DT_VCENTER.
    if (style() & SS_CENTERIMAGE)
      format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    drawControlText(dc, font(), text(), r, format | DT_EXPANDTABS, enabled(), GetTextColor(dc));
  }

  void drawIcon(HDC dc, RECT r) const
  {
    FillRect(dc, &r, colors(dc, WM_CTLCOLORSTATIC));
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
    if (m_icon != nullptr)
      DrawIconEx(dc, r.left, r.top, m_icon, 0, 0, 0, nullptr, DI_NORMAL);
  }

  void drawBitmap(HDC dc, RECT r) const
  {
    FillRect(dc, &r, colors(dc, WM_CTLCOLORSTATIC));
    if (m_bitmap == nullptr)
      return;
    BITMAP bm{};
    GetObjectW(m_bitmap, sizeof bm, &bm);
    HDC source = CreateCompatibleDC(dc);
    // A bitmap must be selected into a memory DC to be copied from; the old object goes back
    // before the DC is deleted, which frees the bitmap for use elsewhere.
    HGDIOBJ old = SelectObject(source, m_bitmap);
    BitBlt(dc, r.left, r.top, bm.bmWidth, bm.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }

  void drawByOwner(HDC dc, RECT r) const
  {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(id());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = enabled() ? 0 : ODS_DISABLED;
    item.hwndItem = m_hwnd;
    item.hDC = dc;
    item.rcItem = r;
    // SendMessageW returns only when the parent has finished drawing, so the record on the stack
    // and the DC stay valid throughout.
    SendMessageW(GetParent(m_hwnd), WM_DRAWITEM, static_cast<WPARAM>(id()), reinterpret_cast<LPARAM>(&item));
  }

  HICON m_icon = nullptr;
  HBITMAP m_bitmap = nullptr;
};

}  // namespace

void registerStaticClass() { registerControlClass(WC_STATICW, controlProc<Static>); }

}  // namespace win::controls
