// The tooltip control: tools are rectangles of a window or whole windows; the owner relays its
// mouse messages (TTM_RELAYEVENT); when the pointer rests on a tool the tip shows its text below
// the pointer, asking the tool's window for it when the tool has no text of its own.

#include <algorithm>
#include <cstring>
#include <vector>

#include "res/resources.h"
#include "win/commctrl.h"
#include "win/controls/ControlState.h"
#include "win/impl/WindowState.h"
#include "win/stringapiset.h"
#include "win/sysparams.h"

namespace win::controls {

namespace {

// Space between the one-pixel frame and the text, counted on both sides.
constexpr int kPadX = 4;
constexpr int kPadY = 2;
constexpr int kBelowPointer = 20;  // the height of the pointer's picture

// A tool is known by hwnd and id together. Its text has one of three forms: asked for each time
// (callback), a string-table number (textId), or stored text; setText() keeps these exclusive.
struct Tool {
  UINT flags = 0;
  // The window that gets the tool's notifications, and whose client area rect refers to.
  HWND hwnd = nullptr;
  // The window handle of the tool itself when flags has TTF_IDISHWND.
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  bool callback = false;
  UINT textId = 0;  // a string-table number, when the text is one
  std::wstring text;
  LPARAM lParam = 0;
};

// Resource numbers travel as pointers with a value below 65536. Null would pass that test too, so
// it is ruled out first.
bool isNumber(const void* text) { return text != nullptr && IS_INTRESOURCE(static_cast<const wchar_t*>(text)); }

// Relayed mouse moves set m_hot and ask for a hover; the hover arrives as WM_MOUSEHOVER and leads
// through showAtPointer() to show(), which fetches the text, places the window and sets m_shown.
// pop() undoes that. m_hot and m_shown are indices into m_tools, so deleteTool() has to adjust
// them.
class Tooltip : public ControlState {
 public:
  using ControlState::ControlState;

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    switch (message) {
      case WM_NCCREATE:
        // A tip floats above everything, is never activated and lets the pointer through.
        SetWindowLongPtrW(m_hwnd, GWL_EXSTYLE,
                          GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST |
                              WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT);
        return TRUE;
      case WM_NCHITTEST: return HTTRANSPARENT;
      case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
      // paint() fills the whole client area, so erasing first would just flicker.
      case WM_ERASEBKGND: return 1;
      case WM_PAINT: paint(); return 0;
      case WM_MOUSEHOVER: hovered(); return 0;
      case TTM_ADDTOOLW: return addTool(reinterpret_cast<const TOOLINFOW*>(lParam));
      case TTM_DELTOOLW: deleteTool(reinterpret_cast<const TOOLINFOW*>(lParam)); return 0;
      case TTM_NEWTOOLRECTW:
        if (Tool* t = findTool(reinterpret_cast<const TOOLINFOW*>(lParam)))
          t->rect = reinterpret_cast<const TOOLINFOW*>(lParam)->rect;
        return 0;
      case TTM_GETTOOLINFOW: return getToolInfo(reinterpret_cast<TOOLINFOW*>(lParam));
      case TTM_SETTOOLINFOW: setToolInfo(reinterpret_cast<const TOOLINFOW*>(lParam)); return 0;
      case TTM_UPDATETIPTEXTW: updateText(reinterpret_cast<const TOOLINFOW*>(lParam)); return 0;
      case TTM_GETTEXTW: getText(wParam, reinterpret_cast<TOOLINFOW*>(lParam)); return 0;
      case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(m_tools.size());
      case TTM_HITTESTW: return hitTestMessage(reinterpret_cast<TTHITTESTINFOW*>(lParam));
      case TTM_GETCURRENTTOOLW: return currentTool(reinterpret_cast<TOOLINFOW*>(lParam));
      case TTM_RELAYEVENT: relay(reinterpret_cast<const MSG*>(lParam)); return 0;
      case TTM_ACTIVATE:
        m_active = wParam != 0;
        if (!m_active)
          pop();
        return 0;
      case TTM_POP: pop(); return 0;
      case TTM_POPUP: showAtPointer(); return 0;
      // Showing the tip again fetches its text and place anew.
      case TTM_UPDATE:
        if (m_shown >= 0)
          show(static_cast<std::size_t>(m_shown));
        return 0;
      case TTM_SETMAXTIPWIDTH: {
        int previous = m_maxWidth;
        m_maxWidth = static_cast<int>(lParam);
        return previous;
      }
      case TTM_GETMAXTIPWIDTH: return m_maxWidth;
      case TTM_SETDELAYTIME:
        // Kept for callers that read them back; the tip shows when the pointer rests, not by time.
        if (wParam <= TTDT_INITIAL)
          m_delays[wParam] = static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
      // TTDT_INITIAL is 3, the last index of m_delays; other values read as 0.
      case TTM_GETDELAYTIME: return wParam <= TTDT_INITIAL ? m_delays[wParam] : 0;
      default: return handleCommon(message, wParam, lParam);
    }
  }

 private:
  static void fill(Tool& t, const TOOLINFOW& info)
  {
    t.flags = info.uFlags;
    t.hwnd = info.hwnd;
    t.id = info.uId;
    t.rect = info.rect;
    t.hinst = info.hinst;
    setText(t, info);
    t.lParam = info.lParam;
  }

  static void setText(Tool& t, const TOOLINFOW& info)
  {
    // The callback mark is not a readable pointer, and neither is a number, so both are sorted out
    // before the text is copied as a string. Null gives empty text.
    t.callback = info.lpszText == LPSTR_TEXTCALLBACKW;
    t.textId = !t.callback && isNumber(info.lpszText) ? static_cast<UINT>(reinterpret_cast<std::uintptr_t>(info.lpszText)) : 0;
    t.text = !t.callback && t.textId == 0 && info.lpszText != nullptr ? info.lpszText : L"";
  }

  // The pointer leads into m_tools and is good until a tool is added or removed.
  Tool* findTool(const TOOLINFOW* info)
  {
    if (info == nullptr)
      return nullptr;
    auto it = std::find_if(m_tools.begin(), m_tools.end(),
                           [info](const Tool& t) { return t.hwnd == info->hwnd && t.id == info->uId; });
    return it == m_tools.end() ? nullptr : &*it;
  }

  LRESULT addTool(const TOOLINFOW* info)
  {
    // A tool without a window is accepted if its id is a window.
    if (info == nullptr || (info->hwnd == nullptr && (info->uFlags & TTF_IDISHWND) == 0))
      return FALSE;
    // Adding a known tool again replaces its contents and keeps its index, so m_hot and m_shown
    // stay right.
    if (Tool* existing = findTool(info)) {
      fill(*existing, *info);
      return TRUE;
    }
    Tool t;
    fill(t, *info);
    m_tools.push_back(t);
    return TRUE;
  }

  void deleteTool(const TOOLINFOW* info)
  {
    Tool* t = findTool(info);
    if (t == nullptr)
      return;
    auto index = static_cast<int>(t - m_tools.data());
    // The tip is hidden before the erase, because pop() reads the tool at m_shown.
    if (index == m_shown)
      pop();
    m_tools.erase(m_tools.begin() + index);
    // Later tools move down one place: with tool 4 shown, deleting tool 2 makes m_shown 3.
    for (int* slot : {&m_shown, &m_hot})
      if (*slot == index)
        *slot = -1;
      else if (*slot > index)
        --*slot;
  }

  // Reports the text in the form it is held, so a callback tool gives back the mark and its window
  // is not asked. Stored text is cut to 79 characters and a terminator.
  static void copyOut(const Tool& t, TOOLINFOW& info)
  {
    info.uFlags = t.flags;
    info.hwnd = t.hwnd;
    info.uId = t.id;
    info.rect = t.rect;
    info.hinst = t.hinst;
    info.lParam = t.lParam;
    if (t.callback)
      info.lpszText = LPSTR_TEXTCALLBACKW;
    else if (t.textId != 0)
      info.lpszText = const_cast<LPWSTR>(MAKEINTRESOURCEW(t.textId));
    // Otherwise lpszText keeps the caller's buffer, filled with the text if there is one.
    else if (info.lpszText != nullptr && !isNumber(info.lpszText) && info.lpszText != LPSTR_TEXTCALLBACKW)
      copyText(t.text, info.lpszText, 80);
  }

  // The size counts the terminator and must be at least 1, since size - 1 would wrap at 0;
  // getText() turns 0 into 80 for this reason.
  static void copyText(const std::wstring& text, LPWSTR out, std::size_t size)
  {
    std::size_t n = std::min(text.size(), size - 1);
    std::wmemcpy(out, text.c_str(), n);
    out[n] = L'\0';
  }

  LRESULT getToolInfo(TOOLINFOW* info)
  {
    // The same record is the key on the way in and the answer on the way out.
    Tool* t = findTool(info);
    if (t == nullptr)
      return FALSE;
    copyOut(*t, *info);
    return TRUE;
  }

  void setToolInfo(const TOOLINFOW* info)
  {
    if (Tool* t = findTool(info))
      fill(*t, *info);
  }

  void updateText(const TOOLINFOW* info)
  {
    Tool* t = findTool(info);
    if (t == nullptr)
      return;
    // A null module keeps the old one, so a new string number can be sent without naming the
    // module again.
    if (info->hinst != nullptr)
      t->hinst = info->hinst;
    setText(*t, *info);
    // A visible tip is shown again, as its size depends on the text.
    if (m_shown == static_cast<int>(t - m_tools.data()))
      show(static_cast<std::size_t>(m_shown));
  }

  // Gives the text the user would see: unlike copyOut(), it loads numbered strings and asks the
  // window of a callback tool.
  void getText(WPARAM size, TOOLINFOW* info)
  {
    Tool* t = findTool(info);
    if (t == nullptr || info->lpszText == nullptr || isNumber(info->lpszText))
      return;
    copyText(textOf(*t), info->lpszText, size != 0 ? size : 80);
  }

  LRESULT currentTool(TOOLINFOW* info)
  {
    if (m_shown < 0)
      return FALSE;
    // A null record just asks whether a tip shows.
    if (info != nullptr)
      copyOut(m_tools[static_cast<std::size_t>(m_shown)], *info);
    return TRUE;
  }

  // The tool under a point of a window's client area.
  int hitTest(HWND hwnd, POINT client) const
  {
    // Where tools overlap, the one added first wins.
    for (std::size_t i = 0; i < m_tools.size(); ++i) {
      const Tool& t = m_tools[i];
      if (t.flags & TTF_IDISHWND) {
        auto toolWindow = reinterpret_cast<HWND>(t.id);
        // The pointer may be over a child of the tool's window, which still counts as the tool.
        if (toolWindow == hwnd || IsChild(toolWindow, hwnd))
          return static_cast<int>(i);
      } else if (t.hwnd == hwnd && PtInRect(&t.rect, client)) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  LRESULT hitTestMessage(TTHITTESTINFOW* info)
  {
    if (info == nullptr)
      return FALSE;
    int i = hitTest(info->hwnd, info->pt);
    if (i < 0)
      return FALSE;
    copyOut(m_tools[static_cast<std::size_t>(i)], info->ti);
    return TRUE;
  }

  void relay(const MSG* msg)
  {
    if (msg == nullptr)
      return;
    switch (msg->message) {
      case WM_MOUSEMOVE: {
        POINT at{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        int tool = hitTest(msg->hwnd, at);
        // Also runs when the pointer moves off all tools, with tool -1. Going from tool 0 to tool
        // 1 hides the old tip and forgets the click, so the new tool may show its own.
        if (tool != m_hot) {
          pop();
          m_hot = tool;
          m_clicked = false;
        }
        // No hover is asked for while a tip is up, after a click on this tool, or while the
        // control is inactive.
        if (m_hot >= 0 && m_shown < 0 && !m_clicked && m_active)
          win::detail::requestHover(m_hwnd, msg->hwnd);
        return;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP:
      case WM_NCMOUSEMOVE:
      case WM_MOUSELEAVE:
        // A click hides the tip until the pointer goes to another tool.
        pop();
        // After leaving, m_hot is -1, so coming back to the same tool counts as a new visit. After
        // a click m_hot stays, so further moves over that tool do not bring the tip back.
        if (msg->message == WM_MOUSELEAVE || msg->message == WM_NCMOUSEMOVE)
          m_hot = -1;
        else
          m_clicked = true;
        return;
      default: return;
    }
  }

  void hovered()
  {
    // Tested again because the pointer may have left, clicked, or the control been switched off
    // since the hover was requested.
    if (m_hot < 0 || !m_active || m_clicked)
      return;
    showAtPointer();
  }

  void showAtPointer()
  {
    POINT screen{};
    GetCursorPos(&screen);
    // The tool is looked up from where the pointer is now, which need not be where the last
    // relayed move was. If there is none, nothing changes.
    HWND under = WindowFromPoint(screen);
    POINT client = screen;
    ScreenToClient(under, &client);
    int tool = hitTest(under, client);
    if (tool >= 0)
      show(static_cast<std::size_t>(tool));
  }

  // The tool's text, asked of its window in the form the window takes.
  std::wstring textOf(Tool& t)
  {
    if (t.textId != 0)
      return loadString(t.hinst, t.textId);
    if (!t.callback)
      return t.text;
    // The window is asked each time which form it takes; any answer but NFR_ANSI gets the wide
    // request.
    if (SendMessageW(t.hwnd, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(m_hwnd), NF_QUERY) == NFR_ANSI)
      return askNarrow(t);
    return askWide(t);
  }

  static std::wstring loadString(HINSTANCE module, UINT id)
  {
    if (module == nullptr)
      return AfxLoadString(id);
    // The buffer starts zeroed, so a string that cannot be loaded comes back empty, and show()
    // then hides the tip. Longer strings are cut to 1023 characters.
    WCHAR buffer[1024] = {};
    LoadStringW(module, id, buffer, 1024);
    return buffer;
  }

  // Sends the text request in the record's form and reads the answer: a string-table number, the
  // window's own text, or the record's buffer.
  template <class Info, class Char>
  std::wstring ask(Tool& t, UINT code, Char* callbackMark, std::wstring (*widen)(const Char*, std::size_t))
  {
    Info info;
    info.hdr = {m_hwnd, t.id, code};
    info.uFlags = t.flags;
    info.lParam = t.lParam;
    info.hinst = t.hinst;
    // The send waits for the window's answer, which is written into info.
    SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&info));
    std::wstring text;
    // The number test must come first, as such a value cannot be read as text. A null pointer or
    // the untouched callback mark means the answer is in szText, where the search stops at 80
    // characters if no terminator is found.
    if (info.lpszText != nullptr && IS_INTRESOURCE(reinterpret_cast<LPCWSTR>(info.lpszText)))
      text = loadString(info.hinst, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(info.lpszText)));
    else if (info.lpszText != nullptr && info.lpszText != callbackMark)
      text = widen(info.lpszText, std::char_traits<Char>::length(info.lpszText));
    else
      text = widen(info.szText, std::find(info.szText, info.szText + 80, Char{0}) - info.szText);
    // The flags are read from the answered record, since the window sets TTF_DI_SETITEM there.
    keepIfAsked(t, info.uFlags, text);
    return text;
  }

  static std::wstring wide(const wchar_t* text, std::size_t n) { return std::wstring(text, n); }
  // Narrow text yields at most one wide character for each byte, so n is room enough. Four bytes
  // that form two double-byte characters give 2, and the string shrinks to that. A failed
  // conversion gives 0 and so an empty string.
  static std::wstring fromAnsi(const char* text, std::size_t n)
  {
    std::wstring out(n, L'\0');
    out.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(n), out.data(), static_cast<int>(n))));
    return out;
  }

  // Record, code, mark and converter must all be of one character width.
  std::wstring askWide(Tool& t) { return ask<NMTTDISPINFOW>(t, TTN_GETDISPINFOW, LPSTR_TEXTCALLBACKW, &wide); }
  std::wstring askNarrow(Tool& t) { return ask<NMTTDISPINFOA>(t, TTN_GETDISPINFOA, LPSTR_TEXTCALLBACKA, &fromAnsi); }

  static void keepIfAsked(Tool& t, UINT flags, const std::wstring& text)
  {
    if ((flags & TTF_DI_SETITEM) == 0)
      return;
    // From now on the tool has stored text and its window is not asked again.
    t.callback = false;
    t.textId = 0;
    t.text = text;
  }

  // Shows the tip for the tool at a valid index, or refreshes it if already up. Empty text or a
  // vanished window hides any tip instead.
  void show(std::size_t index)
  {
    Tool& t = m_tools[index];
    std::wstring text = textOf(t);
    if (text.empty() || !IsWindow(t.hwnd)) {
      pop();
      return;
    }
    m_text = text;
    // Without a maximum width the limit is 10000, and format() leaves out word wrapping.
    RECT measure{0, 0, m_maxWidth > 0 ? m_maxWidth : 10000, 0};
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ old = SelectObject(dc, font());
    DrawTextW(dc, m_text.c_str(), static_cast<int>(m_text.size()), &measure, format() | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    // Padding on both sides plus the frame: text of 100 by 16 makes a window of 110 by 22.
    int width = measure.right - measure.left + 2 * kPadX + 2;
    int height = measure.bottom - measure.top + 2 * kPadY + 2;

    POINT at{};
    if (t.flags & TTF_CENTERTIP) {
      // A tool that is a window has no use for its stored rectangle; its current client area is
      // taken. Either rectangle is then mapped to the screen from the window it belongs to.
      RECT r = t.rect;
      if (t.flags & TTF_IDISHWND)
        GetClientRect(reinterpret_cast<HWND>(t.id), &r);
      HWND owner = (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd;
      MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&r), 2);
      // For a tool from x 100 to 200 and a tip 110 wide, the left edge is 95, so both are centred
      // on 150.
      at = {(r.left + r.right - width) / 2, r.bottom + 2};
    } else {
      GetCursorPos(&at);
      at.y += kBelowPointer;
    }
    // Kept on screen: above the pointer when there is no room below.
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1080 high with the pointer at 1070, a tip 22 high would start at 1090. It moves
    // to 1090 - 20 - 22 - 4 = 1044 and ends at 1066, 4 above the pointer.
    if (at.y + height > screenHeight)
      at.y = std::max(0, at.y - kBelowPointer - height - 4);
    // The inner max keeps the upper bound from going below 0, which clamp requires; a tip wider
    // than the screen starts at the left edge.
    at.x = std::clamp<int>(at.x, 0, std::max(0, screenWidth - width));

    // Read before m_shown changes, so refreshing a visible tip does not send TTN_SHOW again.
    bool wasShown = m_shown == static_cast<int>(index);
    m_shown = static_cast<int>(index);
    SetWindowPos(m_hwnd, HWND_TOPMOST, at.x, at.y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The size and place may be unchanged while the text is new, so a repaint is asked for
    // explicitly.
    redraw();
    if (!wasShown)
      notifyTool(t, TTN_SHOW);
  }

  void pop()
  {
    if (m_shown < 0)
      return;
    // The tool is copied and m_shown cleared before the notification, because the receiver may
    // delete the tool or cause another pop(), which then returns at once.
    Tool t = m_tools[static_cast<std::size_t>(m_shown)];
    m_shown = -1;
    ShowWindow(m_hwnd, SW_HIDE);
    notifyTool(t, TTN_POP);
  }

  void notifyTool(const Tool& t, UINT code) const
  {
    if (!IsWindow(t.hwnd))
      return;
    NMHDR header{m_hwnd, t.id, code};
    SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&header));
  }

  // Measuring and painting share these flags; if they differed, the text could wrap differently
  // from the size worked out for it.
  UINT format() const
  {
    UINT f = DT_LEFT | DT_EXPANDTABS;
    f |= m_maxWidth > 0 ? DT_WORDBREAK : 0;
    f |= (style() & TTS_NOPREFIX) ? DT_NOPREFIX : 0;
    return f;
  }

  void paint()
  {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT r = client();
    FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    // Takes off the same frame and padding that show() added, so a window 110 wide leaves the
    // measured 100 for the text.
    InflateRect(&r, -(kPadX + 1), -(kPadY + 1));
    drawControlText(dc, font(), m_text, r, format(), true, GetSysColor(COLOR_INFOTEXT));
    EndPaint(m_hwnd, &ps);
  }

  std::vector<Tool> m_tools;
  // The text from the last show(), kept so that painting need not ask the tool's window.
  std::wstring m_text;
  int m_shown = -1;   // the tool whose tip shows
  int m_hot = -1;     // the tool under the pointer
  // Set by a click, cleared when the pointer reaches another tool or leaves them.
  bool m_clicked = false;
  bool m_active = true;
  // Zero or less means no limit, so the text breaks just at its own line ends.
  int m_maxWidth = -1;
  int m_delays[4] = {500, 100, 5000, 500};
};

}  // namespace

// CS_SAVEBITS lets the system restore what the tip covered, sparing the windows below a repaint
// when it hides.
void registerTooltipClass() { registerControlClass(TOOLTIPS_CLASSW, controlProc<Tooltip>, CS_SAVEBITS); }

}  // namespace win::controls
