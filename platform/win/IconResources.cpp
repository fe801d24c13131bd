// Icons and cursors from resources: the bytes of an .ico or .cur file (a directory of images, each
// a bitmap of twice the height: colour rows, then the mask) become an icon of the size the system
// uses. The system's own icons and cursors (IDI_..., IDC_...) are drawn here.

#include "win/winicon.h"

#include <cstring>
#include <map>
#include <vector>

#include "res/resources.h"
#include "win/sysparams.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

std::uint32_t le(const BYTE* p, int n)
{
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i)
    v = (v << 8) | p[i];
  return v;
}

void putLe(std::vector<BYTE>& out, std::uint32_t v, int n)
{
  for (int i = 0; i < n; ++i)
    out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// One image of the file as an icon; null for an image this loader cannot read (PNG, packed).
HICON iconFromImage(const BYTE* image, std::size_t size, bool isIcon, int hotX, int hotY)
{
  if (size < 40 || le(image, 4) != 40)
    return nullptr;
  auto width = static_cast<std::int32_t>(le(image + 4, 4));
  auto height = static_cast<std::int32_t>(le(image + 8, 4)) / 2;
  int bits = static_cast<int>(le(image + 14, 2));
  if (width <= 0 || height <= 0 || le(image + 16, 4) != 0)
    return nullptr;
  std::size_t colors = bits <= 8 ? (le(image + 32, 4) != 0 ? le(image + 32, 4) : (std::size_t{1} << bits)) : 0;
  std::size_t colorStride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
  std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  std::size_t colorBytes = 40 + colors * 4 + colorStride * static_cast<std::size_t>(height);
  if (size < colorBytes + maskStride * static_cast<std::size_t>(height))
    return nullptr;

  // The colour half: the same header with the real height.
  std::vector<BYTE> color(image, image + colorBytes);
  std::uint32_t h = static_cast<std::uint32_t>(height);
  std::memcpy(color.data() + 8, &h, 4);
  // The mask half as a two-colour bitmap: black keeps the picture, white shows the background.
  std::vector<BYTE> mask;
  putLe(mask, 40, 4);
  putLe(mask, static_cast<std::uint32_t>(width), 4);
  putLe(mask, h, 4);
  putLe(mask, 1, 2);
  putLe(mask, 1, 2);
  for (int i = 0; i < 6; ++i)
    putLe(mask, 0, 4);
  putLe(mask, 0x000000, 4);
  putLe(mask, 0xFFFFFF, 4);
  mask.insert(mask.end(), image + colorBytes, image + colorBytes + maskStride * static_cast<std::size_t>(height));

  ICONINFO info;
  info.fIcon = isIcon ? TRUE : FALSE;
  info.xHotspot = static_cast<DWORD>(hotX);
  info.yHotspot = static_cast<DWORD>(hotY);
  info.hbmColor = CreateBitmapFromBmpData(color.data(), color.size());
  info.hbmMask = CreateBitmapFromBmpData(mask.data(), mask.size());
  HICON icon = info.hbmColor != nullptr && info.hbmMask != nullptr ? CreateIconIndirect(&info) : nullptr;
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return icon;
}

// The image nearest the wanted size (the largest not above it, else the smallest).
HICON iconFromFile(const std::vector<BYTE>& file, bool isIcon, int wanted)
{
  if (file.size() < 6 || le(file.data(), 2) != 0)
    return nullptr;
  std::size_t count = le(file.data() + 4, 2);
  if (file.size() < 6 + count * 16)
    return nullptr;
  const BYTE* best = nullptr;
  int bestSize = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const BYTE* entry = file.data() + 6 + i * 16;
    int size = entry[0] == 0 ? 256 : entry[0];
    bool better = best == nullptr || (size <= wanted && (bestSize > wanted || size > bestSize)) ||
                  (bestSize > wanted && size < bestSize);
    if (better) {
      best = entry;
      bestSize = size;
    }
  }
  if (best == nullptr)
    return nullptr;
  std::size_t length = le(best + 8, 4), offset = le(best + 12, 4);
  if (offset > file.size() || length > file.size() - offset)
    return nullptr;
  bool cursor = le(file.data() + 2, 2) == 2;
  return iconFromImage(file.data() + offset, length, isIcon, cursor ? static_cast<int>(le(best + 4, 2)) : 0,
                       cursor ? static_cast<int>(le(best + 6, 2)) : 0);
}

bool isSystemId(LPCWSTR name, unsigned first, unsigned last)
{
  auto id = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name));
  return IS_INTRESOURCE(name) && id >= first && id <= last;
}

// The system's pictures: an arrow for every cursor, a coloured disc for every icon.
HICON systemPicture(LPCWSTR name, bool isIcon)
{
  static std::map<std::uintptr_t, HICON> made;
  auto key = reinterpret_cast<std::uintptr_t>(name) * 2 + (isIcon ? 1 : 0);
  if (HICON& icon = made[key]; icon != nullptr)
    return icon;
  constexpr int size = 32;
  std::vector<std::uint32_t> pixels(size * size, 0), maskPixels(size * size, 0xFFFFFF);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool inside = isIcon ? (2 * x - 31) * (2 * x - 31) + (2 * y - 31) * (2 * y - 31) <= 30 * 30
                           : (y < 20 && x <= y / 2 + y / 4);
      if (!inside)
        continue;
      bool edge = !isIcon && (x == 0 || x == y / 2 + y / 4 || y == 19);
      pixels[static_cast<std::size_t>(y * size + x)] = isIcon ? 0x3060C0 : (edge ? 0xFFFFFF : 0);
      maskPixels[static_cast<std::size_t>(y * size + x)] = 0;
    }
  std::vector<BYTE> color, mask;
  for (std::vector<BYTE>* dib : {&color, &mask}) {
    bool isMask = dib == &mask;
    putLe(*dib, 40, 4);
    putLe(*dib, size, 4);
    putLe(*dib, static_cast<std::uint32_t>(-size), 4);  // top-down
    putLe(*dib, 1, 2);
    putLe(*dib, 32, 2);
    for (int i = 0; i < 6; ++i)
      putLe(*dib, 0, 4);
    for (std::uint32_t p : isMask ? maskPixels : pixels)
      putLe(*dib, p, 4);
  }
  ICONINFO info;
  info.fIcon = isIcon ? TRUE : FALSE;
  info.hbmColor = CreateBitmapFromBmpData(color.data(), color.size());
  info.hbmMask = CreateBitmapFromBmpData(mask.data(), mask.size());
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  made[key] = icon;
  return icon;
}

HICON load(HINSTANCE module, LPCWSTR name, bool isIcon, int wanted)
{
  if (module == nullptr && isSystemId(name, 32512, 32651))
    return systemPicture(name, isIcon);
  std::vector<BYTE> file = LoadResourceBytes(module, isIcon ? RT_ICON : RT_CURSOR, name);
  return file.empty() ? nullptr : iconFromFile(file, isIcon, wanted);
}

}  // namespace

HICON LoadIconW(HINSTANCE module, LPCWSTR name) { return load(module, name, true, GetSystemMetrics(SM_CXICON)); }

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name) { return load(module, name, false, 32); }

HICON AfxLoadIcon(LPCWSTR name) { return LoadIconW(AfxFindResourceHandle(name, RT_ICON), name); }

HCURSOR AfxLoadCursor(LPCWSTR name) { return LoadCursorW(AfxFindResourceHandle(name, RT_CURSOR), name); }
