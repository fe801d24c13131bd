/*
 * Ties window handles to CWnd objects and carries each message to the right object. A table
 * records one lasting object for a handle, set by creation, Attach or subclassing, and a temporary
 * one made on demand by FromHandle. AfxWndProc looks up the lasting object and calls WindowProc,
 * which tries OnWndMsg, meaning commands, notifications, reflection and the message map, before
 * falling back to the window's former procedure. The link is undone at WM_NCDESTROY or when the
 * window layer reports the window gone. The table, g_creating and the message stack are shared
 * without locking.
 */
#include "afx/CWnd.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "afx/CDC.h"
#include "afx/CGdiObject.h"
#include "afx/impl/Framework.h"
#include "win/AutomationTargets.h"
#include "win/FrameworkHooks.h"
#include "win/ModalLoop.h"

namespace {

// The framework's own record of which object speaks for which window.
struct Attached {
  CWnd* object = nullptr;           // attached by creation, Attach or subclassing
  std::unique_ptr<CWnd> temporary;  // made by FromHandle for a window without an object
};

// Allocated once and never freed, so CWnd objects destroyed during program exit can still look
// themselves up.
std::unordered_map<HWND, Attached>& attached()
{
  static auto* table = new std::unordered_map<HWND, Attached>;
  return *table;
}

// Uses find, because indexing the table would add an entry for every handle asked about.
Attached* attachedTo(HWND hwnd)
{
  auto it = attached().find(hwnd);
  return it == attached().end() ? nullptr : &it->second;
}

CWnd* permanentOf(HWND hwnd)
{
  Attached* a = attachedTo(hwnd);
  return a == nullptr ? nullptr : a->object;
}

void setPermanent(HWND hwnd, CWnd* object)
{
  if (object != nullptr)
    attached()[hwnd].object = object;
  else if (Attached* a = attachedTo(hwnd))
    a->object = nullptr;
}

WNDPROC procOf(HWND hwnd) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)); }
void setProc(HWND hwnd, WNDPROC proc)
{
  ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

// The object whose window CreateEx is making, attached before the window's first message.
CWnd* g_creating = nullptr;

// The messages being handled, innermost last, for Default().
std::vector<MSG>& currentMessages()
{
  static std::vector<MSG> stack;
  return stack;
}

// Keeps a message on the stack for as long as it is being handled. Handlers that send further
// messages nest, and the destructor brings the outer message back to the top even if a handler
// throws.
struct CurrentMessage {
  CurrentMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
  {
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    currentMessages().push_back(m);
  }
  ~CurrentMessage() { currentMessages().pop_back(); }
};

void ensureDefaultClass()
{
  WNDCLASSW existing;
  // The class is registered on first need; later calls find it and return.
  if (GetClassInfoW(nullptr, kAfxWndClass, &existing))
    return;
  WNDCLASSW wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = kAfxWndClass;
  RegisterClassW(&wc);
}

}  // namespace

namespace afx::detail {

void attachObjectBeingCreated(HWND hwnd)
{
  CWnd* object = g_creating;
  if (object == nullptr)
    return;
  // Cleared before anything else, so that child windows made while this one handles its creation
  // messages do not attach to the same object.
  g_creating = nullptr;
  setPermanent(hwnd, object);
  object->m_hWnd = hwnd;
  // The class's own procedure has to be saved before it is replaced, or DefWindowProc would have
  // nothing to pass messages on to.
  object->m_pfnSuper = procOf(hwnd);
  setProc(hwnd, AfxWndProc);
}

}  // namespace afx::detail

namespace {

// Objects still holding the window let go of it, and its temporary object goes with it.
void forgetWindow(HWND hwnd)
{
  auto it = attached().find(hwnd);
  if (it == attached().end())
    return;
  if (it->second.temporary)
    it->second.temporary->m_hWnd = nullptr;
  // The object may have been detached or given another window since, so its handle is cleared only
  // if it is still this one.
  if (CWnd* object = it->second.object; object != nullptr && object->m_hWnd == hwnd)
    object->m_hWnd = nullptr;
  // Erasing the entry deletes the temporary object; pointers from FromHandle end here.
  attached().erase(it);
}

// The constant exists for its initialiser, which installs the hooks during static initialisation.
// CreateEx depends on windowCreated to attach the object being made.
[[maybe_unused]] const bool g_hooksInstalled = [] {
  WindowFrameworkHooks& hooks = windowFrameworkHooks();
  hooks.windowCreated = afx::detail::attachObjectBeingCreated;
  hooks.windowGone = forgetWindow;
  hooks.preTranslate = [](MSG& msg) { return CWnd::WalkPreTranslateTree(msg) != FALSE; };
  hooks.gdiObjectDeleted = afx::detail::forgetTemporaryGdiObject;
  hooks.dcDeleted = afx::detail::forgetTemporaryDC;
  return true;
}();

}  // namespace

namespace msgmap_detail {
CWnd* windowOf(HWND hwnd) { return CWnd::FromHandle(hwnd); }
}  // namespace msgmap_detail

// The procedure of every window the framework creates or subclasses. A window whose object has
// already let go gets the default handling.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  CWnd* object = CWnd::FromHandlePermanent(hwnd);
  if (object == nullptr)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  {
    // The inner scope takes the message off the stack before the clean-up below runs.
    CurrentMessage current(hwnd, message, wParam, lParam);
    result = object->WindowProc(message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    // The window's last message: the object lets go of it.
    if (::IsWindow(hwnd)) {
      setPermanent(hwnd, nullptr);
      setProc(hwnd, object->m_pfnSuper != nullptr ? object->m_pfnSuper : DefWindowProcW);
    }
    // The handle is cleared before PostNcDestroy, where an object may delete itself: its
    // destructor then finds no window. Nothing touches the object after that call.
    object->m_hWnd = nullptr;
    object->PostNcDestroy();
  }
  return result;
}

// Equal arguments give the same class name, built from their values, so each combination is
// registered once. The returned pointer stays valid because the map is static and its strings do
// not move.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
  static std::map<std::wstring, std::wstring> names;
  wchar_t key[96];
  std::swprintf(key, 96, L"Afx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor), static_cast<void*>(background),
                static_cast<void*>(icon));
  auto it = names.find(key);
  if (it != names.end())
    return it->second.c_str();
  const std::wstring& name = names[key] = key;
  WNDCLASSW wc;
  wc.style = classStyle;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = name.c_str();
  RegisterClassW(&wc);
  return name.c_str();
}

// The values of HWND_TOP, HWND_BOTTOM, HWND_TOPMOST and HWND_NOTOPMOST, written out so that they
// do not wait on another variable's initialisation.
const CWnd CWnd::wndTop(reinterpret_cast<HWND>(0));
const CWnd CWnd::wndBottom(reinterpret_cast<HWND>(1));
const CWnd CWnd::wndTopMost(reinterpret_cast<HWND>(-1));
const CWnd CWnd::wndNoTopMost(reinterpret_cast<HWND>(-2));

CWnd::~CWnd()
{
  if (m_hWnd == nullptr)
    return;
  // By now only CWnd's own overrides run, so a derived class that needs its handlers during
  // destruction must destroy the window in its own destructor. Special handles such as wndTop's
  // stop at the IsWindow test.
  if (::IsWindow(m_hWnd) && permanentOf(m_hWnd) == this)
    ::DestroyWindow(m_hWnd);
  // Reached with a handle only if the window survived DestroyWindow. It is then cut loose, so that
  // no later message reaches a dead object.
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd) && permanentOf(m_hWnd) == this) {
    setPermanent(m_hWnd, nullptr);
    // If someone else has subclassed the window since, their procedure stays; restoring ours would
    // cut them out of the chain.
    if (procOf(m_hWnd) == AfxWndProc)
      setProc(m_hWnd, m_pfnSuper != nullptr ? m_pfnSuper : DefWindowProcW);
  }
}

// Never makes an object: null means that no lasting one speaks for the window.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return ::IsWindow(hwnd) ? permanentOf(hwnd) : nullptr; }

CWnd* CWnd::FromHandle(HWND hwnd)
{
  if (hwnd == nullptr)
    return nullptr;
  if (hwnd == ::GetDesktopWindow()) {
    // The desktop has one object of its own, kept outside the table.
    static CWnd* desktop = [] {
      auto* d = new CWnd;
      d->m_hWnd = ::GetDesktopWindow();
      return d;
    }();
    return desktop;
  }
  if (!::IsWindow(hwnd))
    return nullptr;
  Attached& a = attached()[hwnd];
  if (a.object != nullptr)
    return a.object;
  // The temporary is reused until the window goes, and the table owns it, so callers must not
  // delete it or keep it beyond the window's life.
  if (!a.temporary) {
    a.temporary = std::make_unique<CWnd>();
    a.temporary->m_hWnd = hwnd;
  }
  return a.temporary.get();
}

BOOL CWnd::Attach(HWND hwnd)
{
  // Keeps the pairing one to one: a window has at most one lasting object, and an object at most
  // one window.
  if (!::IsWindow(hwnd) || permanentOf(hwnd) != nullptr || m_hWnd != nullptr)
    return FALSE;
  // Attaching only records the object. The window's procedure is unchanged, so messages do not
  // reach the object; SubclassWindow adds that.
  setPermanent(hwnd, this);
  m_hWnd = hwnd;
  return TRUE;
}

// Gives up the handle without destroying the window or restoring its procedure; a subclassed
// window needs UnsubclassWindow.
HWND CWnd::Detach()
{
  HWND hwnd = m_hWnd;
  if (hwnd != nullptr && permanentOf(hwnd) == this)
    setPermanent(hwnd, nullptr);
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
  if (!Attach(hwnd))
    return FALSE;
  // Attach comes first and the old procedure is saved before the switch, so the first message
  // through AfxWndProc finds both the object and the procedure to fall back on.
  m_pfnSuper = procOf(hwnd);
  setProc(hwnd, AfxWndProc);
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
  HWND control = parent != nullptr ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return control != nullptr && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
  // The former procedure returns only if ours is still the outermost. Otherwise the later subclass
  // stays, and AfxWndProc, finding no object, uses the default handling.
  if (::IsWindow(m_hWnd) && procOf(m_hWnd) == AfxWndProc)
    setProc(m_hWnd, m_pfnSuper != nullptr ? m_pfnSuper : DefWindowProcW);
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
  // The id travels in the menu argument, which for a child window holds its control id.
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
  if (m_hWnd != nullptr)
    return FALSE;
  CREATESTRUCT cs;
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = windowName;
  cs.style = static_cast<LONG>(style);
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.hwndParent = parent;
  cs.hMenu = idOrMenu;
  cs.lpCreateParams = param;
  // PreCreateWindow may change any field or refuse, so everything below reads cs and not the
  // parameters.
  if (!PreCreateWindow(cs))
    return FALSE;
  // Checked after PreCreateWindow, so that a class chosen there wins over the default one.
  if (cs.lpszClass == nullptr) {
    ensureDefaultClass();
    cs.lpszClass = kAfxWndClass;
  }
  // The windowCreated hook picks this up and sets m_hWnd, so handlers already have the handle
  // during creation.
  g_creating = this;
  HWND hwnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // If creation fails before the hook runs, the pointer would otherwise still be set and the next
  // window made would attach to this object.
  g_creating = nullptr;
  return hwnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
  if (m_hWnd == nullptr)
    return FALSE;
  // m_hWnd is cleared by the window's last message, not here. PostNcDestroy may have deleted the
  // object by the time this returns.
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers a message to its target window first and then to each parent in turn, until one takes it.
// Windows without a lasting object are passed over.
BOOL CWnd::WalkPreTranslateTree(MSG& msg)
{
  HWND hwnd = msg.hwnd;
  while (hwnd != nullptr) {
    CWnd* w = FromHandlePermanent(hwnd);
    if (w != nullptr && w->PreTranslateMessage(&msg))
      return TRUE;
    // PreTranslateMessage may have destroyed the window even though it returned FALSE.
    if (!::IsWindow(hwnd))
      break;
    // GA_PARENT follows parents and not owners, so a pop-up's messages are not offered to the
    // window that owns it.
    HWND parent = ::GetAncestor(hwnd, GA_PARENT);
    if (parent == nullptr || parent == ::GetDesktopWindow())
      break;
    hwnd = parent;
  }
  return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result))
    result = DefWindowProc(message, wParam, lParam);
  return result;
}

// Returns whether the message was handled; on FALSE, WindowProc goes on to DefWindowProc. Commands
// and notifications always end in their own branch, while owner-draw messages that no child takes
// go on to the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  LRESULT ignored = 0;
  if (result == nullptr)
    result = &ignored;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam))
      return FALSE;
    *result = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    *result = 0;
    return OnNotify(wParam, lParam, result);
  }
  if (message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_DELETEITEM) {
    // Reflected to the control's own object first, as the framework does.
    UINT id = message == WM_MEASUREITEM ? reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID
                                        : static_cast<UINT>(wParam);
    HWND control = message == WM_DRAWITEM ? reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem
                                          : ::GetDlgItem(m_hWnd, static_cast<int>(id));
    // Only a child with a lasting object can take the message; making a temporary one would be
    // useless, as it has no handlers.
    CWnd* child = control != nullptr ? FromHandlePermanent(control) : nullptr;
    if (child != nullptr && child != this && child->OnChildNotify(message, wParam, lParam, result))
      return TRUE;
  }
  if (message == WM_GETAUTOMATIONPART) {
    // Only windows that have parts answer: the automation layer sees nothing else of the object.
    const auto* source = dynamic_cast<const AutomationPartSource*>(this);
    *result = source != nullptr ? AnswerAutomationPartQuery(*source, lParam) : FALSE;
    return TRUE;
  }
  const MessageMapEntry* entry = FindMessageEntry(message);
  if (entry == nullptr)
    return FALSE;
  MessageArgs args;
  args.message = message;
  args.wParam = wParam;
  args.lParam = lParam;
  *result = entry->handler(*this, args);
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // A window procedure obtained from the system has to be called through CallWindowProcW. Without
  // a saved one, as after a plain Attach, the system default handles the message.
  if (m_pfnSuper != nullptr)
    return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // The id is in the low word and the notification code in the high word: 0x00010064 is id 100
  // with code 1.
  UINT id = LOWORD(wParam);
  int code = HIWORD(wParam);
  auto control = reinterpret_cast<HWND>(lParam);
  // Menu and accelerator commands carry no control handle, so they skip reflection and go straight
  // to OnCmdMsg.
  if (control != nullptr) {
    CWnd* child = FromHandlePermanent(control);
    LRESULT result = 0;
    if (child != nullptr && child->OnChildNotify(WM_COMMAND, wParam, lParam, &result))
      return TRUE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header == nullptr)
    return FALSE;
  if (header->hwndFrom != nullptr) {
    CWnd* child = FromHandlePermanent(header->hwndFrom);
    if (child != nullptr && child->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, result))
      return TRUE;
  }
  AFX_NOTIFY notify{result, header};
  // Putting WM_NOTIFY in the high word keeps notification codes apart from command codes: code -2
  // becomes 0x004EFFFE. The handler's answer goes back through notify, which points at the
  // caller's result.
  return OnCmdMsg(static_cast<UINT>(header->idFrom), MAKELONG(LOWORD(header->code), WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  MessageArgs args;
  args.message = message;
  args.wParam = wParam;
  args.lParam = lParam;
  args.result = result;
  const MessageMapEntry* entry = nullptr;
  // Only WM_COMMAND is looked up in the map, by its notification code. For other messages this
  // returns FALSE and the parent carries on, unless the child overrides OnChildNotify.
  if (message == WM_COMMAND)
    entry = FindIdEntry(MessageMapEntry::Kind::ReflectedCommand, HIWORD(wParam), 0);
  if (entry == nullptr)
    return FALSE;
  entry->handler(*this, args);
  return TRUE;
}

// Passes the message being handled on with its original parameters; changes a handler made to its
// own copies are not seen. Call it on the object handling that message, since it uses this
// object's window. Outside any message it returns 0.
LRESULT CWnd::Default()
{
  if (currentMessages().empty())
    return 0;
  // Copied, because the call below can push further messages and move the vector's storage.
  MSG m = currentMessages().back();
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}


int CWnd::RunModalLoop(DWORD)
{
  ModalLoop loop(m_hWnd);
  // Loops can nest on one object. The outer one is put back afterwards, so m_modalLoop never
  // points at a finished loop on this stack frame.
  ModalLoop* outer = m_modalLoop;
  m_modalLoop = &loop;
  m_nModalResult = -1;
  ModalLoop::Outcome outcome = loop.run();
  m_modalLoop = outer;
  // A loop that stopped for any reason other than EndModalLoop counts as cancelled, whatever
  // result was stored.
  if (outcome != ModalLoop::Outcome::Ended)
    m_nModalResult = IDCANCEL;
  return m_nModalResult;
}

void CWnd::EndModalLoop(int result)
{
  // Stored before the loop is told to end, because RunModalLoop returns this value.
  m_nModalResult = result;
  if (m_modalLoop != nullptr)
    m_modalLoop->end();
}

BOOL CWnd::ContinueModal() const { return m_modalLoop != nullptr && !m_modalLoop->ended(); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) const
{
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) const
{
  MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) const
{
  // The framework's &wndTop and friends are the special handles HWND_TOP...
  HWND after = insertAfter != nullptr ? insertAfter->m_hWnd : HWND_TOP;
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}

void CWnd::ClientToScreen(LPRECT rect) const
{
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::ScreenToClient(LPRECT rect) const
{
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const
{
  ::MapWindowPoints(m_hWnd, to != nullptr ? to->m_hWnd : nullptr, points, count);
}

// A rectangle is passed as two points, its top left and bottom right corners.
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const
{
  ::MapWindowPoints(m_hWnd, to != nullptr ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::CenterWindow(CWnd* alternateOwner) const
{
  CRect area;
  HWND owner = alternateOwner != nullptr ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  // A child is placed in its parent's client coordinates, any other window in screen coordinates,
  // so the area is measured to match.
  if (owner != nullptr && (GetStyle() & WS_CHILD) != 0)
    ::GetClientRect(owner, &area);
  else if (owner != nullptr)
    ::GetWindowRect(owner, &area);
  else
    ::GetWindowRect(::GetDesktopWindow(), &area);
  CRect mine;
  GetWindowRect(&mine);
  // With the area at left 100 and 400 wide, a window 200 wide goes to x = 200. One 600 wide goes
  // to x = 0, overhanging both sides equally, since nothing is clamped to the screen.
  int x = area.left + (area.Width() - mine.Width()) / 2;
  int y = area.top + (area.Height() - mine.Height()) / 2;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) const
{
  DWORD style = GetStyle();
  // A bit both removed and added ends up set.
  DWORD next = (style & ~remove) | add;
  if (next == style)
    return FALSE;
  ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(next));
  // Nonzero flags also trigger a SetWindowPos that neither moves nor resizes, for example to have
  // the frame redrawn after a style change.
  if (flags != 0)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) const
{
  DWORD style = GetExStyle();
  DWORD next = (style & ~remove) | add;
  if (next == style)
    return FALSE;
  ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(next));
  if (flags != 0)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

CWnd* CWnd::SetParent(CWnd* newParent) const
{
  // The previous parent may come back as a temporary object, under the same limits as FromHandle.
  return FromHandle(::SetParent(m_hWnd, newParent != nullptr ? newParent->m_hWnd : nullptr));
}

int CWnd::SetDlgCtrlID(int id) const { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, id)); }

std::wstring CWnd::GetWindowText() const
{
  int length = GetWindowTextLength();
  // One extra character holds the terminator. The string is then cut to what was really copied, as
  // the reported length can be larger.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  int copied = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

void CWnd::SetFont(CFont* font, BOOL redraw) const
{
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
  auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  // Null means that no font was set and the window draws with its default one.
  return font != nullptr ? CFont::FromHandle(font) : nullptr;
}

// Each device context obtained here or from GetWindowDC must go back through ReleaseDC on the same
// window.
CDC* CWnd::GetDC() const { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() const { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) const { return dc != nullptr ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }
CDC* CWnd::BeginPaint(LPPAINTSTRUCT paint) const { return CDC::FromHandle(::BeginPaint(m_hWnd, paint)); }
void CWnd::EndPaint(LPPAINTSTRUCT paint) const { ::EndPaint(m_hWnd, paint); }

const MessageMap* CWnd::GetMessageMap() const
{
  // CWnd adds no entries of its own; the map links derived classes' maps to CCmdTarget's and is
  // built on first use.
  static const MessageMap map(CCmdTarget::GetMessageMap(), {});
  return &map;
}
