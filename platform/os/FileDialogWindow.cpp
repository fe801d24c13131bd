// The file dialog as a window, for a person who sees the screen: the folder's folders and files
// to pick from, a file name field, the caller's filters, OK and Cancel. What the person gives it
// is judged as a typed answer is (CFileDialog::consider); `:file` answers it as well.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "afx/CWnd.h"
#include "ed/Editor.h"
#include "os/CFileDialog.h"
#include "rx/textconv.h"
#include "win/AutomationTargets.h"
#include "win/ModalLoop.h"
#include "win/msgbox.h"
#include "win/sysparams.h"
#include "win/winctrl.h"
#include "win/wingdi.h"
#include "win/winicon.h"
#include "win/winuser.h"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kClass = L"FileDialogWindow";
// Has the brackets of a folder entry, so isFolderEntry recognizes it as well.
constexpr const wchar_t* kParentEntry = L"[..]";

// Which of the folder's entries a filter pattern ("*.db;*.dxf", "*.*") lets through.
bool matches(const std::wstring& name, const std::wstring& patterns)
{
  // Tries the patterns between the semicolons one by one, ignoring case. For "Plan.DXF" and
  // "*.db;*.dxf" the first piece compares the ending ".db" and fails, the second compares ".dxf"
  // with the last four characters and matches. A star counts only at the start of a piece; a piece
  // without one must equal the whole name.
  std::size_t start = 0;
  while (start <= patterns.size()) {
    std::size_t end = patterns.find(L';', start);
    std::wstring pattern = patterns.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (pattern == L"*" || pattern == L"*.*")
      return true;
    if (pattern.size() > 1 && pattern[0] == L'*') {
      std::wstring tail = toLower(pattern.substr(1));
      std::wstring lower = toLower(name);
      if (lower.size() >= tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    } else if (equalsNoCase(pattern, name)) {
      return true;
    }
    if (end == std::wstring::npos)
      break;
    start = end + 1;
  }
  return false;
}

}  // namespace

// The window's state while it runs.
struct CFileDialog::Window : AnswerReceiver {
  CFileDialog& dialog;
  HWND box = nullptr;
  HWND folderLabel = nullptr;
  HWND list = nullptr;
  HWND name = nullptr;
  HWND types = nullptr;
  // Null except while runWindow runs its loop; finish checks for that.
  ModalLoop* loop = nullptr;
  // Starts as a cancel, so only an accepted path can turn it into IDOK.
  INT_PTR result = IDCANCEL;
  // Entry i belongs to item i of the types combo box, which is not sorted; fill relies on the two
  // staying in step.
  std::vector<std::wstring> patterns;

  explicit Window(CFileDialog& d) : dialog(d) {}

  Kind kind() const override { return Kind::FileDialog; }
  // Returns true even for a path that consider refuses: the answer was used up, and the window
  // stays open for the next one. The text goes into the name field first, so that a refused path
  // can still be seen and corrected there.
  bool answer(const std::string& text, std::string&) override
  {
    if (text == "cancel") {
      finish(IDCANCEL);
      return true;
    }
    SetWindowTextW(name, fromUtf8(text).c_str());
    accept(fromUtf8(text));
    return true;
  }

  // Only records the result and ends the loop. The window itself is destroyed by runWindow
  // afterwards, so the controls still exist while the caller of finish unwinds.
  void finish(INT_PTR outcome)
  {
    result = outcome;
    if (loop != nullptr)
      loop->end();
  }

  fs::path folder() const
  {
    std::error_code ec;
    // The same rule as in consider, so the list shows the folder against which a relative name
    // will be resolved.
    return dialog.m_folder.empty() ? fs::current_path(ec) : fs::path(toUtf8(dialog.m_folder));
  }

  void fill()
  {
    fs::path where = folder();
    SetWindowTextW(folderLabel, fromUtf8(where.string()).c_str());
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    std::vector<std::wstring> folders, files;
    std::error_code ec;
    // With nothing selected the message returns -1, which becomes a huge unsigned number; the
    // range test below then falls back to "*.*".
    auto pick = static_cast<std::size_t>(SendMessageW(types, CB_GETCURSEL, 0, 0));
    std::wstring pattern = pick < patterns.size() ? patterns[pick] : L"*.*";
    // The error_code forms end the loop where the plain ones would throw, so a folder that cannot
    // be read just shows no entries of its own.
    for (fs::directory_iterator it(where, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
      std::wstring entry = fromUtf8(it->path().filename().string());
      if (entry.empty() || entry[0] == L'.')
        continue;  // hidden, as the desktop's dialogs leave them out
      // Folders skip the filter, as the person must be able to walk through them whatever type is
      // picked. The brackets are what isFolderEntry later tells them by.
      if (it->is_directory(ec))
        folders.push_back(L"[" + entry + L"]");
      else if (matches(entry, pattern))
        files.push_back(entry);
    }
    auto byName = [](const std::wstring& a, const std::wstring& b) { return toLower(a) < toLower(b); };
    // The list box has no sorting style and keeps the order of insertion, so the order is made
    // here: the parent, the folders, then the files.
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // The root is its own parent path and gets no parent entry.
    if (where.has_parent_path() && where.parent_path() != where)
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kParentEntry));
    for (const auto& entry : folders)
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    for (const auto& entry : files)
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }

  std::wstring selectedEntry() const
  {
    LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (index < 0)
      return {};
    WCHAR text[1024] = {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }

  static bool isFolderEntry(const std::wstring& entry)
  {
    return entry.size() > 2 && entry.front() == L'[' && entry.back() == L']';
  }

  // A folder of the list is opened; a file is taken as the answer.
  void openEntry(const std::wstring& entry)
  {
    if (entry.empty())
      return;
    if (!isFolderEntry(entry)) {
      SetWindowTextW(name, entry.c_str());
      accept(entry);
      return;
    }
    // "[plans]" has 7 characters, and the 5 from index 1 give "plans". Passing the bare name on
    // lets consider join it to the current folder; ".." is resolved there to the parent.
    std::wstring inner = entry == kParentEntry ? L".." : entry.substr(1, entry.size() - 2);
    accept(inner);
  }

  void accept(const std::wstring& typed)
  {
    // consider answers Waiting both for a refused path and for a move to another folder. Comparing
    // the folder before and after tells them apart: only a move empties the name field and fills
    // the list again, while a refused name stays to be corrected.
    std::wstring before = dialog.m_folder;
    switch (dialog.consider(typed)) {
      case Outcome::Accepted: finish(IDOK); return;
      case Outcome::Cancelled: finish(IDCANCEL); return;
      case Outcome::Waiting: break;
    }
    if (dialog.m_folder != before) {
      SetWindowTextW(name, L"");
      fill();
    }
    SetFocus(name);
  }

  void onOk()
  {
    WCHAR text[1024] = {};
    GetWindowTextW(name, text, 1024);
    std::wstring typed = text;
    std::wstring entry = selectedEntry();
    // Selecting a folder does not change the name field, which may still hold a file picked
    // earlier. With the focus in the list, the selected folder therefore goes first, or Enter
    // would take that older name.
    if (GetFocus() == list && isFolderEntry(entry)) {
      openEntry(entry);
      return;
    }
    // An empty field is passed on only when there is an initial name, which consider then puts in
    // its place.
    if (typed.empty() && dialog.m_initialName.empty())
      return;
    accept(typed);
  }

  void onCommand(int id, int code)
  {
    if (id == IDOK && code == BN_CLICKED)
      onOk();
    else if (id == IDCANCEL && code == BN_CLICKED)
      finish(IDCANCEL);
    else if (id == kListId && code == LBN_SELCHANGE) {
      std::wstring entry = selectedEntry();
      if (!entry.empty() && !isFolderEntry(entry))
        SetWindowTextW(name, entry.c_str());
    } else if (id == kListId && code == LBN_DBLCLK)
      openEntry(selectedEntry());
    else if (id == kTypesId && code == CBN_SELCHANGE)
      fill();
  }

  bool onKey(MSG& msg)
  {
    // Keys for other windows are left alone; only the dialog and its controls are handled here.
    if (msg.message != WM_KEYDOWN || (msg.hwnd != box && !IsChild(box, msg.hwnd)))
      return false;
    // An open list of the combo box takes its own keys.
    if (SendMessageW(types, CB_GETDROPPEDSTATE, 0, 0) != 0)
      return false;
    switch (msg.wParam) {
      case VK_RETURN: onOk(); return true;
      case VK_ESCAPE: finish(IDCANCEL); return true;
      case VK_TAB: {
        // The order in which Tab moves the focus. Adding 4 modulo 5 is one step back: from the
        // name field (0) Shift+Tab gives 4, the Cancel button, and Tab gives 1, the list. IsChild
        // covers a control whose inner window has the focus.
        HWND order[] = {name, list, types, GetDlgItem(box, IDOK), GetDlgItem(box, IDCANCEL)};
        bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        HWND focus = GetFocus();
        int at = 0;
        for (int i = 0; i < 5; ++i)
          if (order[i] == focus || IsChild(order[i], focus))
            at = i;
        SetFocus(order[(at + (back ? 4 : 1)) % 5]);
        return true;
      }
      default: return false;
    }
  }

  static constexpr int kListId = 1120;
  static constexpr int kNameId = 1152;
  static constexpr int kTypesId = 1136;
  static constexpr int kFolderId = 1091;
};

LRESULT CFileDialog::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The property is set only after CreateWindowExW has returned and is removed before
  // DestroyWindow, so messages during creation and destruction find null and get the default
  // handling.
  auto* window = static_cast<Window*>(GetPropW(hwnd, L"FileDialog"));
  if (window != nullptr && message == WM_COMMAND) {
    window->onCommand(LOWORD(wParam), HIWORD(wParam));
    return 0;
  }
  // Not passed on, because the default handling would destroy the window while the loop still runs
  // and its state is in use.
  if (window != nullptr && message == WM_CLOSE) {
    window->finish(IDCANCEL);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

namespace {

// The rectangle gives edges, not a size. For a child window the menu parameter carries the
// control's id, which WM_COMMAND reports back.
HWND child(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int id, RECT r)
{
  HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                                 nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return control;
}

}  // namespace

INT_PTR CFileDialog::runWindow()
{
  WNDCLASSW wc{};
  // The class stays registered after the first dialog, so later ones skip this.
  if (GetClassInfoW(nullptr, kClass, &wc) == FALSE) {
    wc.lpfnWndProc = windowProc;
    wc.lpszClassName = kClass;
    wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
  }
  // The owner is the one set in m_ofn, else the parent's window, else the active window. GA_ROOT
  // then climbs from a control to its top-level window, since that is what must be disabled.
  HWND owner = m_ofn.hwndOwner;
  if (owner == nullptr && m_parent != nullptr)
    owner = m_parent->GetSafeHwnd();
  if (owner == nullptr)
    owner = GetActiveWindow();
  if (owner != nullptr)
    owner = GetAncestor(owner, GA_ROOT);

  constexpr int clientWidth = 440, clientHeight = 300;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, clientWidth, clientHeight};
  // The sizes above are those of the client area; this widens the rectangle by caption and border,
  // which moves left and top below zero.
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // Centred on its owner (the editor's frame), else on the screen.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner != nullptr)
    GetWindowRect(owner, &area);
  // For an owner from 100 to 1100 and a width of 440, x is 100 + (1000 - 440) / 2 = 380. The lower
  // bound of 0 keeps the caption reachable when the owner is smaller than the dialog or partly off
  // the screen.
  int x = std::max<int>(0, area.left + (area.right - area.left - width) / 2);
  int y = std::max<int>(0, area.top + (area.bottom - area.top - height) / 2);
  std::wstring caption = title();
  HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME, kClass, caption.c_str(), style, x, y, width, height, owner, nullptr,
                             nullptr, nullptr);
  if (box == nullptr)
    return IDCANCEL;

  Window window(*this);
  window.box = box;
  SetPropW(box, L"FileDialog", &window);
  child(box, WC_STATICW, L"Look in:", SS_LEFT, -1, {10, 12, 80, 28});
  window.folderLabel = child(box, WC_STATICW, L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, Window::kFolderId, {85, 12, 430, 28});
  window.list = child(box, WC_LISTBOXW, L"", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, Window::kListId,
                      {10, 36, 430, 218});
  child(box, WC_STATICW, L"File &name:", SS_LEFT, -1, {10, 233, 90, 249});
  window.name = child(box, WC_EDITW, m_initialName.c_str(), WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, Window::kNameId,
                      {100, 229, 330, 251});
  child(box, WC_BUTTONW, m_open ? L"&Open" : L"&Save", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, {345, 228, 430, 252});
  child(box, WC_STATICW, L"Files of &type:", SS_LEFT, -1, {10, 266, 90, 282});
  // The height of a combo box includes its dropped list, hence a bottom edge far below the visible
  // field.
  window.types = child(box, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, Window::kTypesId,
                       {100, 262, 330, 400});
  child(box, WC_BUTTONW, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, {345, 261, 430, 285});
  auto pairs = filters();
  if (pairs.empty())
    pairs.emplace_back(L"All Files (*.*)", L"*.*");
  for (const auto& [description, pattern] : pairs) {
    SendMessageW(window.types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description.c_str()));
    window.patterns.push_back(pattern);
  }
  // From 1-based to 0-based: 2 of 3 filters selects item 1. Zero or a number past the end selects
  // the first.
  DWORD index = m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= pairs.size() ? m_ofn.nFilterIndex - 1 : 0;
  SendMessageW(window.types, CB_SETCURSEL, index, 0);
  // Must follow the selection and the patterns, as it reads both.
  window.fill();

  // Remembered so that an owner which was already disabled, say by another modal window, is not
  // enabled at the end.
  bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
  if (ownerWasEnabled)
    EnableWindow(owner, FALSE);
  ShowWindow(box, SW_SHOW);
  SetFocus(window.name);
  // Selects the whole initial name, so that typing replaces it.
  SendMessageW(window.name, EM_SETSEL, 0, -1);

  // The session's output shows every question it asked, and what the person chose.
  Editor::instance().print(L"\n[" + caption + L"] File name: ");
  AnswerReceiverScope scope(window);
  // The loop and the scope are declared after the window's state and so end before it.
  ModalLoop loop(box);
  window.loop = &loop;
  loop.filter = [&window](MSG& msg) { return window.onKey(msg); };
  // A loop that ended in another way than through finish counts as a cancel, whatever result was
  // set.
  if (loop.run() != ModalLoop::Outcome::Ended)
    window.result = IDCANCEL;
  window.loop = nullptr;
  RemovePropW(box, L"FileDialog");
  // Enabled before the dialog is destroyed: a disabled window cannot be activated, and the system
  // would bring another one to the front.
  if (ownerWasEnabled)
    EnableWindow(owner, TRUE);
  DestroyWindow(box);
  // The owner may itself have been destroyed while the loop ran.
  if (owner != nullptr && IsWindow(owner))
    SetActiveWindow(owner);
  if (window.result != IDOK)
    m_path.clear();
  Editor::instance().print(window.result == IDOK ? m_path : std::wstring(L"*Cancel*"));
  return window.result;
}
