#pragma once
// The name the person saw on what they chose (a toolbar button's tip, a menu item's text), for as
// long as the window system carries the choice out. The editor names an undo step by it when no
// command is running.

#include <string>

#include "win/windef.h"

namespace win {

class UserActionScope {
 public:
  explicit UserActionScope(const std::wstring& name);
  ~UserActionScope();
  UserActionScope(const UserActionScope&) = delete;
  UserActionScope& operator=(const UserActionScope&) = delete;

 private:
  std::wstring m_outer;
};

// Empty outside a choice.
const std::wstring& currentUserAction();

// A menu choice reaches its owner as a posted WM_COMMAND; its name waits for that message.
void notePostedChoice(HWND owner, UINT command, const std::wstring& name);
std::wstring takePostedChoice(HWND owner, UINT command);

}  // namespace win
