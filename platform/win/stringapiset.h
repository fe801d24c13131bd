#pragma once
// Conversions between wide text and the byte code pages: CP_ACP (the ANSI code page, Windows-1252
// here) and CP_UTF8. With a size of 0 they return the size needed; -1 as the input length takes
// the text up to and including its terminator.

#include "win/windef.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;
inline constexpr UINT kAnsiCodePage = 1252;

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int length, LPWSTR out, int outSize);
// Characters the code page cannot hold become the default character ('?').
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, char* out, int outSize,
                        const char* defaultChar, BOOL* usedDefault);
