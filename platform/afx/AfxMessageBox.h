#pragma once
// The framework's message box: captioned with the application's name (the main window's caption).

#include "win/msgbox.h"

int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = 0);
