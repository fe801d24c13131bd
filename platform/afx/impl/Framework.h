#pragma once
// The framework forgets the temporary objects it made for GDI handles that went away. Private to
// platform/afx.

#include "win/windef.h"

namespace afx::detail {

// A temporary framework object made for the handle is forgotten with it.
void forgetTemporaryGdiObject(HGDIOBJ handle);
void forgetTemporaryDC(HDC handle);

}  // namespace afx::detail
