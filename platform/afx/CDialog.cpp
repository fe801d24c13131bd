/*
 * Builds dialogs from templates and runs them. DoModal and Create load the template and pass it to
 * createFrom, which makes the font, derives the base units from it, creates the frame and the
 * controls, and then sends WM_INITDIALOG, so OnInitDialog finds every control in place. Button
 * clicks, Enter and Escape arrive as WM_COMMAND in OnCommand, which leads to OnOK or OnCancel and
 * on to EndDialog. Whether that ends a loop or merely hides the window depends on m_modal, which
 * only DoModal sets.
 */
#include "afx/CDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "afx/CDC.h"
#include "afx/MessageMap.h"
#include "rx/textconv.h"
#include "win/sysparams.h"

namespace {

// A numeric id passes through unchanged, as it points at no text. A real name is copied, and the
// result points into the store, so it is valid only while the store lives unchanged.
LPCWSTR keepName(LPCWSTR name, std::wstring& store)
{
  if (name == nullptr || IS_INTRESOURCE(name))
    return name;
  store = name;
  return store.c_str();
}

bool isPushButton(HWND hwnd, bool& isDefault)
{
  wchar_t className[16] = {};
  GetClassNameW(hwnd, className, 16);
  // The low four bits of a button's style are its kind: 0 is a push button, 1 the default push
  // button. isDefault is set before the class is checked, so it means something only when the
  // function returns true.
  DWORD kind = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & 0xF;
  isDefault = kind == 1;
  return equalsNoCase(className, L"BUTTON") && (kind == 0 || kind == 1);
}

bool canTakeFocus(HWND hwnd)
{
  // The control's own state: a dialog sets its focus before it shows.
  auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  // Of the three masked bits the first two must be set and the third clear: a tab stop, visible,
  // not disabled.
  return (style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE);
}

}  // namespace

SIZE DialogBaseUnits(HFONT font)
{
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  static const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{};
  GetTextExtentPoint32W(dc, letters, 52, &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  // The width of 52 letters divided by 26 is twice the average; adding 1 before halving rounds it.
  // An extent of 300 gives 11, then 12 / 2 = 6.
  return SIZE{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_pParentWnd(parent), m_lpszTemplateName(MAKEINTRESOURCEW(templateId))
{
}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent) : m_pParentWnd(parent)
{
  m_lpszTemplateName = keepName(templateName, m_templateText);
}

const MessageMap* CDialog::GetMessageMap() const
{
  static const MessageMap map(CWnd::GetMessageMap(), {
      on<WM_CLOSE>(&CDialog::OnClose),
  });
  return &map;
}

INT_PTR CDialog::DoModal()
{
  auto dialogTemplate = LoadDialogTemplate(nullptr, m_lpszTemplateName);
  if (!dialogTemplate)
    return -1;
  // The owner is disabled while the dialog runs, as on the desktop.
  HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetTopLevelParent()->m_hWnd : ::GetActiveWindow();
  // An owner that was already disabled, say by another modal dialog, must not be enabled when this
  // one ends.
  bool ownerWasEnabled = owner != nullptr && ::IsWindowEnabled(owner);
  HWND focusBefore = ::GetFocus();
  // Set before creation because OnInitDialog runs inside createFrom, and an EndDialog there must
  // take the modal branch.
  m_modal = true;
  if (!createFrom(*dialogTemplate, owner != nullptr ? CWnd::FromHandle(owner) : nullptr)) {
    m_modal = false;
    return -1;
  }
  // Done only once the dialog exists, so the failure path above has no owner to enable again.
  if (ownerWasEnabled)
    ::EnableWindow(owner, FALSE);
  ShowWindow(SW_SHOW);
  int result = RunModalLoop();
  // The owner is enabled before the dialog is destroyed; a disabled window cannot take the
  // activation, which would then pass to some other window.
  if (ownerWasEnabled)
    ::EnableWindow(owner, TRUE);
  if (owner != nullptr && ::IsWindow(owner))
    ::SetActiveWindow(owner);
  DestroyWindow();
  m_modal = false;
  // The owner, active again, gives the focus back to the window inside it that had it.
  bool inOwner = owner == nullptr || focusBefore == owner || ::IsChild(owner, focusBefore);
  // The window may have been destroyed or hidden while the dialog ran, so it is checked again.
  if (focusBefore != nullptr && ::IsWindow(focusBefore) && ::IsWindowVisible(focusBefore) && inOwner)
    ::SetFocus(focusBefore);
  return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) { return Create(MAKEINTRESOURCEW(templateId), parent); }

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent)
{
  m_lpszTemplateName = keepName(templateName, m_templateText);
  m_pParentWnd = parent;
  auto dialogTemplate = LoadDialogTemplate(nullptr, m_lpszTemplateName);
  if (!dialogTemplate || !createFrom(*dialogTemplate, parent))
    return FALSE;
  // createFrom always makes the window hidden; a template without WS_VISIBLE leaves showing it to
  // the caller.
  if (dialogTemplate->style & WS_VISIBLE)
    ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CDialog::createFrom(const res::DialogTemplate& t, CWnd* parent)
{
  LOGFONTW lf{};
  if (t.pointSize != 0) {
    // Points to pixels at 96 per inch, rounded: 8 points give (768 + 36) / 72 = 11. The minus sign
    // asks for character height rather than cell height.
    lf.lfHeight = -((t.pointSize * 96 + 36) / 72);
    wcsncpy(lf.lfFaceName, t.fontFace.c_str(), LF_FACESIZE - 1);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
  }
  HFONT font = m_font.m_hObject != nullptr ? static_cast<HFONT>(m_font.m_hObject)
                                           : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // Must precede every MapDialogRect below, which multiplies by these two values.
  SIZE base = DialogBaseUnits(font);
  m_baseX = base.cx;
  m_baseY = base.cy;

  CRect client(0, 0, t.cx, t.cy);
  MapDialogRect(&client);
  DWORD style = t.style & ~WS_VISIBLE;
  // The template gives the client size; this adds the border and caption. Only the width and
  // height of the result are used.
  CRect frame = client;
  ::AdjustWindowRectEx(&frame, style, FALSE, t.exStyle);
  // The template's place counts from the top-left corner of the owner's client area (below its
  // caption); DS_CENTER centres instead, and so does a place left at that corner, as the
  // framework centres a dialog its template does not place.
  CRect origin(t.x, t.y, t.x, t.y);
  MapDialogRect(&origin);
  CPoint at(origin.left, origin.top);
  bool centre = (t.style & 0x0800) != 0;  // DS_CENTER
  if (parent != nullptr && (style & WS_CHILD) == 0) {
    POINT corner{0, 0};
    ::ClientToScreen(parent->m_hWnd, &corner);
    at.Offset(corner.x, corner.y);
    centre = centre || (t.x == 0 && t.y == 0);
  }
  HWND parentHwnd = parent != nullptr ? parent->m_hWnd : nullptr;
  if (!CreateEx(t.exStyle | WS_EX_DLGMODALFRAME, nullptr, t.caption.c_str(), style, at.x, at.y, frame.Width(),
                frame.Height(), parentHwnd, nullptr))
    return FALSE;
  if (centre)
    CenterWindow(parent);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  m_defaultId = IDOK;
  for (const res::DialogItem& item : t.items) {
    CRect r(item.x, item.y, item.x + item.cx, item.y + item.cy);
    MapDialogRect(&r);
    HWND control = ::CreateWindowExW(item.exStyle, item.className.c_str(), item.text.c_str(), item.style, r.left,
                                     r.top, r.Width(), r.Height(), m_hWnd,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id & 0xFFFF)), nullptr,
                                     nullptr);
    // One control that cannot be made fails the whole dialog, so no half-built window is left
    // behind.
    if (control == nullptr) {
      DestroyWindow();
      return FALSE;
    }
    // Template order is z-order from the top, and so the order of the tab stops.
    ::SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    bool isDefault = false;
    // If several buttons have the default style, the last in the template wins.
    if (isPushButton(control, isDefault) && isDefault)
      m_defaultId = item.id & 0xFFFF;
  }
  // FALSE from OnInitDialog means it chose the focus itself, and that choice is left alone.
  if (SendMessage(WM_INITDIALOG, 0, 0) != FALSE)
    moveFocus(false);
  return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_INITDIALOG)
    return OnInitDialog();
  if (message == WM_ERASEBKGND) {
    // The dialog's face is the colour its controls are asked to draw on (WM_CTLCOLORDLG).
    auto dc = reinterpret_cast<HDC>(wParam);
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(m_hWnd)));
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_3DFACE));
    return TRUE;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog()
{
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK()
{
  if (!UpdateData(TRUE))
    return;
  EndDialog(IDOK);
}

// A refused field is signalled by CUserException, which leaves DoDataExchange at that point;
// values transferred before it are not rolled back.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Closing the window goes through the virtual OnCancel, so an override covers the close button,
// Escape and Cancel alike.
void CDialog::OnClose() { OnCancel(); }

void CDialog::EndDialog(int result)
{
  // A modal dialog's window lives on until DoModal destroys it; a modeless one is only hidden and
  // can be shown again.
  if (m_modal)
    EndModalLoop(result);
  else
    ShowWindow(SW_HIDE);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // The base class goes first, so a command it handles for IDOK or IDCANCEL takes the place of
  // OnOK or OnCancel.
  if (CWnd::OnCommand(wParam, lParam))
    return TRUE;
  if (HIWORD(wParam) != BN_CLICKED)
    return FALSE;
  if (LOWORD(wParam) == IDOK) {
    OnOK();
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    OnCancel();
    return TRUE;
  }
  return FALSE;
}

// Four horizontal units make one average character width, eight vertical units one height. With a
// base of 6 by 13, 50 by 14 units become 75 by 22 pixels, fractions dropped. Edges are mapped
// rather than sizes, so controls that touch in units also touch in pixels.
void CDialog::MapDialogRect(LPRECT rect) const
{
  rect->left = (rect->left * m_baseX) / 4;
  rect->right = (rect->right * m_baseX) / 4;
  rect->top = (rect->top * m_baseY) / 8;
  rect->bottom = (rect->bottom * m_baseY) / 8;
}

void CDialog::GotoDlgCtrl(CWnd* control) const
{
  if (control != nullptr)
    control->SetFocus();
}

void MoveToTabStop(HWND dialog, bool backwards)
{
  std::vector<HWND> stops;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    if (canTakeFocus(child))
      stops.push_back(child);
  if (stops.empty())
    return;
  HWND focus = ::GetFocus();
  // The focus may sit in a window inside the tab stop, such as the edit of a combo box.
  auto it = std::find_if(stops.begin(), stops.end(), [focus](HWND h) { return h == focus || ::IsChild(h, focus); });
  std::size_t at = 0;
  if (it != stops.end()) {
    auto index = static_cast<std::size_t>(it - stops.begin());
    // Wraps at both ends; adding the size first keeps the unsigned index from going below zero.
    // With three stops, going back from 0 gives (0 + 3 - 1) % 3 = 2.
    at = backwards ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
  } else if (backwards) {
    at = stops.size() - 1;
  }
  ::SetFocus(stops[at]);
  // An edit reached from the keyboard has its text selected, ready to be typed over.
  if (::SendMessageW(stops[at], WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    ::SendMessageW(stops[at], EM_SETSEL, 0, -1);
}

void CDialog::moveFocus(bool backwards) const { MoveToTabStop(m_hWnd, backwards); }

// TRUE means the key is used up and must not be dispatched. Only key presses aimed at the dialog
// or a window inside it are considered.
BOOL CDialog::PreTranslateMessage(MSG* msg)
{
  if (msg->message != WM_KEYDOWN || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)))
    return FALSE;
  auto key = static_cast<UINT>(msg->wParam);
  if (key != VK_RETURN && key != VK_ESCAPE && key != VK_TAB)
    return FALSE;
  // A control that asks for the key keeps it.
  LRESULT wants = msg->hwnd != m_hWnd ? ::SendMessageW(msg->hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg)) : 0;
  if ((wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0 || (key == VK_TAB && (wants & DLGC_WANTTAB) != 0))
    return FALSE;
  if (key == VK_TAB) {
    moveFocus((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return TRUE;
  }
  UINT id = IDCANCEL;
  HWND control = nullptr;
  if (key == VK_RETURN) {
    bool isDefault = false;
    HWND focus = ::GetFocus();
    // A focused push button is pressed by Enter even when another is the default.
    if (focus != nullptr && ::IsChild(m_hWnd, focus) && isPushButton(focus, isDefault)) {
      id = static_cast<UINT>(::GetDlgCtrlID(focus));
      control = focus;
    } else {
      id = m_defaultId;
      control = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    }
    // Enter on a disabled button is swallowed without a command.
    if (control != nullptr && !::IsWindowEnabled(control))
      return TRUE;
  } else {
    // Escape cancels even when there is no Cancel button or it is disabled; the command then
    // carries no control handle.
    control = ::GetDlgItem(m_hWnd, IDCANCEL);
    if (control != nullptr && !::IsWindowEnabled(control))
      control = nullptr;
  }
  SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
  return TRUE;
}
