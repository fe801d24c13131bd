#pragma once
// Icons and cursors loaded from a module's ICON and CURSOR resources (.ico and .cur files), or the
// system's own (IDI_..., IDC_... with a null module).

#include "win/windef.h"

inline LPCWSTR const IDI_APPLICATION = MAKEINTRESOURCEW(32512);
inline LPCWSTR const IDI_HAND = MAKEINTRESOURCEW(32513);
inline LPCWSTR const IDI_QUESTION = MAKEINTRESOURCEW(32514);
inline LPCWSTR const IDI_EXCLAMATION = MAKEINTRESOURCEW(32515);
inline LPCWSTR const IDI_ASTERISK = MAKEINTRESOURCEW(32516);
inline LPCWSTR const IDC_ARROW = MAKEINTRESOURCEW(32512);
inline LPCWSTR const IDC_IBEAM = MAKEINTRESOURCEW(32513);
inline LPCWSTR const IDC_WAIT = MAKEINTRESOURCEW(32514);
inline LPCWSTR const IDC_CROSS = MAKEINTRESOURCEW(32515);
inline LPCWSTR const IDC_SIZENWSE = MAKEINTRESOURCEW(32642);
inline LPCWSTR const IDC_SIZENESW = MAKEINTRESOURCEW(32643);
inline LPCWSTR const IDC_SIZEWE = MAKEINTRESOURCEW(32644);
inline LPCWSTR const IDC_SIZENS = MAKEINTRESOURCEW(32645);
inline LPCWSTR const IDC_SIZEALL = MAKEINTRESOURCEW(32646);
inline LPCWSTR const IDC_NO = MAKEINTRESOURCEW(32648);
inline LPCWSTR const IDC_HAND = MAKEINTRESOURCEW(32649);

// Null when the module has no such resource (a null module: the usual search order, or the
// system's pictures for the IDI_ and IDC_ numbers). The caller destroys a loaded icon with
// DestroyIcon when done; the system's are shared.
HICON LoadIconW(HINSTANCE module, LPCWSTR name);
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
// By number or name in the framework's search order (the current resource module first).
HICON AfxLoadIcon(LPCWSTR name);
HCURSOR AfxLoadCursor(LPCWSTR name);
inline HICON AfxLoadIcon(UINT id) { return AfxLoadIcon(MAKEINTRESOURCEW(id)); }
inline HCURSOR AfxLoadCursor(UINT id) { return AfxLoadCursor(MAKEINTRESOURCEW(id)); }
