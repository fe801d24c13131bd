#pragma once
// The editor's main frame window: parent of applications' tool windows, and the window that gets
// the keyboard focus back after a tool is used.

class CWnd;

CWnd* acedGetAcadFrame();
// The editor program names its frame once it exists, and null when it goes.
void acedSetAcadFrame(CWnd* frame);
