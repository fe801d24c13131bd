// The system colours of the classic desktop scheme, and their brushes.

#include <array>

#include "win/impl/Gdi.h"
#include "win/sysparams.h"

using namespace win::detail;

namespace {

constexpr int kColorCount = COLOR_MENUBAR + 1;

std::array<COLORREF, kColorCount>& colors()
{
  static std::array<COLORREF, kColorCount> table = {
      RGB(212, 208, 200),  // scroll bar
      RGB(58, 110, 165),   // desktop
      RGB(10, 36, 106),    // active caption
      RGB(128, 128, 128),  // inactive caption
      RGB(212, 208, 200),  // menu
      RGB(255, 255, 255),  // window
      RGB(0, 0, 0),        // window frame
      RGB(0, 0, 0),        // menu text
      RGB(0, 0, 0),        // window text
      RGB(255, 255, 255),  // caption text
      RGB(212, 208, 200),  // active border
      RGB(212, 208, 200),  // inactive border
      RGB(128, 128, 128),  // application workspace
      RGB(10, 36, 106),    // highlight
      RGB(255, 255, 255),  // highlight text
      RGB(212, 208, 200),  // button face
      RGB(128, 128, 128),  // button shadow
      RGB(128, 128, 128),  // grey text
      RGB(0, 0, 0),        // button text
      RGB(212, 208, 200),  // inactive caption text
      RGB(255, 255, 255),  // button highlight
      RGB(64, 64, 64),     // 3-D dark shadow
      RGB(236, 233, 216),  // 3-D light
      RGB(0, 0, 0),        // tooltip text
      RGB(255, 255, 225),  // tooltip background
      RGB(181, 181, 181),  // (unused index 25)
      RGB(0, 0, 128),      // hot-tracked item
      RGB(166, 202, 240),  // active caption gradient
      RGB(192, 192, 192),  // inactive caption gradient
      RGB(10, 36, 106),    // menu highlight
      RGB(212, 208, 200),  // menu bar
  };
  return table;
}

std::array<HBRUSH, kColorCount>& brushes()
{
  static std::array<HBRUSH, kColorCount> table{};
  return table;
}

}  // namespace

DWORD GetSysColor(int index) { return index >= 0 && index < kColorCount ? colors()[static_cast<std::size_t>(index)] : 0; }

HBRUSH GetSysColorBrush(int index)
{
  if (index < 0 || index >= kColorCount)
    return nullptr;
  HBRUSH& brush = brushes()[static_cast<std::size_t>(index)];
  if (brush == nullptr) {
    brush = CreateSolidBrush(GetSysColor(index));
    brushOf(brush)->stock = true;
  }
  return brush;
}
