// A message box is a small window of its own: the text, an icon mark and a row of buttons, owned
// by (and disabling) the window it speaks for, run in a modal loop until a button is pressed.

#include "win/msgbox.h"

#include <cstdint>

#include <algorithm>
#include <string>
#include <vector>

#include "res/resources.h"
#include "rx/textconv.h"
#include "win/AutomationTargets.h"
#include "win/ModalLoop.h"
#include "win/WindowSystem.h"
#include "win/controls/ControlState.h"
#include "win/sysparams.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

constexpr const wchar_t* kBoxClass = L"MessageBoxWindow";

// One button: the id MessageBoxW returns for it, and its label, where '&' marks the mnemonic
// letter.
struct Choice {
  int id;
  const wchar_t* label;
};

// The order is the order of the buttons from left to right, and the default button is counted in
// it. The list is never empty, because an unknown type gets a lone OK; MessageBoxW relies on that
// when it takes size() - 1 and front().
std::vector<Choice> choicesOf(UINT type)
{
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, L"&Abort"}, {IDRETRY, L"&Retry"}, {IDIGNORE, L"&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, L"&Yes"}, {IDNO, L"&No"}, {IDCANCEL, L"Cancel"}};
    case MB_YESNO: return {{IDYES, L"&Yes"}, {IDNO, L"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, L"&Retry"}, {IDCANCEL, L"Cancel"}};
    default: return {{IDOK, L"OK"}};
  }
}

// Drops the mnemonic marks, so that "&Yes" is printed and compared as "Yes".
std::wstring plain(const wchar_t* label)
{
  std::wstring s;
  for (const wchar_t* p = label; *p != 0; ++p)
    if (*p != L'&')
      s += *p;
  return s;
}

// What the box answers when nobody presses a button: Cancel, else No, else the only button.
int escapeAnswer(const std::vector<Choice>& choices)
{
  // Yes/No gives IDNO and a lone OK gives IDOK. Abort/Retry/Ignore has neither wanted id and three
  // choices, so it gives 0, meaning that Escape has no answer there.
  for (int wanted : {IDCANCEL, IDNO})
    for (const Choice& c : choices)
      if (c.id == wanted)
        return wanted;
  return choices.size() == 1 ? choices.front().id : 0;
}

// The pressed button ends the box's loop.
void press(HWND box, int id)
{
  // The id is kept in the window's user data, where MessageBoxW reads it after the loop and before
  // it destroys the box. A value of 0 there means that nothing was pressed.
  SetWindowLongPtrW(box, GWLP_USERDATA, id);
  // The property is set just before the loop runs; without it the answer is stored and there is no
  // loop to end.
  if (auto* loop = static_cast<ModalLoop*>(GetPropW(box, L"MessageBoxLoop")))
    loop->end();
}

LRESULT boxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    press(hwnd, LOWORD(wParam));
    return 0;
  }
  if (message == WM_CLOSE) {
    // The close box is Escape: only where the box has an answer for it.
    return 0;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // The icon bits travel in the property's handle value itself, not as a pointer. No icon, or no
    // property yet, reads as 0 and draws no mark.
    auto kind = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(GetPropW(hwnd, L"MessageBoxIcon")));
    if (kind != 0) {
      // A round mark in the icon's colour with its letter: stop, question, warning, information.
      COLORREF color = kind == MB_ICONHAND ? RGB(200, 30, 30) : (kind == MB_ICONEXCLAMATION ? RGB(230, 170, 0) : RGB(30, 90, 200));
      const wchar_t* letter = kind == MB_ICONHAND ? L"X" : (kind == MB_ICONQUESTION ? L"?" : (kind == MB_ICONEXCLAMATION ? L"!" : L"i"));
      HBRUSH brush = CreateSolidBrush(color);
      HGDIOBJ oldBrush = SelectObject(dc, brush);
      // The null pen leaves the disc without an outline.
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
      Ellipse(dc, 12, 12, 44, 44);
      SelectObject(dc, oldPen);
      // The brush has to be out of the device context before it is deleted.
      SelectObject(dc, oldBrush);
      DeleteObject(brush);
      RECT mark{12, 12, 44, 44};
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      DrawTextW(dc, letter, 1, &mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Lets a button be chosen by its text while the box waits. It goes through press(), so the loop
// ends just as it does for a click.
class BoxAnswers : public AnswerReceiver {
 public:
  BoxAnswers(HWND box, std::vector<Choice> choices) : m_box(box), m_choices(std::move(choices)) {}
  Kind kind() const override { return Kind::MessageBox; }
  bool answer(const std::string& text, std::string& error) override
  {
    std::wstring wanted = fromUtf8(text);
    for (const Choice& c : m_choices) {
      // The label is compared without its mark and without regard to case, so "yes" finds "&Yes".
      if (equalsNoCase(plain(c.label), wanted)) {
        press(m_box, c.id);
        return true;
      }
    }
    // No button matched: the box stays open, and the error lists the labels on offer, such as
    // "Yes, No, Cancel".
    std::string offered;
    for (const Choice& c : m_choices)
      offered += (offered.empty() ? "" : ", ") + toUtf8(plain(c.label));
    error = "the message box has no button \"" + text + "\" (it has " + offered + ")";
    return false;
  }

 private:
  HWND m_box;
  std::vector<Choice> m_choices;
};

// DT_CALCRECT makes DrawTextW compute the rectangle without drawing, so a memory device context is
// enough. The text wraps at the given width, and DT_NOPREFIX counts '&' as an ordinary character,
// to agree with the label's SS_NOPREFIX.
SIZE measure(HFONT font, const std::wstring& text, int width)
{
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteDC(dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Writes the box as a line of text, such as "[Caption] text (Yes/No)". Later lines of the text are
// indented by four spaces.
void printBox(const std::wstring& caption, const std::wstring& text, const std::vector<Choice>& choices)
{
  std::wstring shown;
  for (wchar_t c : text) {
    shown += c;
    if (c == L'\n')
      shown += L"    ";
  }
  std::wstring buttons;
  for (const Choice& c : choices)
    buttons += (buttons.empty() ? L"" : L"/") + plain(c.label);
  if (const auto& print = windowSystemServices().print)
    print(L"\n[" + caption + L"] " + shown + L" (" + buttons + L")");
}

}  // namespace

// Prints the box, builds and centres its window, disables the owner, and waits in a modal loop for
// an id. Returns 0 when the box window can't be created; otherwise the result is the id of one of
// the choices.
int MessageBoxW(HWND owner, LPCWSTR textIn, LPCWSTR captionIn, UINT type)
{
  std::wstring text = textIn != nullptr ? textIn : L"";
  std::wstring caption = captionIn != nullptr ? captionIn : L"Error";
  std::vector<Choice> choices = choicesOf(type);
  printBox(caption, text, choices);
  win::controls::ensureWindowClass(kBoxClass, boxProc, 0, GetSysColorBrush(COLOR_3DFACE));

  // The top-level window is what gets disabled, even when the caller passes a child. Without an
  // owner the active window takes that part, and it may be null.
  HWND top = owner != nullptr ? GetAncestor(owner, GA_ROOT) : GetActiveWindow();
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  UINT icon = type & MB_ICONMASK;
  int textLeft = icon != 0 ? 56 : 16;
  SIZE textSize = measure(font, text, 360);
  constexpr int buttonWidth = 75, buttonHeight = 23, gap = 8;
  // The last button has no gap after it: three buttons take 3 × 83 - 8 = 241 pixels.
  int buttonsWidth = static_cast<int>(choices.size()) * (buttonWidth + gap) - gap;
  int clientWidth = std::max(textLeft + textSize.cx + 16, buttonsWidth + 32);
  // An icon needs at least 32 pixels of height. With text 13 high, the label then starts at 16 +
  // (32 - 13) / 2 = 25, level with the middle of the mark.
  int textHeight = std::max<int>(textSize.cy, icon != 0 ? 32 : 0);
  int clientHeight = 16 + textHeight + 16 + buttonHeight + 12;
  RECT frame{0, 0, clientWidth, clientHeight};
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // Grows the client rectangle by the borders and caption. Its left and top can become negative,
  // so sizes are taken as differences from here on.
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kBoxClass, caption.c_str(), style, 0, 0,
                             frame.right - frame.left, frame.bottom - frame.top, top, nullptr, nullptr, nullptr);
  if (box == nullptr)
    return 0;
  SetPropW(box, L"MessageBoxIcon", reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(icon)));
  // Centred on the screen, as the desktop places a box.
  SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SetWindowPos(box, nullptr, (screen.cx - (frame.right - frame.left)) / 2, (screen.cy - (frame.bottom - frame.top)) / 2,
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  HWND label = CreateWindowExW(0, WC_STATICW, text.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, textLeft,
                               16 + (textHeight - textSize.cy) / 2, textSize.cx + 2, textSize.cy, box, nullptr,
                               nullptr, nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The mask holds the default button's index in bits 8 and up. It is capped at the last button:
  // MB_DEFBUTTON3 on an OK/Cancel box gives index 1.
  std::size_t defaultIndex = std::min<std::size_t>((type & MB_DEFMASK) >> 8, choices.size() - 1);
  int x = (clientWidth - buttonsWidth) / 2;
  HWND defaultButton = nullptr;
  std::vector<HWND> buttons;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button = CreateWindowExW(0, WC_BUTTONW, choices[i].label, buttonStyle, x, clientHeight - 12 - buttonHeight,
                                  buttonWidth, buttonHeight, box,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(choices[i].id)), nullptr, nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // In the order they stand, for the focus to go round them.
    SetWindowPos(button, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    buttons.push_back(button);
    if (i == defaultIndex)
      defaultButton = button;
    x += buttonWidth + gap;
  }

  // An owner that was already disabled, perhaps by an outer modal window, must stay so afterwards;
  // hence the state is remembered.
  bool ownerWasEnabled = top != nullptr && IsWindowEnabled(top);
  if (ownerWasEnabled)
    EnableWindow(top, FALSE);
  ShowWindow(box, SW_SHOW);
  SetFocus(defaultButton);

  int escape = escapeAnswer(choices);
  BoxAnswers answers(box, choices);
  AnswerReceiverScope scope(answers);
  ModalLoop loop(box);
  // Takes Enter, Escape and the focus keys before dispatch, but just those sent to the box or its
  // children. Other messages go on to their windows.
  loop.filter = [&](MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.hwnd != box && !IsChild(box, msg.hwnd)))
      return false;
    if (msg.wParam == VK_RETURN) {
      HWND focus = GetFocus();
      // Enter presses the focused button, which need not be the default one; the default answers
      // when the focus is outside the box.
      int id = focus != nullptr && IsChild(box, focus) ? GetDlgCtrlID(focus) : choices[defaultIndex].id;
      press(box, id);
      return true;
    }
    if (msg.wParam == VK_TAB || msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT) {
      // The focus goes round the buttons.
      bool back = msg.wParam == VK_LEFT || (msg.wParam == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000) != 0);
      HWND focus = GetFocus();
      HWND next = focus != nullptr && IsChild(box, focus) ? GetWindow(focus, back ? GW_HWNDPREV : GW_HWNDNEXT) : nullptr;
      // Going back from the first button reaches the label, whose control id is 0, and going on
      // from the last finds nothing. Both cases wrap to the other end of the row.
      if (next == nullptr || GetDlgCtrlID(next) <= 0)
        next = back ? buttons.back() : buttons.front();
      SetFocus(next);
      return true;
    }
    if (msg.wParam == VK_ESCAPE && escape != 0) {
      press(box, escape);
      return true;
    }
    return false;
  };
  // The property points at a local object, so the box must be destroyed before this function
  // returns.
  SetPropW(box, L"MessageBoxLoop", &loop);
  ModalLoop::Outcome outcome = loop.run();
  auto result = static_cast<int>(GetWindowLongPtrW(box, GWLP_USERDATA));
  // Without a pressed button the Escape answer stands in, or the first choice where there is none:
  // Abort for Abort/Retry/Ignore.
  if (outcome != ModalLoop::Outcome::Ended || result == 0)
    result = escape != 0 ? escape : choices.front().id;
  // The owner is enabled before the box goes, since a disabled window can't take the activation
  // and another window would get it.
  if (ownerWasEnabled)
    EnableWindow(top, TRUE);
  DestroyWindow(box);
  if (top != nullptr && IsWindow(top))
    SetActiveWindow(top);
  return result;
}
