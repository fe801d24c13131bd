#pragma once
// Where the window system tells the framework that handles went away. Private to platform/win.

#include "win/windef.h"

namespace win::detail {

// A temporary framework object made for the handle is forgotten with it.
void forgetTemporaryGdiObject(HGDIOBJ handle);
void forgetTemporaryDC(HDC handle);

}  // namespace win::detail
