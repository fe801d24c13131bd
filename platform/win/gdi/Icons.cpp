// Icons: a colour picture with a monochrome mask, drawn by masking and inverting as on the desktop.

#include <map>

#include "win/impl/Gdi.h"

using namespace win::detail;

namespace {

struct IconObject {
  std::shared_ptr<Image> color;  // may be null: a monochrome icon (mask holds both halves)
  std::shared_ptr<Image> mask;   // white where the background shows
  ICONINFO info;
};

std::map<HICON, IconObject>& icons()
{
  static auto* table = new std::map<HICON, IconObject>;
  return *table;
}

}  // namespace

HICON CreateIconIndirect(ICONINFO* info)
{
  if (info == nullptr)
    return nullptr;
  BitmapObject* mask = bitmapOf(info->hbmMask);
  BitmapObject* color = bitmapOf(info->hbmColor);
  // The mask is required; a missing colour bitmap means a monochrome icon.
  if (mask == nullptr)
    return nullptr;
  // Handles are plain numbers stepped by 16 and not handed out again, so one kept after
  // DestroyIcon does not match a newer icon.
  static std::uintptr_t next = 0x70000;
  next += 16;
  auto handle = reinterpret_cast<HICON>(next);
  IconObject icon;
  icon.mask = std::make_shared<Image>(*mask->pixels);
  if (color != nullptr)
    icon.color = std::make_shared<Image>(*color->pixels);
  icon.info = *info;
  // The icon holds its own copies, so the caller may delete its bitmaps; their handles are dropped
  // because they could go stale.
  icon.info.hbmMask = nullptr;
  icon.info.hbmColor = nullptr;
  icons()[handle] = std::move(icon);
  return handle;
}

BOOL DestroyIcon(HICON icon) { return icons().erase(icon) > 0; }

BOOL GetIconInfo(HICON handle, ICONINFO* info)
{
  auto it = icons().find(handle);
  if (it == icons().end() || info == nullptr)
    return FALSE;
  *info = it->second.info;
  // Every call makes new bitmaps, which the caller has to release with DeleteObject. For a
  // monochrome icon hbmColor stays null.
  info->hbmMask = addBitmap(std::make_shared<Image>(*it->second.mask), 1);
  if (it->second.color)
    info->hbmColor = addBitmap(std::make_shared<Image>(*it->second.color), 32);
  return TRUE;
}

BOOL DrawIconEx(HDC handle, int x, int y, HICON iconHandle, int cx, int cy, UINT, HBRUSH, UINT flags)
{
  DeviceContext* dc = dcOf(handle);
  auto it = icons().find(iconHandle);
  if (dc == nullptr || it == icons().end() || !dc->target)
    return FALSE;
  const IconObject& icon = it->second;
  int width = icon.mask->width;
  // A monochrome mask stacks two pictures, the mask above the image, so one of 32 by 64 is an icon
  // of 32 by 32.
  int height = icon.color ? icon.color->height : icon.mask->height / 2;
  if (cx <= 0)
    cx = width;
  if (cy <= 0)
    cy = height;
  if (flags == 0)
    flags = DI_NORMAL;
  Region clip = dc->clipRegion();
  POINT origin = dc->toDevice(x, y);
  for (int j = 0; j < cy; ++j)
    for (int i = 0; i < cx; ++i) {
      // Takes the nearest source pixel, rounding down: 32 pixels drawn 16 wide read column 10 for
      // i = 5.
      int u = i * width / cx, v = j * height / cy;
      int px = origin.x + i, py = origin.y + j;
      if (!clip.contains(px, py))
        continue;
      std::uint32_t mask = icon.mask->at(u, v);
      std::uint32_t color = icon.color ? icon.color->at(u, v) : icon.mask->at(u, v + height);
      std::uint32_t& d = dc->target->at(px, py);
      // The mask must come first: white keeps the background and black clears it. The XOR then
      // puts the colour on cleared pixels and inverts the background where mask and image are both
      // white. With DI_IMAGE alone the image simply replaces what was there.
      if (flags & DI_MASK)
        d &= mask;
      if (flags & DI_IMAGE)
        d = (flags & DI_MASK) ? (d ^ color) : color;
    }
  return TRUE;
}

// Zero width and height select the icon's own size.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }
