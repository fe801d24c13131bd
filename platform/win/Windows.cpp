// Creating and destroying windows, their family, their values and their text.

#include <algorithm>
#include <cstring>

#include "win/FrameworkHooks.h"
#include "win/impl/WindowState.h"
#include "win/winuser.h"

using namespace win::detail;

namespace {

// Keeps the window records behind the Win32 window calls: it creates and links them, answers
// questions about them and takes them down. A handle is turned into its record with find, which
// gives null once the window is gone. A sent message runs a window procedure that may destroy the
// window, so the code looks the handle up again after sending. CreateWindowExW stores and links
// the record before its first message, and DestroyWindow removes it only after the last one.
// Sibling lists run from the topmost window to the lowest.
void insertOnTop(Window& w)
{
  std::vector<HWND>& list = siblingList(w);
  auto position = list.begin();
  if (!w.isChild() && (w.exStyle & WS_EX_TOPMOST) == 0) {
    // Ordinary windows go below the topmost band.
    position = std::find_if(list.begin(), list.end(), [](HWND h) {
      Window* other = find(h);
      return other == nullptr || (other->exStyle & WS_EX_TOPMOST) == 0;
    });
  }
  list.insert(position, w.handle);
}

// Default positions cascade by the number of top-level windows already listed, which does not yet
// include the new one. With 9 windows, n is 1 and the corner is 64, 64; after eight steps the
// cascade starts over. A default x also replaces y, and a default width also replaces height.
RECT defaultPlacement(int x, int y, int width, int height)
{
  State& s = state();
  if (x == CW_USEDEFAULT) {
    int n = static_cast<int>(s.topLevel.size() % 8);
    x = 40 + 24 * n;
    y = 40 + 24 * n;
  }
  if (width == CW_USEDEFAULT) {
    width = s.screenWidth * 3 / 4;
    height = s.screenHeight * 3 / 4;
  }
  // Negative sizes become zero, so the right edge is not left of the left edge.
  return {x, y, x + std::max(0, width), y + std::max(0, height)};
}

// A parent gets WM_DESTROY before its children and WM_NCDESTROY after them, so it can still reach
// its children in the first and is the last to finish.
void sendDestroyMessages(HWND hwnd)
{
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  // The WM_DESTROY handler may have changed the window, so its record is looked up afresh. The
  // child list is copied because handlers may change it during the walk.
  Window* w = find(hwnd);
  if (w == nullptr)
    return;
  std::vector<HWND> children = w->children;
  for (HWND child : children)
    sendDestroyMessages(child);
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
}

// Removes the records bottom up without sending messages. The loop runs over a copy because
// removing a child takes it out of the parent's own list.
void removeRecord(HWND hwnd)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return;
  for (HWND child : std::vector<HWND>(w->children))
    removeRecord(child);
  std::erase(siblingList(*w), hwnd);
  dropQueuedMessages(hwnd);
  // The hook runs while the record can still be found; the erase at the end frees it, so nothing
  // may use w after that.
  if (const auto& gone = windowFrameworkHooks().windowGone)
    gone(hwnd);
  State& s = state();
  if (s.lastPointerWindow == hwnd)
    s.lastPointerWindow = nullptr;
  s.windows.erase(hwnd);
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
  std::shared_ptr<WindowClass> windowClass = classByName(className);
  if (!windowClass)
    return nullptr;
  // WS_CHILD needs a real parent other than the desktop. Without WS_CHILD the parent argument
  // names an owner instead, and the window is top-level.
  bool child = (style & WS_CHILD) != 0 && parent != nullptr && parent != GetDesktopWindow();
  if ((style & WS_CHILD) != 0 && !child)
    return nullptr;
  if (child && find(parent) == nullptr)
    return nullptr;

  State& s = state();
  auto record = std::make_unique<Window>();
  Window& w = *record;
  // Handles are numbers taken from a counter that moves on by 16, not addresses of records.
  w.handle = reinterpret_cast<HWND>(s.nextHandle);
  s.nextHandle += 16;
  w.windowClass = windowClass;
  w.proc = windowClass->proc;
  w.style = style & ~WS_VISIBLE;  // shown once created
  w.exStyle = exStyle;
  w.instance = instance;
  if (!child && (style & WS_POPUP) == 0)
    w.style |= WS_CLIPSIBLINGS | WS_CAPTION;
  // WS_CAPTION contains WS_DLGFRAME, so a window that was just given a caption also gets the
  // raised edge here.
  if ((w.style & (WS_DLGFRAME | WS_THICKFRAME)) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0)
    w.exStyle |= WS_EX_WINDOWEDGE;
  if (child) {
    w.parent = parent;
    // For a child the menu argument carries its control identifier.
    w.id = reinterpret_cast<LONG_PTR>(menuOrId);
    w.rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
  } else {
    // An owner is a top-level window: a child passed as parent is replaced by the top-level window
    // above it.
    w.owner = parent == nullptr || parent == GetDesktopWindow() ? nullptr : topLevelOf(parent);
    w.rect = defaultPlacement(x, y, width, height);
  }
  // Until recalcClient runs after WM_NCCREATE, the client area stands for the whole window.
  w.client = {0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
  w.extra.resize(static_cast<std::size_t>(std::max(0, windowClass->windowExtra)));
  if (windowName != nullptr && !IS_INTRESOURCE(windowName))
    w.text = windowName;
  HWND hwnd = w.handle;
  // Handlers find the window through this map, so the record must be in it before the first
  // message.
  s.windows[hwnd] = std::move(record);
  insertOnTop(get(hwnd));
  fitSurface(get(hwnd));
  if (const auto& created = windowFrameworkHooks().windowCreated)
    created(hwnd);

  CREATESTRUCTW cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menuOrId;
  cs.hwndParent = parent;
  // The handlers see the resolved placement and styles, not CW_USEDEFAULT or the styles as passed.
  cs.x = get(hwnd).rect.left;
  cs.y = get(hwnd).rect.top;
  cs.cx = get(hwnd).rect.right - get(hwnd).rect.left;
  cs.cy = get(hwnd).rect.bottom - get(hwnd).rect.top;
  cs.style = static_cast<LONG>(get(hwnd).style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = get(hwnd).exStyle;
  // A zero answer cancels creation. The window then gets WM_NCDESTROY but no WM_DESTROY, and find
  // guards against a handler that already destroyed it.
  if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (find(hwnd) != nullptr) {
      SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
      removeRecord(hwnd);
    }
    return nullptr;
  }
  recalcClient(hwnd);
  // From here on a refusal takes the full DestroyWindow path, so the procedure can release in
  // WM_DESTROY what it set up.
  if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  Window* created = find(hwnd);
  if (created == nullptr)
    return nullptr;
  // Copied because the record may be gone after WM_SIZE. WM_MOVE carries the client corner: a
  // window at 100 with a client offset of 8 reports 108.
  RECT client = created->client;
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
  if ((created = find(hwnd)) != nullptr)
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(created->rect.left + client.left, created->rect.top + client.top));
  if (find(hwnd) == nullptr)
    return nullptr;
  if ((style & WS_VISIBLE) != 0) {
    bool activate = !child && (exStyle & WS_EX_NOACTIVATE) == 0;
    ShowWindow(hwnd, activate ? SW_SHOW : SW_SHOWNA);
  }
  return find(hwnd) != nullptr ? hwnd : nullptr;
}

// The destroying mark makes a nested call from a handler return FALSE, so the outer call alone
// finishes the work.
BOOL DestroyWindow(HWND hwnd)
{
  Window* w = find(hwnd);
  if (w == nullptr || w->destroying)
    return FALSE;
  // Owned windows go first.
  std::vector<HWND> owned;
  // Owned windows are collected first because destroying one changes the top-level list.
  for (HWND top : state().topLevel)
    if (find(top)->owner == hwnd)
      owned.push_back(top);
  for (HWND h : owned)
    DestroyWindow(h);
  // Handlers of the owned windows may have destroyed this one meanwhile.
  if ((w = find(hwnd)) == nullptr || w->destroying)
    return FALSE;

  // Only the window itself is hidden; its children go with it unseen.
  if ((w->style & WS_VISIBLE) != 0)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Hiding can run handlers too; if one destroyed the window, the caller's request is already met.
  if (find(hwnd) == nullptr)
    return TRUE;
  // The whole subtree is marked before any destroy message, so a handler that calls DestroyWindow
  // on a child gets FALSE and cannot remove a record still in use.
  for (HWND h : subtree(hwnd))
    get(h).destroying = true;
  // Focus, capture and activation leave while the records still exist; the records go only after
  // the messages.
  dropFocusAndCaptureIn(hwnd);
  leaveActivation(hwnd);
  sendDestroyMessages(hwnd);
  removeRecord(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return find(hwnd) != nullptr || hwnd == GetDesktopWindow(); }

BOOL IsWindowVisible(HWND hwnd)
{
  Window* w = find(hwnd);
  return w != nullptr && isVisible(*w);
}

BOOL IsWindowEnabled(HWND hwnd)
{
  Window* w = find(hwnd);
  // Only the window's own style counts; a disabled parent does not make its children report
  // disabled.
  return w != nullptr && (w->style & WS_DISABLED) == 0;
}

// Climbs parent links only. A window is not its own child, and owners do not count.
BOOL IsChild(HWND parent, HWND hwnd)
{
  Window* w = find(hwnd);
  while (w != nullptr && w->isChild()) {
    if (w->parent == parent)
      return TRUE;
    w = find(w->parent);
  }
  return FALSE;
}

BOOL IsIconic(HWND hwnd)
{
  Window* w = find(hwnd);
  return w != nullptr && (w->style & WS_MINIMIZE) != 0;
}

HWND GetDesktopWindow() { return state().desktop.handle; }

HWND GetParent(HWND hwnd)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return nullptr;
  if (w->isChild())
    return w->parent;
  // A top-level window reports its owner only if it has WS_POPUP; other owned windows report null.
  return (w->style & WS_POPUP) != 0 ? w->owner : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return nullptr;
  switch (flags) {
    case GA_PARENT: return w->isChild() ? w->parent : GetDesktopWindow();
    case GA_ROOT: return topLevelOf(hwnd);
    // Climbs from owner to owner until a window has none, so a dialog owned by a dialog leads to
    // the main window.
    case GA_ROOTOWNER: {
      HWND root = topLevelOf(hwnd);
      while (Window* r = find(root)) {
        if (r->owner == nullptr)
          break;
        root = r->owner;
      }
      return root;
    }
    default: return nullptr;
  }
}

HWND SetParent(HWND child, HWND newParent)
{
  Window* w = find(child);
  if (newParent == GetDesktopWindow())
    newParent = nullptr;
  // A window cannot go under itself or its own descendant, since that would close the parent chain
  // into a loop.
  if (w == nullptr || (newParent != nullptr && (find(newParent) == nullptr || newParent == child ||
                                               IsChild(child, newParent))))
    return nullptr;
  HWND previous = w->isChild() ? w->parent : GetDesktopWindow();
  bool visible = isVisible(*w);
  // The old area is invalidated while parent and rect still describe the old place.
  if (visible && w->isChild())
    invalidateParentArea(w->parent, w->rect);
  // The window must leave its old list before the parent changes, because siblingList depends on
  // the current link. The style bits stay as they are; the caller adjusts WS_CHILD.
  std::erase(siblingList(*w), child);
  w->parent = newParent;
  if (newParent != nullptr)
    w->owner = nullptr;
  insertOnTop(*w);
  fitSurface(*w);
  RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return previous;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return nullptr;
  if (relation == GW_OWNER)
    return w->owner;
  if (relation == GW_CHILD)
    return w->children.empty() ? nullptr : w->children.front();
  std::vector<HWND>& list = siblingList(*w);
  // In a list A, B, C, the window after B is C, below it, and the one before is A, above it. Both
  // ends give null.
  auto it = std::find(list.begin(), list.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 < list.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it > list.begin() ? *(it - 1) : nullptr;
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd)
{
  if (hwnd == nullptr || hwnd == GetDesktopWindow())
    return state().topLevel.empty() ? nullptr : state().topLevel.front();
  return GetWindow(hwnd, GW_CHILD);
}

// Searches direct children only, from the top down; with duplicate identifiers the topmost child
// wins.
HWND GetDlgItem(HWND parent, int id)
{
  Window* w = find(parent);
  if (w == nullptr)
    return nullptr;
  for (HWND child : w->children)
    if (get(child).id == id)
      return child;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
  Window* w = find(hwnd);
  // Zero means an unknown window, a top-level one, or a child whose identifier is zero.
  return w != nullptr && w->isChild() ? static_cast<int>(w->id) : 0;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->isChild() ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    default: break;
  }
  // The remaining indexes are byte offsets into the class's extra bytes.
  if (index < 0 || static_cast<std::size_t>(index) >= w->extra.size())
    return 0;
  LONG_PTR value = 0;
  // A read near the end takes only the bytes there are: with 12 extra bytes, index 8 and an 8-byte
  // value, 4 bytes are copied and the rest stay zero.
  std::memcpy(&value, w->extra.data() + index, std::min(sizeof value, w->extra.size() - static_cast<std::size_t>(index)));
  return value;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return 0;
  LONG_PTR previous = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      // The WM_STYLECHANGING handler may edit this record; what it leaves in styleNew is what gets
      // stored.
      STYLESTRUCT change{static_cast<DWORD>(previous), static_cast<DWORD>(value)};
      SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
      if ((w = find(hwnd)) == nullptr)
        return previous;
      (index == GWL_STYLE ? w->style : w->exStyle) = change.styleNew;
      // The handler may have overwritten the old style too, so it is set again before
      // WM_STYLECHANGED.
      change.styleOld = static_cast<DWORD>(previous);
      SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
      return previous;
    }
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return previous;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return previous;
    // Changes the owner of a top-level window. For a child nothing changes; SetParent moves those.
    case GWLP_HWNDPARENT:
      if (!w->isChild())
        w->owner = value == 0 ? nullptr : topLevelOf(reinterpret_cast<HWND>(value));
      return previous;
    case GWLP_ID: w->id = value; return previous;
    case GWLP_USERDATA: w->userData = value; return previous;
    default: break;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= w->extra.size())
    return 0;
  std::memcpy(w->extra.data() + index, &value, std::min(sizeof value, w->extra.size() - static_cast<std::size_t>(index)));
  return previous;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size)
{
  if (buffer == nullptr || size <= 0 || find(hwnd) == nullptr)
    return 0;
  // Ended up front, so the caller gets an empty string if the procedure writes nothing.
  buffer[0] = L'\0';
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
  if (find(hwnd) == nullptr)
    return FALSE;
  return static_cast<BOOL>(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE value)
{
  Window* w = find(hwnd);
  if (w == nullptr || name == nullptr)
    return FALSE;
  w->props[name] = value;
  return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name)
{
  Window* w = find(hwnd);
  if (w == nullptr || name == nullptr)
    return nullptr;
  auto it = w->props.find(name);
  return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name)
{
  HANDLE value = GetPropW(hwnd, name);
  // A non-null value proves that the window exists, so find needs no check here.
  if (value != nullptr)
    find(hwnd)->props.erase(name);
  return value;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param)
{
  // The callback may create or destroy windows, so the walk uses a copy and skips handles that
  // have died since.
  std::vector<HWND> windows = state().topLevel;
  for (HWND h : windows)
    if (find(h) != nullptr && !callback(h, param))
      return FALSE;
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param)
{
  std::vector<HWND> all = subtree(parent);
  // The first entry is the parent itself, so the walk starts after it. Deeper descendants are
  // included.
  for (std::size_t i = 1; i < all.size(); ++i)
    if (find(all[i]) != nullptr && !callback(all[i], param))
      return FALSE;
  return TRUE;
}
