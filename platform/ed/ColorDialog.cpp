// The colour dialog: a modal window of the window system, answered by clicks, typing or the
// person's ":color" action.

#include "ed/ColorDialog.h"

#include <cerrno>
#include <cwchar>
#include <cwctype>

#include "afx/CDC.h"
#include "afx/CDialog.h"
#include "afx/CGdiObject.h"
#include "afx/Controls.h"
#include "afx/MessageMap.h"
#include "db/AcCmColor.h"
#include "ed/Editor.h"
#include "ed/aced.h"
#include "rx/textconv.h"
#include "win/AutomationTargets.h"
#include "win/msgbox.h"
#include "win/sysparams.h"

namespace color_dialog {

namespace {

// Worded to follow "choose" both in the refusals of ParseAnswer and in the line acedSetColorDialog
// prints, so what is offered matches what is accepted.
std::wstring offered(bool allowMetaColor)
{
  return allowMetaColor ? L"an index from 1 to 255, ByLayer or ByBlock" : L"an index from 1 to 255";
}

}  // namespace

// Names and numbers meet in one value before the checks, so "ByLayer" and "256" get the same
// answer, as do "byblock" and "0". On success only index is written, on failure only reason;
// callers rely on this to keep their own default for a refused text.
bool ParseAnswer(const std::wstring& typed, bool allowMetaColor, int& index, std::wstring& reason)
{
  std::wstring text = trimmed(typed);
  if (text.empty()) {
    reason = L"No color is chosen: choose " + offered(allowMetaColor) + L".";
    return false;
  }
  int named = equalsNoCase(text, L"ByLayer") ? kByLayer : (equalsNoCase(text, L"ByBlock") ? kByBlock : -1);
  long number = named;
  if (named < 0) {
    wchar_t* end = nullptr;
    // wcstol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    number = std::wcstol(text.c_str(), &end, 10);
    // The whole text must be digits with an optional sign: "12abc" stops at 'a', and "red" stops
    // at its first letter, so both are refused here. "300" passes and meets the range check below.
    if (*end != L'\0' || errno == ERANGE) {
      reason = L"\"" + text + L"\" is no color: choose " + offered(allowMetaColor) + L".";
      return false;
    }
  }
  // Tested before the range so that 0 and 256 are refused as metacolours. Typing 256 where they
  // are not allowed gives "ByLayer is not offered here", not "out of range".
  bool meta = number == kByLayer || number == kByBlock;
  if (meta && !allowMetaColor) {
    reason = TextOf(static_cast<int>(number)) + L" is not offered here: choose " + offered(false) + L".";
    return false;
  }
  if (!meta && (number < 1 || number > 255)) {
    reason = L"Color index " + text + L" is out of range: choose " + offered(allowMetaColor) + L".";
    return false;
  }
  index = static_cast<int>(number);
  return true;
}

// The reverse of ParseAnswer for indexes it accepts. Other values come out as plain numbers, so
// "no choice" (-1) gives "-1", which create() has to blank.
std::wstring TextOf(int index)
{
  if (index == kByLayer)
    return L"ByLayer";
  if (index == kByBlock)
    return L"ByBlock";
  return std::to_wstring(index);
}

namespace {

// The layout people know from the editor: the 240 shaded colours 10..249 in 24 hue columns, the
// even shades above the odd ones; below them the nine standard colours and the six greys.
constexpr int kMargin = 10;
constexpr int kPitch = 11;  // of the shaded grid; its squares are one pixel smaller
constexpr int kHues = 24;
constexpr int kShades = 10;
constexpr int kRowPitch = 16;  // of the standard and grey rows
// 10 + 10 * 11 + 8 = 128, eight pixels under the last grid row. The nine standard squares then
// take 144 pixels from x = 10, and the greys start at 10 + 144 + 16 = 170.
constexpr int kRowTop = kMargin + kShades * kPitch + 8;
constexpr int kGreysLeft = kMargin + 9 * kRowPitch + 16;
constexpr int kGridBottom = kRowTop + kRowPitch;
// 20 + 24 * 11 - 1 = 283. The last column begins at 263 and its square ends at 273, so the one
// pixel taken off leaves equal margins on both sides.
constexpr int kClientWidth = 2 * kMargin + kHues * kPitch - 1;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
// The 110 pixels hold the three control rows that create() lays out: they start at y = 154, 187
// and 224, and the last ends at 247 of 254. A taller or added row needs this number raised.
constexpr int kClientHeight = kGridBottom + 110;

class ColorDialogWindow : public CWnd, public AutomationPartSource {
 public:
  ColorDialogWindow(int initial, bool allowMetaColor, int layerColor)
      : m_choice(initial), m_allowMeta(allowMetaColor), m_layerColor(layerColor)
  {
    // The starting index goes through the same check as typed text, which writes m_choice when it
    // passes. An index not offered, such as 300, or 256 without metacolours, starts the dialog
    // with nothing chosen.
    std::wstring ignored;
    if (!ParseAnswer(TextOf(initial), allowMetaColor, m_choice, ignored))
      m_choice = -1;
  }

  bool create(HWND owner);
  int chosen() const { return m_choice; }
  bool allowsMeta() const { return m_allowMeta; }
  // Ends the dialog with the index as the person's choice.
  void finish(int index)
  {
    // Neither the edit nor the picture is updated, since the dialog is closing; the caller reads
    // the result with chosen() after the loop ends.
    m_choice = index;
    EndModalLoop(IDOK);
  }

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL GetAutomationPart(const AutomationPart& part, RECT& rect) const override;

 protected:
  const MessageMap* GetMessageMap() const override;

 private:
  // Expects 1..255, and gives client coordinates. Painting, clicks and automation all take their
  // squares from here, so a change of layout stays consistent among them.
  static CRect cellRect(int index)
  {
    if (index < 10 || index > 249) {
      int x = index < 10 ? kMargin + (index - 1) * kRowPitch : kGreysLeft + (index - 250) * kRowPitch;
      return CRect(x, kRowTop, x + kRowPitch - 2, kRowTop + kRowPitch - 2);
    }
    // Tens give the column and units the shade: 17 is hue 0, shade 7, which lands in row 5 + 3 =
    // 8, so its square starts at (10, 98). 249 is hue 23, shade 9, in the last column and row.
    int hue = index / 10 - 1, shade = index % 10;
    // Shades 0, 2, 4, 6, 8 go to rows 0 to 4, and 1, 3, 5, 7, 9 to rows 5 to 9.
    int row = shade % 2 == 0 ? shade / 2 : kShades / 2 + shade / 2;
    int x = kMargin + hue * kPitch, y = kMargin + row * kPitch;
    return CRect(x, y, x + kPitch - 1, y + kPitch - 1);
  }
  static int cellAt(CPoint p)
  {
    // Squares do not overlap, so the first hit is the only one. The gaps between them belong to no
    // colour and give -1, as does the rest of the window.
    for (int i = 1; i <= 255; ++i)
      if (cellRect(i).PtInRect(p))
        return i;
    return -1;
  }
  CRect swatchRect() const { return CRect(kMargin, kGridBottom + 10, kMargin + 40, kGridBottom + 10 + kButtonHeight); }
  void show(int index);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnClose() { EndModalLoop(IDCANCEL); }
  void OnOK();
  void OnCancel() { EndModalLoop(IDCANCEL); }
  void OnByLayer() { show(kByLayer); }
  void OnByBlock() { show(kByBlock); }
  void OnIndexChanged();
  HWND child(const wchar_t* cls, const wchar_t* text, DWORD style, CRect r, int id);

  // 1..255, kByBlock, kByLayer, or -1 while nothing valid is chosen. Zero is a real choice, so
  // test for none with < 0.
  int m_choice;
  bool m_allowMeta;
  // Used only to paint the swatch while ByLayer is chosen; it never becomes the answer.
  int m_layerColor;
  bool m_showing = false;  // the edit is being set from a click, not typed
};

const MessageMap* ColorDialogWindow::GetMessageMap() const
{
  // Static because the caller gets a pointer to it, which must outlive this call.
  static const MessageMap map(CWnd::GetMessageMap(), {
      on<WM_PAINT>(&ColorDialogWindow::OnPaint),
      on<WM_LBUTTONDOWN>(&ColorDialogWindow::OnLButtonDown),
      on<WM_LBUTTONDBLCLK>(&ColorDialogWindow::OnLButtonDblClk),
      on<WM_CLOSE>(&ColorDialogWindow::OnClose),
      onCommand(IDOK, &ColorDialogWindow::OnOK),
      onCommand(IDCANCEL, &ColorDialogWindow::OnCancel),
      onCommand(kByLayerButton, &ColorDialogWindow::OnByLayer),
      onCommand(kByBlockButton, &ColorDialogWindow::OnByBlock),
      onControl(EN_CHANGE, kIndexEdit, &ColorDialogWindow::OnIndexChanged),
  });
  return &map;
}

HWND ColorDialogWindow::child(const wchar_t* cls, const wchar_t* text, DWORD style, CRect r, int id)
{
  // For a child window the menu parameter carries the control identifier, which GetDlgItem and
  // WM_COMMAND use later. The parent is m_hWnd, so the dialog's own window must exist first.
  HWND h = ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.Width(), r.Height(),
                             m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // In the order made, for Tab to go round them.
  ::SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return h;
}

bool ColorDialogWindow::create(HWND owner)
{
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // Starts as the wanted client area and is grown by the caption and borders. Its left and top may
  // turn negative, so only its width and height are used afterwards.
  CRect frame(0, 0, kClientWidth, kClientHeight);
  ::AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  int x = (GetSystemMetrics(SM_CXSCREEN) - frame.Width()) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - frame.Height()) / 2;
  // Without CS_DBLCLKS Windows sends a second plain button press instead of WM_LBUTTONDBLCLK, and
  // a double click would not confirm.
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, GetSysColorBrush(COLOR_3DFACE));
  if (!CreateEx(WS_EX_DLGMODALFRAME, cls, L"Select Color", style, x, y, frame.Width(), frame.Height(), owner, nullptr))
    return false;
  int row = kGridBottom + 10;
  child(WC_STATICW, L"Color:", 0, CRect(60, row + 5, 100, row + 20), -1);
  HWND edit = child(WC_EDITW, TextOf(m_choice).c_str(), WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                    CRect(100, row, 180, row + kButtonHeight - 2), kIndexEdit);
  if (m_choice < 0)
    ::SetWindowTextW(edit, L"");
  row += kButtonHeight + 10;
  if (m_allowMeta) {
    child(WC_BUTTONW, L"ByLayer", WS_TABSTOP, CRect(kMargin, row, kMargin + kButtonWidth, row + kButtonHeight),
          kByLayerButton);
    child(WC_BUTTONW, L"ByBlock", WS_TABSTOP,
          CRect(kMargin + kButtonWidth + 8, row, kMargin + 2 * kButtonWidth + 8, row + kButtonHeight), kByBlockButton);
  }
  // Advances even when the metacolour buttons are left out, so OK and Cancel keep their place and
  // the fixed client height fits both cases.
  row += kButtonHeight + 14;
  int right = kClientWidth - kMargin;
  child(WC_BUTTONW, L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON,
        CRect(right - 2 * kButtonWidth - 8, row, right - kButtonWidth - 8, row + kButtonHeight), IDOK);
  child(WC_BUTTONW, L"Cancel", WS_TABSTOP, CRect(right - kButtonWidth, row, right, row + kButtonHeight), IDCANCEL);
  return true;
}

void ColorDialogWindow::show(int index)
{
  m_choice = index;
  // Setting the text sends EN_CHANGE before the call returns, so the flag needs to cover just that
  // call to keep OnIndexChanged from parsing the text again.
  m_showing = true;
  ::SetWindowTextW(::GetDlgItem(m_hWnd, kIndexEdit), TextOf(index).c_str());
  m_showing = false;
  Invalidate();
}

void ColorDialogWindow::OnIndexChanged()
{
  if (m_showing)
    return;
  // What is typed shows as soon as it names a colour; the check with a message waits for OK.
  std::wstring typed = CWnd::FromHandle(::GetDlgItem(m_hWnd, kIndexEdit))->GetWindowText();
  std::wstring ignored;
  int index = -1;
  // Follows each keystroke: "25" on the way to "255" selects 25 first. Emptied or unacceptable
  // text drops the choice to -1, which removes the frame from the grid.
  m_choice = ParseAnswer(typed, m_allowMeta, index, ignored) ? index : -1;
  Invalidate();
}

void ColorDialogWindow::OnOK()
{
  std::wstring typed = CWnd::FromHandle(::GetDlgItem(m_hWnd, kIndexEdit))->GetWindowText();
  std::wstring reason;
  int index = -1;
  // The edit is parsed again because m_choice holds only -1 for bad text, not the reason. A
  // refusal keeps the dialog open with the text selected, ready to be typed over.
  if (!ParseAnswer(typed, m_allowMeta, index, reason)) {
    MessageBox(reason.c_str(), L"Select Color", MB_OK | MB_ICONEXCLAMATION);
    HWND edit = ::GetDlgItem(m_hWnd, kIndexEdit);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    return;
  }
  finish(index);
}

void ColorDialogWindow::OnLButtonDown(UINT, CPoint point)
{
  if (int index = cellAt(point); index > 0)
    show(index);
}

void ColorDialogWindow::OnLButtonDblClk(UINT, CPoint point)
{
  // The first press of the pair has already come through OnLButtonDown and shown the colour; this
  // one only has to confirm it.
  if (int index = cellAt(point); index > 0)
    finish(index);
}

void ColorDialogWindow::OnPaint()
{
  CPaintDC dc(this);
  for (int i = 1; i <= 255; ++i) {
    CRect r = cellRect(i);
    dc.FillSolidRect(&r, static_cast<COLORREF>(acedGetRGB(i)));
    dc.Draw3dRect(&r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
  }
  // Drawn after all the squares: the frame reaches two pixels out while the grid gap is one, so
  // neighbours painted later would cover it. Metacolours and -1 have no square to frame.
  if (m_choice >= 1 && m_choice <= 255) {
    // The chosen colour wears a black and a white frame, visible on any colour.
    CRect r = cellRect(m_choice);
    r.InflateRect(2, 2);
    dc.Draw3dRect(&r, RGB(0, 0, 0), RGB(0, 0, 0));
    r.DeflateRect(1, 1);
    dc.Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255));
  }
  // The swatch: the chosen colour; ByLayer shows the layer's, ByBlock and nothing the face.
  int shown = m_choice == kByLayer ? m_layerColor : m_choice;
  CRect swatch = swatchRect();
  dc.FillSolidRect(&swatch, shown >= 1 && shown <= 255 ? static_cast<COLORREF>(acedGetRGB(shown)) : GetSysColor(COLOR_3DFACE));
  dc.Draw3dRect(&swatch, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
}

BOOL ColorDialogWindow::PreTranslateMessage(MSG* msg)
{
  // Only key presses meant for this window or its controls are handled. TRUE swallows the message;
  // FALSE lets it go on, so ordinary characters still reach the edit.
  if (msg->message != WM_KEYDOWN || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)))
    return FALSE;
  if (msg->wParam == VK_RETURN) {
    // The focused button, else OK.
    HWND focus = ::GetFocus();
    int id = IDOK;
    // With Cancel focused, Enter cancels; with the edit focused, or the focus outside the dialog,
    // it means OK. The message sent is the one a click on that button would send, so both take the
    // same handlers.
    if (focus != nullptr && ::IsChild(m_hWnd, focus) && ::GetDlgCtrlID(focus) != kIndexEdit)
      id = ::GetDlgCtrlID(focus);
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
    return TRUE;
  }
  if (msg->wParam == VK_ESCAPE) {
    OnCancel();
    return TRUE;
  }
  if (msg->wParam == VK_TAB) {
    // The high bit of GetKeyState is set while the key is held down, here to tell Shift+Tab from
    // Tab.
    MoveToTabStop(m_hWnd, (::GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return TRUE;
  }
  return FALSE;
}

BOOL ColorDialogWindow::GetAutomationPart(const AutomationPart& part, RECT& rect) const
{
  // Answers only for the colour squares; rect is left untouched for other parts.
  if (part.kind != "cell" || part.index < 1 || part.index > 255)
    return FALSE;
  rect = cellRect(part.index);
  return TRUE;
}

// The person's ":color" answers.
class ColorAnswers : public AnswerReceiver {
 public:
  explicit ColorAnswers(ColorDialogWindow& dialog) : m_dialog(dialog) {}
  Kind kind() const override { return Kind::ColorDialog; }
  bool answer(const std::string& text, std::string& error) override
  {
    std::wstring typed = fromUtf8(text);
    // Checked before ParseAnswer, which would refuse "cancel" as no colour.
    if (equalsNoCase(trimmed(typed), L"cancel")) {
      m_dialog.EndModalLoop(IDCANCEL);
      return true;
    }
    std::wstring reason;
    int index = -1;
    // A refused answer leaves the dialog running and hands back the same reason a person would see
    // after OK, but without a message box.
    if (!ParseAnswer(typed, m_dialog.allowsMeta(), index, reason)) {
      error = toUtf8(reason);
      return false;
    }
    m_dialog.finish(index);
    return true;
  }

 private:
  ColorDialogWindow& m_dialog;
};

}  // namespace

}  // namespace color_dialog

// Returns true only after a confirmed choice. On cancel, or when the window cannot be created, it
// returns false and colorIndex keeps its value.
bool acedSetColorDialog(int& colorIndex, bool allowMetaColor, int currentLayerColor)
{
  using namespace color_dialog;
  HWND owner = ::GetActiveWindow();
  if (owner != nullptr)
    owner = ::GetAncestor(owner, GA_ROOT);
  ColorDialogWindow dialog(colorIndex, allowMetaColor, currentLayerColor);
  if (!dialog.create(owner))
    return false;
  Editor::instance().print(L"\n[Select Color] Choose " + offered(allowMetaColor) + L" (" + TextOf(colorIndex) +
                           L" shown).");
  // Remembers whether this call disabled the owner. One that was already disabled, for example by
  // another modal window, must stay so afterwards.
  bool ownerWasEnabled = owner != nullptr && ::IsWindowEnabled(owner);
  if (ownerWasEnabled)
    ::EnableWindow(owner, FALSE);
  dialog.ShowWindow(SW_SHOW);
  HWND edit = ::GetDlgItem(dialog.m_hWnd, kIndexEdit);
  ::SetFocus(edit);
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
  int result = IDCANCEL;
  {
    // The block ends the scope and its receiver as soon as the loop returns, before the window
    // they refer to is destroyed.
    ColorAnswers answers(dialog);
    AnswerReceiverScope scope(answers);
    result = dialog.RunModalLoop();
  }
  // Enabled before the dialog is destroyed, because Windows cannot activate a disabled owner and
  // would bring some other window to the front.
  if (ownerWasEnabled)
    ::EnableWindow(owner, TRUE);
  dialog.DestroyWindow();
  // The owner may have been destroyed while the loop dispatched messages, so its handle is checked
  // again.
  if (owner != nullptr && ::IsWindow(owner))
    ::SetActiveWindow(owner);
  if (result != IDOK)
    return false;
  colorIndex = dialog.chosen();
  return true;
}
