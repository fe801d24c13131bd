#include "ed/EditorFrame.h"

namespace {
CWnd* g_frame = nullptr;
}

CWnd* acedGetAcadFrame() { return g_frame; }
void acedSetAcadFrame(CWnd* frame) { g_frame = frame; }
