#include "ed/EditorFrame.h"

namespace {
CFrameWnd* g_frame = nullptr;
}

CFrameWnd* acedGetAcadFrame() { return g_frame; }
void acedSetAcadFrame(CFrameWnd* frame) { g_frame = frame; }
