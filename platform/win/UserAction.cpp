/*
 * Keeps the name of the choice under way in one static string, which nested scopes replace and
 * then restore in reverse order, while a posted choice waits in a single slot that a later one
 * overwrites.
 */
#include "win/UserAction.h"

namespace win {

namespace {

std::wstring& current()
{
  static std::wstring name;
  return name;
}

struct PostedChoice {
  HWND owner = nullptr;
  UINT command = 0;
  std::wstring name;
};

PostedChoice& posted()
{
  static PostedChoice choice;
  return choice;
}

// "Insert Table..." names the step "Insert Table".
std::wstring plainName(std::wstring name)
{
  while (!name.empty() && (name.back() == L'.' || name.back() == L' '))
    name.pop_back();
  return name;
}

}  // namespace

UserActionScope::UserActionScope(const std::wstring& name) : m_outer(current())
{
  // An empty name leaves the outer one in force.
  if (!name.empty())
    current() = plainName(name);
}

UserActionScope::~UserActionScope() { current() = m_outer; }

const std::wstring& currentUserAction() { return current(); }

void notePostedChoice(HWND owner, UINT command, const std::wstring& name) { posted() = {owner, command, name}; }

std::wstring takePostedChoice(HWND owner, UINT command)
{
  PostedChoice& choice = posted();
  // A mismatch leaves the slot waiting.
  if (choice.owner != owner || choice.command != command)
    return {};
  std::wstring name = std::move(choice.name);
  // Emptied so a name is handed out once.
  choice = {};
  return name;
}

}  // namespace win
