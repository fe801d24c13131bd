/*
 * Keeps the window system's one state record and answers questions about windows from it. Windows
 * refer to each other by handle, and most walks up or down the tree look each handle up again
 * through find(), so a relative that is gone shows up as null. Screen positions are worked out on
 * demand by climbing the parents, since a child stores its place relative to its parent's client
 * area.
 */
#include "win/impl/WindowState.h"

#include "rx/textconv.h"

namespace win::detail {

State& state()
{
  // Built on first use and not freed, so it still stands while other static objects are destroyed
  // at exit. The desktop is a member of its own and is not entered in the windows map here.
  static State* s = [] {
    auto* created = new State;
    created->desktop.handle = reinterpret_cast<HWND>(std::uintptr_t{0x10000});
    created->desktop.style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return created;
  }();
  return *s;
}

Window* find(HWND hwnd)
{
  State& s = state();
  auto it = s.windows.find(hwnd);
  return it == s.windows.end() ? nullptr : it->second.get();
}

Window& get(HWND hwnd) { return *find(hwnd); }

std::vector<HWND>& siblingList(const Window& w)
{
  if (w.isChild()) {
    if (Window* parent = find(w.parent))
      return parent->children;
  }
  // Also reached by a child whose parent has no record.
  return state().topLevel;
}

HWND topLevelOf(HWND hwnd)
{
  Window* w = find(hwnd);
  while (w != nullptr && w->isChild()) {
    Window* parent = find(w->parent);
    if (parent == nullptr)
      break;
    w = parent;
  }
  return w == nullptr ? nullptr : w->handle;
}

RECT screenWindowRect(const Window& w)
{
  if (!w.isChild())
    return w.rect;
  Window* parent = find(w.parent);
  if (parent == nullptr)
    return w.rect;
  // Climbs through screenClientRect(), which calls back here for the parent. With a parent at
  // (100,100) whose client area starts at (4,24), a child at (10,10) lands at (114,134).
  RECT parentClient = screenClientRect(*parent);
  RECT r = w.rect;
  r.left += parentClient.left;
  r.right += parentClient.left;
  r.top += parentClient.top;
  r.bottom += parentClient.top;
  return r;
}

RECT screenClientRect(const Window& w)
{
  RECT outer = screenWindowRect(w);
  return {outer.left + w.client.left, outer.top + w.client.top, outer.left + w.client.right,
          outer.top + w.client.bottom};
}

POINT offsetInTopLevel(const Window& w)
{
  RECT mine = screenWindowRect(w);
  RECT top = screenWindowRect(get(topLevelOf(w.handle)));
  return {mine.left - top.left, mine.top - top.top};
}

LRESULT callProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  Window* w = find(hwnd);
  if (w == nullptr || w->proc == nullptr)
    return 0;
  // The record is not touched after the call, because the procedure may destroy its own window.
  return w->proc(hwnd, message, wParam, lParam);
}

std::string describe(HWND hwnd)
{
  Window* w = find(hwnd);
  if (w == nullptr)
    return "a window that no longer exists";
  if (!w->text.empty())
    return "window \"" + toUtf8(w->text) + "\"";
  std::string what = "untitled window of class \"" + toUtf8(w->windowClass->name) + "\"";
  if (w->isChild())
    what += " with identifier " + std::to_string(w->id);
  return what;
}

}  // namespace win::detail

namespace win::detail {

bool isVisible(const Window& w)
{
  const Window* current = &w;
  while (current != nullptr) {
    if ((current->style & WS_VISIBLE) == 0)
      return false;
    // Only parents count; a hidden owner does not hide a top-level window here.
    current = current->isChild() ? find(current->parent) : nullptr;
  }
  return true;
}

std::vector<HWND> subtree(HWND hwnd)
{
  // The result is a snapshot of handles; a window in it may be gone by the time a caller reaches
  // it. An unknown root gives an empty list.
  std::vector<HWND> out;
  std::vector<HWND> pending{hwnd};
  while (!pending.empty()) {
    HWND h = pending.back();
    pending.pop_back();
    Window* w = find(h);
    if (w == nullptr)
      continue;
    out.push_back(h);
    // Reverse so that the topmost child comes out first.
    pending.insert(pending.end(), w->children.rbegin(), w->children.rend());
  }
  return out;
}

}  // namespace win::detail
