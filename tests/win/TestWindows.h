#pragma once
// Windows for the window system's tests: a framework window that records the messages it gets,
// and a plain window class for windows without an object.

#include <functional>
#include <string>
#include <vector>

#include "afx/CWnd.h"

// A top-level or child window that records every message and can be told how to answer some.
class RecordingWindow : public CWnd {
 public:
  struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Seen> seen;
  std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> answer;  // true: handled with this result

  BOOL CreateTopLevel(const wchar_t* caption, DWORD style, RECT rect, HWND owner = nullptr, DWORD exStyle = 0);
  BOOL CreateChild(CWnd* parent, UINT id, RECT rect, DWORD style = WS_VISIBLE);
  // How many of the message were seen.
  int count(UINT message) const;
  // The messages seen, in order, that are among `kinds`.
  std::vector<UINT> sequence(std::initializer_list<UINT> kinds) const;
  const Seen* last(UINT message) const;
  void forget() { seen.clear(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A class "TestPlain" whose windows use the default procedure only.
void registerPlainClass();
