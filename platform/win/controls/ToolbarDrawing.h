#pragma once
// How the toolbar control draws an item: what it looks like at the moment, and the drawing.
// Private to platform/win.

#include "win/imagelist.h"
#include "win/wingdi.h"

namespace win::controls {

struct ToolbarItemLook {
  RECT rect{};   // the whole item, client coordinates
  RECT arrow{};  // where the drop-down arrow is drawn, empty for none
  bool separateArrow = false;  // the arrow is a part of its own, framed apart
  bool separator = false;
  bool across = false;  // a separator between rows, drawn as a horizontal line
  bool flat = false;
  bool enabled = true;
  bool pressed = false;
  bool checked = false;
  bool hot = false;
  bool dropped = false;  // its drop-down shows
  HIMAGELIST images = nullptr;
  int image = -1;
  SIZE imageSize{};
};

void drawToolbarItem(HDC dc, const ToolbarItemLook& look);

}  // namespace win::controls
