// The "Edit" class, one line: typing at the caret, a selection made with the mouse or Shift and
// the arrows, Backspace and Delete, read-only and number-only text, a limit, and the text scrolled
// sideways to keep the caret in view (ES_AUTOHSCROLL; without it typing stops at the right edge).
// The parent hears EN_UPDATE and EN_CHANGE after every change, EN_SETFOCUS and EN_KILLFOCUS.

#include <algorithm>
#include <cwctype>

#include "win/controls/ControlState.h"
#include "win/controls/SystemClasses.h"
#include "win/sysparams.h"

namespace win::controls {

namespace {

// Pixels left free on either side of the text; indexAt, textWidthLimit and paint must all reckon
// with the same value.
constexpr int kMargin = 2;

// m_text is the working copy of the text, and DefWindowProcW holds a second one that answers
// WM_GETTEXT, so both must be written together. Typing, deleting and EM_REPLACESEL end in
// replaceSelection, which checks the limit and the width; WM_SETTEXT replaces the text without
// those checks. Moves of the caret end in showCaret, which scrolls and repaints. Anchor and caret
// must stay between 0 and the text's size, since the text is cut at them.
class Edit : public ControlState {
 public:
  using ControlState::ControlState;

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    switch (message) {
      case WM_CREATE: m_text = text(); return 0;
      case WM_PAINT: paint(); return 0;
      // paint fills the whole client area itself, so erasing first would only add flicker.
      case WM_ERASEBKGND: return 1;
      case WM_SETTEXT: {
        auto* value = reinterpret_cast<LPCWSTR>(lParam);
        m_text = value != nullptr ? value : L"";
        // Stores the same text where WM_GETTEXT finds it. This comes before changed(), because the
        // parent may read the text when it hears EN_CHANGE.
        DefWindowProcW(m_hwnd, message, wParam, lParam);
        m_anchor = m_caret = 0;
        m_scroll = 0;
        m_modified = false;
        changed();
        return TRUE;
      }
      case WM_GETTEXT:
      case WM_GETTEXTLENGTH: return DefWindowProcW(m_hwnd, message, wParam, lParam);
      case WM_SETFOCUS:
        notify(EN_SETFOCUS);
        redraw();
        return 0;
      case WM_KILLFOCUS:
        notify(EN_KILLFOCUS);
        redraw();
        return 0;
      case WM_LBUTTONDOWN:
        SetFocus(m_hwnd);
        // Capture keeps the mouse moves coming when the drag leaves the window, until the button
        // is released or WM_CAPTURECHANGED ends the drag.
        SetCapture(m_hwnd);
        m_dragging = true;
        m_caret = indexAt(GET_X_LPARAM(lParam));
        // With Shift held the anchor stays where it was, so the click stretches the selection to
        // the new caret.
        if ((wParam & MK_SHIFT) == 0)
          m_anchor = m_caret;
        showCaret();
        return 0;
      case WM_MOUSEMOVE:
        if (m_dragging) {
          m_caret = indexAt(GET_X_LPARAM(lParam));
          showCaret();
        }
        return 0;
      case WM_LBUTTONUP:
        if (m_dragging) {
          m_dragging = false;
          ReleaseCapture();
        }
        return 0;
      case WM_LBUTTONDBLCLK: selectWordAt(indexAt(GET_X_LPARAM(lParam))); return 0;
      case WM_CAPTURECHANGED: m_dragging = false; return 0;
      case WM_KEYDOWN: key(static_cast<UINT>(wParam)); return 0;
      case WM_CHAR: typed(static_cast<wchar_t>(wParam)); return 0;
      case EM_GETSEL: {
        auto [from, to] = selection();
        if (wParam != 0)
          *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
        if (lParam != 0)
          *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
        // The return value has 16 bits for each end, so larger positions are cut to 0xFFFF; the
        // pointers receive them in full.
        return MAKELONG(std::min<std::size_t>(from, 0xFFFF), std::min<std::size_t>(to, 0xFFFF));
      }
      // The casts through int turn a 32-bit -1 in a 64-bit parameter back into a negative number,
      // which setSelection tests for.
      case EM_SETSEL: setSelection(static_cast<LONG_PTR>(static_cast<int>(wParam)), static_cast<int>(lParam)); return 0;
      case EM_REPLACESEL: replaceSelection(reinterpret_cast<LPCWSTR>(lParam) != nullptr ? reinterpret_cast<LPCWSTR>(lParam) : L""); return 0;
      case EM_GETMODIFY: return m_modified;
      case EM_SETMODIFY: m_modified = wParam != 0; return 0;
      case EM_LIMITTEXT: m_limit = wParam == 0 ? 0x7FFFFFFE : wParam; return 0;
      case EM_GETLIMITTEXT: return static_cast<LRESULT>(m_limit);
      case EM_SETREADONLY:
        // The window's style bit is the one record of this setting; readOnly() reads it afresh at
        // each call.
        SetWindowLongPtrW(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(wParam != 0 ? style() | ES_READONLY : style() & ~ES_READONLY));
        redraw();
        return TRUE;
      case EM_GETFIRSTVISIBLELINE: return 0;
      default: return handleCommon(message, wParam, lParam);
    }
  }

 private:
  bool readOnly() const { return (style() & ES_READONLY) != 0; }
  LRESULT dialogCode() const override { return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS; }

  // The ends in order, from <= to, whichever way the selection was made. They are copies, so
  // callers can go on using them after changing m_anchor or m_caret.
  std::pair<std::size_t, std::size_t> selection() const { return std::minmax(m_anchor, m_caret); }

  void setSelection(LONG_PTR from, int to)
  {
    // -1 as the start takes the selection away; -1 as the end means the end of the text.
    std::size_t size = m_text.size();
    if (from < 0) {
      m_anchor = m_caret;
    } else {
      m_anchor = std::min<std::size_t>(static_cast<std::size_t>(from), size);
      m_caret = to < 0 ? size : std::min<std::size_t>(static_cast<std::size_t>(to), size);
    }
    showCaret();
  }

  // Measuring and painting both go through this, so in a password field the caret falls between
  // the stars and not where the hidden letters would end.
  std::wstring shown() const { return (style() & ES_PASSWORD) ? std::wstring(m_text.size(), L'*') : m_text; }

  // Measures on a memory device context, so it also works outside painting. The old font goes back
  // before DeleteDC, so that the control's font is not still selected in a context being deleted.
  int widthOf(std::size_t count) const
  {
    std::wstring s = shown().substr(0, count);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font());
    SIZE extent{};
    GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &extent);
    SelectObject(dc, old);
    DeleteDC(dc);
    return extent.cx;
  }

  int textWidthLimit() const { return std::max(0, static_cast<int>(client().right) - 2 * kMargin); }

  // Finds the gap between characters nearest to x by comparing it with the middle of each
  // character. With characters 10 pixels wide and no scroll, x = 16 gives target 14, which is left
  // of the second character's middle at 15, so the answer is 1; x = 17 gives 15 and the answer 2.
  // Points left of the text give 0, points beyond it the text's size.
  std::size_t indexAt(int x) const
  {
    int target = x - kMargin + m_scroll;
    std::size_t best = 0;
    for (std::size_t i = 0; i <= m_text.size(); ++i) {
      int w = widthOf(i);
      if (i > 0) {
        int previous = widthOf(i - 1);
        if (target < (previous + w) / 2)
          return i - 1;
      }
      best = i;
      if (w >= target && i > 0)
        return i;
    }
    return best;
  }

  // Grows both ways from the position: in "a.txt b", position 2 selects 0 to 5. Where neither
  // neighbour belongs to a word, the selection is empty.
  void selectWordAt(std::size_t at)
  {
    auto isWord = [](wchar_t c) { return std::iswalnum(static_cast<wint_t>(c)) != 0 || c == L'_' || c == L'.'; };
    std::size_t from = at, to = at;
    while (from > 0 && isWord(m_text[from - 1]))
      --from;
    while (to < m_text.size() && isWord(m_text[to]))
      ++to;
    m_anchor = from;
    m_caret = to;
    showCaret();
  }

  // Keeps the caret in view and repaints.
  void showCaret()
  {
    int x = widthOf(m_caret);
    int limit = textWidthLimit();
    // A caret beyond the right edge is brought just to that edge: at x = 130 with a limit of 100,
    // m_scroll becomes 30. One hidden at the left gets a third of the width before it, so that the
    // next moves left need no scroll: at x = 60 with m_scroll 80, it becomes 60 - 33 = 27.
    if (x - m_scroll > limit)
      m_scroll = x - limit;
    if (x < m_scroll)
      m_scroll = std::max(0, x - limit / 3);
    redraw();
  }

  void key(UINT vk)
  {
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    std::size_t size = m_text.size();
    auto moveTo = [&](std::size_t to) {
      m_caret = to;
      if (!shift)
        m_anchor = m_caret;
      showCaret();
    };
    auto [from, to] = selection();
    switch (vk) {
      // Without Shift, an existing selection closes to the end the arrow points at: for 1 to 3,
      // Left goes to 1 and Right to 3.
      case VK_LEFT: moveTo(!shift && from != to ? from : (m_caret > 0 ? m_caret - 1 : 0)); break;
      case VK_RIGHT: moveTo(!shift && from != to ? to : std::min(size, m_caret + 1)); break;
      case VK_HOME: moveTo(0); break;
      case VK_END: moveTo(size); break;
      case VK_DELETE:
        if (readOnly())
          break;
        // With nothing selected, the character after the caret is selected first, and
        // replaceSelection then removes it. At the end of the text the selection stays empty, and
        // the call returns without notifying.
        if (from == to && to < size)
          m_caret = m_anchor = from, m_caret = to + 1;
        replaceSelection(L"");
        break;
      default:
        if (control && vk == 'A') {
          m_anchor = 0;
          m_caret = size;
          showCaret();
        }
        break;
    }
  }

  void typed(wchar_t c)
  {
    if (readOnly() || c == L'\t' || c == L'\r' || c == L'\n' || c == 0x1B)
      return;
    // Must come before the test for control characters below, since Backspace is one of them.
    if (c == L'\b') {
      auto [from, to] = selection();
      if (from == to && from > 0) {
        m_anchor = from - 1;
        m_caret = from;
      }
      replaceSelection(L"");
      return;
    }
    // Ctrl with a letter arrives here as a control character too, such as 0x01 for Ctrl+A, which
    // key() has already acted on.
    if (c < L' ')
      return;
    if ((style() & ES_NUMBER) && !std::iswdigit(static_cast<wint_t>(c)))
      return;
    if (style() & ES_UPPERCASE)
      c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    if (style() & ES_LOWERCASE)
      c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    replaceSelection(std::wstring(1, c));
  }

  // Puts the text in place of the selection, wholly or not at all: with a limit of 5, adding "xy"
  // to "abcd" makes 6 and sends EN_MAXTEXT instead. Pure deletions skip both checks, so text that
  // is already too long can still be shortened. Read-only, number and case rules are applied by
  // the callers key and typed, so EM_REPLACESEL is not held to them.
  void replaceSelection(const std::wstring& insert)
  {
    auto [from, to] = selection();
    std::wstring next = m_text.substr(0, from) + insert + m_text.substr(to);
    if (next.size() > m_limit && !insert.empty()) {
      notify(EN_MAXTEXT);
      return;
    }
    // Without sideways scrolling the text must fit the control.
    if ((style() & ES_AUTOHSCROLL) == 0 && !insert.empty()) {
      // widthOf measures m_text, so the new text is put there for the test, and the old one is
      // back before the parent is notified.
      std::wstring saved = m_text;
      m_text = next;
      bool fits = widthOf(m_text.size()) <= textWidthLimit();
      m_text = saved;
      if (!fits) {
        notify(EN_MAXTEXT);
        return;
      }
    }
    if (next == m_text && insert.empty() && from == to)
      return;
    m_text = next;
    // Calls the default procedure directly: this class's own WM_SETTEXT case would put the caret
    // at 0 and clear m_modified.
    DefWindowProcW(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_text.c_str()));
    m_caret = m_anchor = from + insert.size();
    m_modified = true;
    changed();
  }

  // Call it once text, caret and m_modified have their new values, as the parent can query the
  // control while it handles these notifications.
  void changed()
  {
    showCaret();
    notify(EN_UPDATE);
    notify(EN_CHANGE);
  }

  void paint()
  {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT r = client();
    bool plain = readOnly() || !enabled();
    // Must run before GetTextColor, because the parent sets the text colour in dc while it
    // answers.
    HBRUSH background = colors(dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    COLORREF ink = GetTextColor(dc);
    FillRect(dc, &r, background);
    IntersectClipRect(dc, r.left + 1, r.top, r.right - 1, r.bottom);

    std::wstring s = shown();
    HGDIOBJ old = SelectObject(dc, font());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    int top = kMargin / 2;
    int x0 = kMargin - m_scroll;
    auto [from, to] = selection();
    bool hasFocus = focused();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled() ? ink : GetSysColor(COLOR_GRAYTEXT));
    TextOutW(dc, x0, top, s.c_str(), static_cast<int>(s.size()));
    // The selected part is drawn a second time over its band. Its left edge comes from the width
    // of the text before it, so that both drawings line up.
    if (hasFocus && from != to) {
      int left = x0 + widthOf(from), right = x0 + widthOf(to);
      RECT band{left, top, right, top + metrics.tmHeight};
      FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      std::wstring part = s.substr(from, to - from);
      TextOutW(dc, left, top, part.c_str(), static_cast<int>(part.size()));
    }
    // The caret is a bar one pixel wide, painted with the rest, so moving it takes a repaint.
    if (hasFocus) {
      int x = x0 + widthOf(m_caret);
      RECT caret{x, top, x + 1, top + metrics.tmHeight};
      FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
    SelectObject(dc, old);
    EndPaint(m_hwnd, &ps);
  }

  std::wstring m_text;
  std::size_t m_anchor = 0;  // the fixed end of the selection
  std::size_t m_caret = 0;   // the moving end, where the caret is
  int m_scroll = 0;          // pixels of text scrolled out at the left
  std::size_t m_limit = 0x7FFFFFFE;
  bool m_modified = false;
  bool m_dragging = false;
};

}  // namespace

void registerEditClass() { registerControlClass(WC_EDITW, controlProc<Edit>); }

}  // namespace win::controls
