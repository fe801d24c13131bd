/*
 * Looks up handlers in chains of message maps, starting with the most derived class's table and
 * following base() until it ends. OnCmdMsg turns a packed command code into an entry kind and a
 * 16-bit code, then calls the matching handlers or merely reports that one exists.
 * CCmdUI::DoUpdate sends its question through the same route, and the handler answers by calling
 * Enable or SetText on the object it is given.
 */
#include "afx/CCmdTarget.h"

#include "afx/CWnd.h"

namespace {

// Codes compare as the 16 bits a command word or MAKELONG(code, WM_NOTIFY) carries.
bool sameCode(UINT a, UINT b) { return LOWORD(a) == LOWORD(b); }

}  // namespace

const MessageMap* CCmdTarget::GetMessageMap() const
{
  // An empty table with no base ends the walk up the chain, so a class without a table of its own
  // finds nothing.
  static const MessageMap map(nullptr, {});
  return &map;
}

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message) const
{
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base())
    for (const MessageMapEntry& e : map->entries())
      if (e.kind == MessageMapEntry::Kind::Message && message >= e.firstMessage && message <= e.lastMessage)
        return &e;
  return nullptr;
}

const MessageMapEntry* CCmdTarget::FindIdEntry(MessageMapEntry::Kind kind, UINT code, UINT id) const
{
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base())
    for (const MessageMapEntry& e : map->entries())
      if (e.kind == kind && sameCode(e.code, code) && id >= e.firstId && id <= e.lastId)
        return &e;
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  MessageMapEntry::Kind kind = MessageMapEntry::Kind::Command;
  UINT code = static_cast<UINT>(nCode);
  // This test must come first: -1 has 0xFFFF in its upper half, so the last branch would reject it
  // as unknown.
  if (nCode == CN_UPDATE_COMMAND_UI) {
    kind = MessageMapEntry::Kind::UpdateCommandUI;
    code = 0;
  } else if (HIWORD(static_cast<UINT>(nCode)) == WM_NOTIFY) {
    kind = MessageMapEntry::Kind::Notify;
    code = LOWORD(static_cast<UINT>(nCode));
  } else if (HIWORD(static_cast<UINT>(nCode)) != 0) {
    return FALSE;
  }
  MessageArgs args;
  args.message = kind == MessageMapEntry::Kind::Notify ? WM_NOTIFY : WM_COMMAND;
  args.id = nID;
  if (kind == MessageMapEntry::Kind::Notify) {
    auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
    args.extra = notify != nullptr ? notify->pNMHDR : nullptr;
    args.result = notify != nullptr ? notify->pResult : nullptr;
  } else {
    args.extra = pExtra;
  }
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base()) {
    for (const MessageMapEntry& e : map->entries()) {
      if (e.kind != kind || !sameCode(e.code, code) || nID < e.firstId || nID > e.lastId)
        continue;
      if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        return TRUE;
      }
      // An entry that may decline and returns 0 passes the command on to later entries and then to
      // the base tables.
      if (e.handler(*this, args) != 0 || !e.mayDecline)
        return TRUE;
    }
  }
  return FALSE;
}

void CCmdUI::Enable(BOOL on)
{
  m_enabled = on;
  m_bEnableChanged = TRUE;
  if (m_pOther != nullptr)
    m_pOther->EnableWindow(on);
}

void CCmdUI::SetText(LPCTSTR text)
{
  m_text = text != nullptr ? text : L"";
  if (m_pOther != nullptr)
    m_pOther->SetWindowText(m_text.c_str());
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
  // Cleared first, so that afterwards it tells whether this round's handler called Enable, even if
  // that handler declined.
  m_bEnableChanged = FALSE;
  BOOL handled = target != nullptr && target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (!handled && disableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info;
    // Passing info makes this a dry run: the command is looked up but not carried out, and the
    // item is enabled only if something would handle it.
    bool hasCommand = target != nullptr && target->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
    Enable(hasCommand);
  }
  return handled;
}
