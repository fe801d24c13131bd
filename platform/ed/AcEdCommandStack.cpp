/*
 * Holds the registered commands in the order they were added and finds them by name, ignoring
 * case. A command is identified by its group and global name together, so the same global name may
 * stand in several groups, and a lookup by name alone then gives the latest one added. The stack
 * owns its entries; the pointers it gives out last until the command or its group is removed.
 */
#include "ed/AcEdCommandStack.h"

#include <algorithm>
#include "rx/textconv.h"

ACRX_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject)

namespace {

// A null name matches nothing, so lookups and removals with null simply find nothing.
bool sameName(const std::wstring& a, const ACHAR* b) { return b != nullptr && equalsNoCase(a, b); }

bool emptyName(const ACHAR* name) { return name == nullptr || *name == L'\0'; }

}  // namespace

AcEdCommandStack& AcEdCommandStack::instance()
{
  static AcEdCommandStack* stack = new AcEdCommandStack;
  return *stack;
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* groupName, const ACHAR* globalName,
                                               const ACHAR* localName, Adesk::Int32 flags,
                                               AcRxFunctionPtr handler, AcEdUIContext* uiContext,
                                               int functionCode, HINSTANCE resourceHandle,
                                               AcEdCommand** command)
{
  if (emptyName(groupName) || emptyName(globalName) || handler == nullptr)
    return Acad::eInvalidInput;
  // Only the pair of group and global name must be unique; local names are not compared, so two
  // commands can share one.
  for (const auto& c : m_commands)
    if (sameName(c->m_group, groupName) && sameName(c->m_global, globalName))
      return Acad::eDuplicateKey;
  auto entry = std::make_unique<AcEdCommand>();
  entry->m_group = groupName;
  entry->m_global = globalName;
  entry->m_local = emptyName(localName) ? globalName : localName;
  entry->m_flags = flags;
  entry->m_handler = handler;
  entry->m_uiContext = uiContext;
  entry->m_functionCode = functionCode;
  entry->m_resource = resourceHandle;
  // Set only on success. Each entry has its own allocation, so the pointer survives other commands
  // being added or removed.
  if (command != nullptr)
    *command = entry.get();
  m_commands.push_back(std::move(entry));
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* groupName, const ACHAR* globalName)
{
  // There is at most one match, since adding refuses a second command with the same pair.
  auto it = std::find_if(m_commands.begin(), m_commands.end(), [&](const auto& c) {
    return sameName(c->m_group, groupName) && sameName(c->m_global, globalName);
  });
  if (it == m_commands.end())
    return Acad::eKeyNotFound;
  m_commands.erase(it);
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* groupName)
{
  auto before = m_commands.size();
  std::erase_if(m_commands, [&](const auto& c) { return sameName(c->m_group, groupName); });
  return m_commands.size() == before ? Acad::eKeyNotFound : Acad::eOk;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* globalName) const
{
  // Searching from the end lets a later command hide an earlier one of the same name; once the
  // later one is removed, the earlier is found again.
  for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
    if (sameName((*it)->m_global, globalName))
      return it->get();
  return nullptr;
}

AcEdCommand* AcEdCommandStack::lookupLocalCmd(const ACHAR* localName) const
{
  for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
    if (sameName((*it)->m_local, localName))
      return it->get();
  return nullptr;
}

std::vector<const AcEdCommand*> AcEdCommandStack::commands() const
{
  // Groups come in the order of their first command, and commands within a group in the order
  // added: x in A, y in B, then z in A gives x, z, y. Group names that differ only in case count
  // as one group.
  std::vector<std::wstring> groups;
  for (const auto& c : m_commands)
    if (std::none_of(groups.begin(), groups.end(), [&](const auto& g) { return sameName(g, c->groupName()); }))
      groups.push_back(c->m_group);
  std::vector<const AcEdCommand*> result;
  for (const auto& g : groups)
    for (const auto& c : m_commands)
      if (sameName(g, c->groupName()))
        result.push_back(c.get());
  return result;
}
