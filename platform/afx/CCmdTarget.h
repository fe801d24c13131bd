#pragma once
// The framework's base for everything that handles commands through a message map.

#include <string>

#include "afx/MessageMap.h"

// The nCode of OnCmdMsg: the upper half of the command word (0 for menus and buttons, 1 for
// accelerators, a control's notification code), CN_UPDATE_COMMAND_UI, or MAKELONG(code, WM_NOTIFY)
// for notifications.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

struct AFX_NOTIFY {
  LRESULT* pResult = nullptr;
  NMHDR* pNMHDR = nullptr;
};

struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
};

class CCmdTarget {
 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  // The command hook: finds a handler for the command in the message map and calls it. With
  // pHandlerInfo it only says whether there is one. TRUE when handled.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

 protected:
  // Each class with a table overrides this; its table names the base class's table.
  virtual const MessageMap* GetMessageMap() const;
  const MessageMapEntry* FindMessageEntry(UINT message) const;
  const MessageMapEntry* FindIdEntry(MessageMapEntry::Kind kind, UINT code, UINT id) const;
};

// Asks a command's handler whether the command's button or menu item is enabled.
class CCmdUI {
 public:
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  CWnd* m_pOther = nullptr;
  BOOL m_bEnableChanged = FALSE;

  virtual void Enable(BOOL on = TRUE);
  virtual void SetText(LPCTSTR text);

  // Routes the question to the target; without a handler the item is disabled when asked.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

  // What the handler said.
  BOOL m_enabled = TRUE;
  std::wstring m_text;
};
