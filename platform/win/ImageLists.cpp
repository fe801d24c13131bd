/*
 * Keeps image lists in one table keyed by handle and draws their images into device contexts. Each
 * list holds equally sized images, cut from bitmap strips when they are added, so later changes to
 * the source bitmap do not reach them. Adding and replacing both go through cut(), which settles
 * the transparency of each pixel once. Drawing then only reads those flags, along with the list's
 * background colour and the style bits. A handle that is not in the table makes calls fail with
 * FALSE, -1, 0 or CLR_NONE.
 */
#include "win/imagelist.h"

#include <map>

#include "win/WindowSystemTestApi.h"
#include "win/impl/Gdi.h"
#include "win/sysparams.h"

using namespace win::detail;

namespace {

struct Entry {
  Image pixels;
  // One flag per pixel in the order of pixels: (x, y) is at y * cx + x.
  std::vector<bool> transparent;
};

struct ImageListObject {
  int cx = 16;
  int cy = 15;
  UINT flags = 0;
  // Only a count kept by add(). The storage itself is the vector's.
  int capacity = 0;
  int grow = 1;
  COLORREF background = CLR_NONE;
  std::vector<Entry> images;
};

std::map<HIMAGELIST, ImageListObject>& lists()
{
  // Never deleted, so the table can still be used while other static objects are destroyed.
  static auto* table = new std::map<HIMAGELIST, ImageListObject>;
  return *table;
}

// Map entries stay in place, so the pointer holds until this list is destroyed, even if others are
// added.
ImageListObject* listOf(HIMAGELIST h)
{
  auto it = lists().find(h);
  return it == lists().end() ? nullptr : &it->second;
}

// Copies the tile that starts at index * cx: with cx 16, tile 2 starts at column 32. Parts of the
// tile beyond the source stay black and opaque.
Entry cut(const ImageListObject& list, const Image& source, const Image* mask, std::uint32_t* maskPixel, int index)
{
  Entry e;
  e.pixels = Image(list.cx, list.cy);
  e.transparent.assign(static_cast<std::size_t>(list.cx * list.cy), false);
  for (int y = 0; y < list.cy; ++y)
    for (int x = 0; x < list.cx; ++x) {
      int sx = index * list.cx + x;
      if (!source.contains(sx, y))
        continue;
      std::uint32_t p = source.at(sx, y);
      bool clear = false;
      if ((list.flags & ILC_MASK) != 0) {
        // A mask colour takes precedence over a mask bitmap, in which a nonzero pixel means
        // transparent. Without ILC_MASK both are ignored and the image is opaque.
        if (maskPixel != nullptr)
          clear = p == *maskPixel;
        else if (mask != nullptr && mask->contains(sx, y))
          clear = mask->at(sx, y) != 0;
      }
      // Pixels matched by colour are stored black. Those cleared by a mask bitmap keep their
      // colour.
      e.pixels.at(x, y) = clear && maskPixel != nullptr ? 0 : p;
      e.transparent[static_cast<std::size_t>(y * list.cx + x)] = clear;
    }
  return e;
}

// Returns the index of the first new image, or -1 if nothing was added.
int add(HIMAGELIST handle, HBITMAP image, HBITMAP mask, std::uint32_t* maskPixel)
{
  ImageListObject* list = listOf(handle);
  BitmapObject* bitmap = bitmapOf(image);
  if (list == nullptr || bitmap == nullptr)
    return -1;
  BitmapObject* maskBitmap = bitmapOf(mask);
  // Only whole tiles count: a strip 50 wide with cx 16 gives 3 images, and its last 2 columns are
  // dropped.
  int count = bitmap->pixels->width / list->cx;
  if (count <= 0)
    return -1;
  int first = static_cast<int>(list->images.size());
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(list->images.size()) == list->capacity)
      list->capacity += list->grow;
    list->images.push_back(cut(*list, *bitmap->pixels, maskBitmap ? maskBitmap->pixels.get() : nullptr, maskPixel, i));
  }
  return first;
}

// Works per channel and rounds down: 0 and 255 at 50 percent give 12750 / 100 = 127.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int percentOfB)
{
  auto channel = [&](int shift) {
    int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
    return static_cast<std::uint32_t>((x * (100 - percentOfB) + y * percentOfB) / 100) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
  if (cx <= 0 || cy <= 0)
    return nullptr;
  // Handles rise by 16 and are not used again, so a destroyed list's handle does not find a newer
  // list.
  static std::uintptr_t next = 0x90000;
  next += 16;
  auto handle = reinterpret_cast<HIMAGELIST>(next);
  ImageListObject list;
  list.cx = cx;
  list.cy = cy;
  list.flags = flags;
  list.capacity = std::max(0, initial);
  // A step of at least 1 keeps the capacity from falling behind the number of images.
  list.grow = std::max(1, grow);
  lists()[handle] = std::move(list);
  return handle;
}

BOOL ImageList_Destroy(HIMAGELIST list) { return lists().erase(list) > 0; }

int ImageList_GetImageCount(HIMAGELIST handle)
{
  ImageListObject* list = listOf(handle);
  return list == nullptr ? 0 : static_cast<int>(list->images.size());
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy)
{
  ImageListObject* list = listOf(handle);
  if (list == nullptr)
    return FALSE;
  if (cx != nullptr)
    *cx = list->cx;
  if (cy != nullptr)
    *cy = list->cy;
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) { return add(list, image, mask, nullptr); }

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor)
{
  // Brings the colour into the byte order of Image pixels: red 0x0000FF becomes 0xFF0000. The top
  // byte must go, or no pixel would match.
  std::uint32_t key = fromColorRef(maskColor & 0xFFFFFF);
  // Must come before the caller's bitmap is blackened, since cut() finds transparent pixels by
  // this colour.
  int first = add(list, image, nullptr, &key);
  // Pixels of the mask colour turn black in the caller's bitmap too, as on the desktop.
  if (first >= 0 && (listOf(list)->flags & ILC_MASK) != 0)
    for (std::uint32_t& p : bitmapOf(image)->pixels->pixels)
      if (p == key)
        p = 0;
  return first;
}

BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP image, HBITMAP mask)
{
  ImageListObject* list = listOf(handle);
  BitmapObject* bitmap = bitmapOf(image);
  if (list == nullptr || bitmap == nullptr || index < 0 || index >= static_cast<int>(list->images.size()))
    return FALSE;
  BitmapObject* maskBitmap = bitmapOf(mask);
  // Takes the leftmost tile only, however wide the bitmap is.
  list->images[static_cast<std::size_t>(index)] =
      cut(*list, *bitmap->pixels, maskBitmap ? maskBitmap->pixels.get() : nullptr, nullptr, 0);
  return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index)
{
  ImageListObject* list = listOf(handle);
  if (list == nullptr)
    return FALSE;
  if (index == -1) {
    list->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(list->images.size()))
    return FALSE;
  // Images after this one move down by one index, so indexes kept elsewhere must follow.
  list->images.erase(list->images.begin() + index);
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color)
{
  ImageListObject* list = listOf(handle);
  if (list == nullptr)
    return CLR_NONE;
  COLORREF previous = list->background;
  list->background = color;
  return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle)
{
  ImageListObject* list = listOf(handle);
  return list == nullptr ? CLR_NONE : list->background;
}

// The unnamed colour is ignored: blending uses the system highlight colour.
BOOL ImageList_DrawEx(HIMAGELIST handle, int index, HDC dcHandle, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF, UINT style)
{
  ImageListObject* list = listOf(handle);
  DeviceContext* dc = dcOf(dcHandle);
  if (list == nullptr || dc == nullptr || !dc->target || index < 0 || index >= static_cast<int>(list->images.size()))
    return FALSE;
  const Entry& e = list->images[static_cast<std::size_t>(index)];
  // dx and dy can only crop. Zero or less means full size, and a larger value is cut to the image,
  // not stretched.
  int width = dx > 0 ? std::min(dx, list->cx) : list->cx;
  int height = dy > 0 ? std::min(dy, list->cy) : list->cy;
  bool masked = (list->flags & ILC_MASK) != 0;
  COLORREF bk = background == CLR_DEFAULT ? list->background : background;
  // Only transparent pixels ever show the background, so a list without ILC_MASK has nothing to
  // fill.
  bool fillBackground = masked && (style & ILD_TRANSPARENT) == 0 && bk != CLR_NONE;
  int blend = (style & ILD_BLEND50) ? 50 : (style & ILD_BLEND25) ? 25 : 0;
  std::uint32_t highlight = fromColorRef(GetSysColor(COLOR_HIGHLIGHT));
  Region clip = dc->clipRegion();
  // Only the corner is converted. From there one image pixel is one device pixel.
  POINT origin = dc->toDevice(x, y);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      int px = origin.x + i, py = origin.y + j;
      // Image::at() does not check its range, so this test must come before the pixel is touched.
      if (!clip.contains(px, py))
        continue;
      bool clear = masked && e.transparent[static_cast<std::size_t>(j * list->cx + i)];
      std::uint32_t& d = dc->target->at(px, py);
      // Draws the mask itself, white where transparent, with neither background nor blending.
      if (style & ILD_MASK) {
        d = clear ? 0xFFFFFF : 0;
        continue;
      }
      if (clear) {
        if (fillBackground)
          d = dc->pixelOf(bk);
        continue;
      }
      std::uint32_t p = e.pixels.at(i, j);
      d = blend != 0 ? mix(p, highlight, blend) : p;
    }
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style)
{
  ImageListObject* list = listOf(handle);
  if (list == nullptr)
    return FALSE;
  return ImageList_DrawEx(handle, index, dc, x, y, 0, 0, list->background, CLR_DEFAULT, style);
}

int ImageList_LiveCount() { return static_cast<int>(lists().size()); }
