#pragma once
// The editor's main frame window: parent of applications' tool windows and toolbars (its dock
// bars take them), and the window that gets the keyboard focus back after a tool is used.

#include "afx/CFrameWnd.h"

CFrameWnd* acedGetAcadFrame();
// The editor program names its frame once it exists, and null when it goes.
void acedSetAcadFrame(CFrameWnd* frame);

// Applications' filters of the editor's window messages: each sees every message before it is
// translated and dispatched, and takes it by returning true. False when already registered (or
// null), or, for removal, not registered.
using AcedFilterWinMsgFn = bool (*)(MSG* msg);
bool acedRegisterFilterWinMsg(AcedFilterWinMsgFn filter);
bool acedRemoveFilterWinMsg(AcedFilterWinMsgFn filter);
