#pragma once
// The shell: opening a document, a web address or a mail link with the program the desktop
// associates with it.

#include "win/windef.h"

// Errors that ShellExecuteW returns in place of a value above 32.
inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_PNF = 3;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_OOM = 8;
inline constexpr int SE_ERR_NOASSOC = 31;

// Opens `file` with the verb "open" (or a null verb): a path of an existing file or folder, or a
// URL ("https://...", "mailto:..."). The desktop's opener (xdg-open, or the program named by the
// environment variable CADHOST_OPENER) gets the target as its one argument; no shell is involved
// and nothing waits for it. On success the result is above 32 and the command line tells what
// was opened; otherwise it is one of the errors above and nothing is shown. Only documents are
// opened, never programs run: parameters are refused (SE_ERR_NOASSOC); folder and show state
// have no use here.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        int showCommand);
