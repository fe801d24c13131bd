// The system's frame around a window's client area: borders, 3-D edges, the caption with its
// buttons; sizes (WM_NCCALCSIZE), hit testing (WM_NCHITTEST) and painting (WM_NCPAINT).

#include "win/impl/NonClient.h"

#include <algorithm>

#include "win/impl/Region.h"
#include "win/impl/WindowState.h"
#include "win/sysparams.h"
#include "win/winuser.h"

namespace win::detail {

namespace {

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the masked value must equal the
// whole constant. A plain nonzero test would take a window with only a thin border for one with a
// caption.
bool hasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// A sizing frame wins: with WS_THICKFRAME set this is false even if a dialog style is set too, in
// line with the order of tests in frameWidth.
bool hasDialogFrame(DWORD style, DWORD exStyle)
{
  return (style & WS_THICKFRAME) == 0 && ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0);
}

// One width serves all four sides. The order of tests matters because a captioned window carries
// the WS_BORDER and WS_DLGFRAME bits as well: it must get the sizing or dialog width before the
// thin border is considered.
int frameWidth(DWORD style, DWORD exStyle)
{
  if (style & WS_THICKFRAME)
    return GetSystemMetrics(SM_CXFRAME);
  if (hasDialogFrame(style, exStyle))
    return GetSystemMetrics(SM_CXDLGFRAME);
  return (style & WS_BORDER) ? GetSystemMetrics(SM_CXBORDER) : 0;
}

// One less than the system metric. The missing pixel is the line that defaultNcPaint fills below
// the caption and that frameInsets adds back, so these three must change together.
int captionBarHeight(DWORD exStyle)
{
  return (exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) - 1 : GetSystemMetrics(SM_CYCAPTION) - 1;
}

HFONT captionFont(bool small)
{
  // Each of the two fonts is made on first use and then shared by later calls, so a caller must
  // not delete what it gets.
  static HFONT fonts[2] = {nullptr, nullptr};
  HFONT& font = fonts[small ? 1 : 0];
  if (font == nullptr) {
    NONCLIENTMETRICSW metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font = CreateFontIndirectW(small ? &metrics.lfSmCaptionFont : &metrics.lfCaptionFont);
  }
  return font;
}

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

UINT captionButtonKind(int hitCode)
{
  // Codes other than the two box buttons fall to the close button. Callers stay correct because
  // captionButtonRect gives an empty rectangle for codes it doesn't know, and they draw nothing
  // then.
  switch (hitCode) {
    case HTMINBUTTON: return DFCS_CAPTIONMIN;
    case HTMAXBUTTON: return DFCS_CAPTIONMAX;
    default: return DFCS_CAPTIONCLOSE;
  }
}

}  // namespace

// The result holds four thicknesses, not a position. With a frame of 4, a client edge of 2 and a
// caption bar of 18, the left, right and bottom are 6 and the top is 6 + 18 + 1 = 25.
RECT frameInsets(DWORD style, DWORD exStyle)
{
  int b = frameWidth(style, exStyle);
  if (exStyle & WS_EX_CLIENTEDGE)
    b += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE)
    b += GetSystemMetrics(SM_CXBORDER);
  RECT r{b, b, b, b};
  if (hasCaption(style))
    r.top += captionBarHeight(exStyle) + 1;
  return r;
}

RECT captionRect(HWND hwnd)
{
  Window* w = find(hwnd);
  if (w == nullptr || !hasCaption(w->style))
    return {};
  // Coordinates count from the window's own upper left corner. The client edge is left out, as it
  // lies around the client area below the caption.
  int b = frameWidth(w->style, w->exStyle);
  return {b, b, width(w->rect) - b, b + captionBarHeight(w->exStyle)};
}

RECT captionButtonRect(HWND hwnd, int hitCode)
{
  Window* w = find(hwnd);
  RECT caption = captionRect(hwnd);
  if (w == nullptr || rectEmpty(caption) || (w->style & WS_SYSMENU) == 0)
    return {};
  // The buttons are laid out from the right. For a caption 18 high that ends at x = 200, h is 14
  // and bw is 16: close spans 182 to 198, maximize 164 to 180, and minimize 148 to 164, with no
  // gap between the last two.
  int h = height(caption) - 4, bw = height(caption) - 2;
  RECT close{caption.right - 2 - bw, caption.top + 2, caption.right - 2, caption.top + 2 + h};
  if (hitCode == HTCLOSE)
    return close;
  // Either box style makes room for both buttons, while a tool window has only its close button.
  bool boxes = (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0 && (w->exStyle & WS_EX_TOOLWINDOW) == 0;
  if (!boxes)
    return {};
  RECT max = offset(close, -(bw + 2), 0);
  if (hitCode == HTMAXBUTTON)
    return max;
  if (hitCode == HTMINBUTTON)
    return offset(max, -bw, 0);
  return {};
}

LRESULT defaultNcHitTest(HWND hwnd, POINT p)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return HTNOWHERE;
  RECT outer = screenWindowRect(*w);
  if (!contains(outer, p.x, p.y))
    return HTNOWHERE;
  // The client area is tested first, then the buttons before the caption: they lie inside the
  // caption's rectangle and would otherwise be reported as HTCAPTION.
  if (contains(screenClientRect(*w), p.x, p.y))
    return HTCLIENT;
  // The caption and button rectangles are relative to the window, so the screen point is moved to
  // the same origin.
  int x = p.x - outer.left, y = p.y - outer.top;
  for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
    if (contains(captionButtonRect(hwnd, hit), x, y))
      return hit;
  if (contains(captionRect(hwnd), x, y))
    return HTCAPTION;
  if (w->style & WS_THICKFRAME) {
    // Corners reach along both edges. With b = 4 and corner = 19, the point (10, 2) is on the top
    // edge and also counts as left, which gives HTTOPLEFT; at (30, 2) it is plain HTTOP.
    int b = GetSystemMetrics(SM_CXFRAME), corner = GetSystemMetrics(SM_CYCAPTION);
    bool left = x < b || (x < corner && (y < b || y >= height(outer) - b));
    bool right = x >= width(outer) - b || (x >= width(outer) - corner && (y < b || y >= height(outer) - b));
    bool top = y < b || (y < corner && (x < b || x >= width(outer) - b));
    bool bottom = y >= height(outer) - b || (y >= height(outer) - corner && (x < b || x >= width(outer) - b));
    if (top)
      return left ? HTTOPLEFT : (right ? HTTOPRIGHT : HTTOP);
    if (bottom)
      return left ? HTBOTTOMLEFT : (right ? HTBOTTOMRIGHT : HTBOTTOM);
    if (left)
      return HTLEFT;
    if (right)
      return HTRIGHT;
  }
  // What is left ends here, such as a dialog frame, a thin border, the client edge or the line
  // below the caption.
  return HTBORDER;
}

void paintCaptionButton(HWND hwnd, int hitCode, bool pushed)
{
  RECT r = captionButtonRect(hwnd, hitCode);
  if (rectEmpty(r))
    return;
  HDC dc = GetWindowDC(hwnd);
  DrawFrameControl(dc, &r, DFC_CAPTION, captionButtonKind(hitCode) | (pushed ? DFCS_PUSHED : 0));
  ReleaseDC(hwnd, dc);
}

void defaultNcPaint(HWND hwnd)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return;
  DWORD style = w->style, exStyle = w->exStyle;
  bool active = w->ncActive;
  std::wstring text = w->text;
  HDC dc = GetWindowDC(hwnd);
  // A window device context has its origin at the window's corner, hence the rectangle from 0, 0.
  RECT r{0, 0, width(w->rect), height(w->rect)};
  int b = frameWidth(style, exStyle);
  if ((style & WS_THICKFRAME) || hasDialogFrame(style, exStyle)) {
    // EDGE_RAISED is two pixels thick and BF_ADJUST shrinks r past it, so the loop below starts at
    // 2. A frame of 4 gets two more rings in the face colour.
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
    for (int i = 2; i < b; ++i) {
      FrameRect(dc, &r, face);
      InflateRect(&r, -1, -1);
    }
  } else if (style & WS_BORDER) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (hasCaption(style)) {
    RECT caption = captionRect(hwnd);
    COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    // The last column has t equal to span, so it gets exactly the end colour. The minimum of 1
    // prevents a division by zero for a caption one pixel wide.
    int span = std::max(1, width(caption) - 1);
    auto column = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    for (int x = caption.left; x < caption.right; ++x) {
      int t = x - caption.left;
      auto mix = [&](BYTE a, BYTE z) { return (a * (span - t) + z * t) / span; };
      // Recolouring the stock brush spares creating and deleting a brush for each column.
      SetDCBrushColor(dc, RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                              mix(GetBValue(from), GetBValue(to))));
      RECT line{x, caption.top, x + 1, caption.bottom};
      FillRect(dc, &line, column);
    }
    RECT below{caption.left, caption.bottom, caption.right, caption.bottom + 1};
    FillRect(dc, &below, GetSysColorBrush(COLOR_3DFACE));
    RECT textArea{caption.left + 3, caption.top, caption.right - 2, caption.bottom};
    for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
      RECT button = captionButtonRect(hwnd, hit);
      if (!rectEmpty(button)) {
        // Each button found pushes the text's right limit further left, so a long title ends in an
        // ellipsis before the leftmost button.
        textArea.right = std::min(textArea.right, button.left - 2);
        DrawFrameControl(dc, &button, DFC_CAPTION, captionButtonKind(hit));
      }
    }
    HGDIOBJ oldFont = SelectObject(dc, captionFont((exStyle & WS_EX_TOOLWINDOW) != 0));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextW(dc, text.c_str(), -1, &textArea, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, oldFont);
  }
  // The window is looked up afresh, and the edge is skipped if it no longer exists.
  Window* again = find(hwnd);
  if (again != nullptr && (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE))) {
    RECT client = again->client;
    int edge = (exStyle & WS_EX_CLIENTEDGE) ? 2 : 1;
    // The edge is drawn outside the client area, in the room that frameInsets keeps for it.
    InflateRect(&client, edge, edge);
    DrawEdge(dc, &client, (exStyle & WS_EX_CLIENTEDGE) ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
  }
  ReleaseDC(hwnd, dc);
}

}  // namespace win::detail
