/*
 * Keeps the frame pointer the editor last set, null until then, and hands message filters on to
 * the modal loop's own functions.
 */
#include "ed/EditorFrame.h"

#include "win/ModalLoop.h"

namespace {
CFrameWnd* g_frame = nullptr;
}

CFrameWnd* acedGetAcadFrame() { return g_frame; }
void acedSetAcadFrame(CFrameWnd* frame) { g_frame = frame; }

bool acedRegisterFilterWinMsg(AcedFilterWinMsgFn filter) { return addMessageFilter(filter); }
bool acedRemoveFilterWinMsg(AcedFilterWinMsgFn filter) { return removeMessageFilter(filter); }
