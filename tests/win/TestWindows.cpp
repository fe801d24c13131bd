/*
 * Keeps a log of the messages that reach a test window and lets a test answer some of them itself.
 * Creating a window already sends messages, so the log is not empty when creation returns. The
 * counting and searching methods read that log without changing it.
 */
#include "TestWindows.h"

#include <algorithm>

BOOL RecordingWindow::CreateTopLevel(const wchar_t* caption, DWORD style, RECT rect, HWND owner, DWORD exStyle)
{
  return CreateEx(exStyle, nullptr, caption, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, owner, nullptr);
}

BOOL RecordingWindow::CreateChild(CWnd* parent, UINT id, RECT rect, DWORD style)
{
  return Create(nullptr, nullptr, style | WS_CHILD, rect, parent, id);
}

int RecordingWindow::count(UINT message) const
{
  return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.message == message; }));
}

std::vector<UINT> RecordingWindow::sequence(std::initializer_list<UINT> kinds) const
{
  std::vector<UINT> out;
  for (const Seen& s : seen)
    if (std::find(kinds.begin(), kinds.end(), s.message) != kinds.end())
      out.push_back(s.message);
  return out;
}

// The result points into `seen`, so the next recorded message or forget() can leave it dangling.
// Null when there was none.
const RecordingWindow::Seen* RecordingWindow::last(UINT message) const
{
  for (auto it = seen.rbegin(); it != seen.rend(); ++it)
    if (it->message == message)
      return &*it;
  return nullptr;
}

LRESULT RecordingWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Logged before `answer` runs, so messages a test handles itself are counted too.
  seen.push_back({message, wParam, lParam});
  LRESULT result = 0;
  if (answer && answer(message, wParam, lParam, result))
    return result;
  return CWnd::WindowProc(message, wParam, lParam);
}

void registerPlainClass()
{
  WNDCLASSW existing;
  if (GetClassInfoW(nullptr, L"TestPlain", &existing))
    return;
  WNDCLASSW wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(5 + 1));  // window colour
  wc.lpszClassName = L"TestPlain";
  RegisterClassW(&wc);
}
