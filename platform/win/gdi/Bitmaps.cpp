// Bitmaps: creating them, decoding BMP data from files and resources, and copying pixels between
// device contexts (BitBlt, StretchBlt, TransparentBlt).

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "res/resources.h"
#include "win/impl/Gdi.h"
#include "win/winicon.h"

using namespace win::detail;

namespace {

// Turns BMP data and raw pixel arrays into bitmaps, and copies pixels between device contexts.
// Loading runs from LoadImageW or LoadBitmapW through CreateBitmapFromBmpData, which strips a file
// header if there is one, to decodeDib, which checks sizes, unpacks pixels into an Image as
// 0xRRGGBB and registers it with addBitmap. Copying runs from the three Blt calls into copyPixels,
// where clipping, stretching, monochrome conversion and the raster operation are applied pixel by
// pixel. BitBlt first tries copyRows, a shortcut for plain copies, and falls back when that
// returns false.
std::uint32_t readLe(const BYTE* p, int bytes)
{
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | p[i];
  return v;
}

// Counts the zero bits below the lowest set bit: 0x7C00 gives 10. A zero mask gives 0; without
// that test the loop would never end.
int lowestBit(std::uint32_t mask)
{
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Extracts one colour channel and scales it to 0..255. With the five-bit mask 0x7C00 the maximum
// is 31, so 31 becomes 255 and 16 becomes 16 * 255 / 31 = 131. An absent channel (mask 0) reads as
// 0 and never reaches the division.
std::uint32_t channel(std::uint32_t value, std::uint32_t mask)
{
  if (mask == 0)
    return 0;
  std::uint32_t v = (value & mask) >> lowestBit(mask);
  std::uint32_t max = mask >> lowestBit(mask);
  return max == 0 ? 0 : v * 255 / max;
}

// Decodes a packed DIB: header, colour table, pixels. `pixelsAt` overrides where the pixels start
// (a whole file says so in its file header).
HBITMAP decodeDib(const BYTE* data, std::size_t size, std::size_t pixelsAt)
{
  if (size < 12)
    return nullptr;
  std::uint32_t headerSize = readLe(data, 4);
  long width = 0, height = 0;
  int bits = 0;
  std::uint32_t compression = BI_RGB, colorsUsed = 0;
  std::size_t entrySize = 4;
  // The old 12-byte header has 16-bit sizes and three-byte colour entries, while headers of 40
  // bytes and more have 32-bit sizes and four-byte entries. Both signed casts matter, as the sign
  // of the height carries the row order.
  if (headerSize == 12) {
    width = static_cast<std::int16_t>(readLe(data + 4, 2));
    height = static_cast<std::int16_t>(readLe(data + 6, 2));
    bits = static_cast<int>(readLe(data + 10, 2));
    entrySize = 3;
  } else if (headerSize >= 40 && size >= headerSize) {
    width = static_cast<std::int32_t>(readLe(data + 4, 4));
    height = static_cast<std::int32_t>(readLe(data + 8, 4));
    bits = static_cast<int>(readLe(data + 14, 2));
    compression = readLe(data + 16, 4);
    colorsUsed = readLe(data + 32, 4);
  } else {
    return nullptr;
  }
  // A negative height means that the first stored row is the top one; a positive height means that
  // the rows run from the bottom up. The sign has to be noted before labs removes it.
  bool topDown = height < 0;
  height = std::labs(height);
  // The limits keep width times height at 2^30 or less, so that pixel counts still fit in an int.
  if (width <= 0 || height == 0 || width > 32768 || height > 32768)
    return nullptr;
  if (compression != BI_RGB && compression != BI_BITFIELDS)
    return nullptr;
  // Masks used when the data brings none: five bits a channel for 16-bit pixels, eight for 32-bit
  // ones. The 24-bit and palette branches below don't consult them.
  std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (bits == 32)
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  std::size_t offset = headerSize;
  if (compression == BI_BITFIELDS) {
    if (size < offset + 12)
      return nullptr;
    // Masks follow a 40-byte header; later headers hold them inside.
    const BYTE* m = headerSize == 40 ? data + offset : data + 40;
    for (int i = 0; i < 3; ++i)
      masks[i] = readLe(m + 4 * i, 4);
    // Separate masks stand between the header and what follows, so the offset has to move past
    // them before the colour table or the pixels are located.
    if (headerSize == 40)
      offset += 12;
  }
  std::vector<std::uint32_t> palette;
  if (bits <= 8) {
    // Zero colours used means a full table, so 4 bits give 16 entries. The count is limited to 256
    // and checked against the data size before an entry is read.
    std::size_t count = colorsUsed != 0 ? colorsUsed : (std::size_t{1} << bits);
    if (count > 256 || size < offset + count * entrySize)
      return nullptr;
    for (std::size_t i = 0; i < count; ++i) {
      const BYTE* e = data + offset + i * entrySize;
      // Entries are stored blue, green, red; they are packed here as 0xRRGGBB, the form in which
      // the image keeps its pixels.
      palette.push_back((std::uint32_t{e[2]} << 16) | (std::uint32_t{e[1]} << 8) | e[0]);
    }
    offset += count * entrySize;
  } else if (bits != 16 && bits != 24 && bits != 32) {
    return nullptr;
  }
  // Zero means that no position was given and the pixels follow directly after the tables. A given
  // position is relative to `data`, not to the start of the file.
  if (pixelsAt != 0)
    offset = pixelsAt;
  // Rows are padded to four bytes: three pixels of 24 bits take 72 bits, and (72 + 31) / 32 * 4 =
  // 12 bytes. The check that follows covers all rows at once, which is why the loops read without
  // further tests.
  std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
  if (size < offset + stride * static_cast<std::size_t>(height))
    return nullptr;
  auto image = std::make_shared<Image>(static_cast<int>(width), static_cast<int>(height));
  for (long row = 0; row < height; ++row) {
    const BYTE* src = data + offset + stride * static_cast<std::size_t>(row);
    int y = static_cast<int>(topDown ? row : height - 1 - row);
    for (long x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      if (bits <= 8) {
        std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
        // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 3 starts at bit
        // 12: byte 1, shifted by 8 - 4 - 4 = 0, which is the low half. An index past a short
        // colour table becomes black.
        unsigned index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        pixel = index < palette.size() ? palette[index] : 0;
      } else if (bits == 24) {
        const BYTE* p = src + x * 3;
        pixel = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
      } else {
        std::uint32_t v = readLe(src + x * (bits / 8), bits / 8);
        pixel = (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) | channel(v, masks[2]);
      }
      image->at(static_cast<int>(x), y) = pixel;
    }
  }
  // Just a black-then-white table matches how monochrome contexts store pixels (0 and 0xFFFFFF). A
  // 1-bit image with other colours becomes a 24-bit bitmap, because a monochrome one would be
  // recoloured by converted() when it is drawn.
  bool monochrome = bits == 1 && palette.size() == 2 && palette[0] == 0 && palette[1] == 0xFFFFFF;
  return addBitmap(image, monochrome ? 1 : (bits == 32 ? 32 : 24));
}

// The pixel of a source context as the destination sees it.
std::uint32_t converted(const DeviceContext& source, const DeviceContext& dest, std::uint32_t pixel)
{
  if (source.monochrome && !dest.monochrome)
    return pixel != 0 ? dest.pixelOf(dest.a.bkColor) : dest.pixelOf(dest.a.textColor);
  if (!source.monochrome && dest.monochrome)
    return pixel == source.pixelOf(source.a.bkColor) ? 0xFFFFFF : 0;
  return pixel;
}

// The third byte of the code is a truth table indexed by pattern, source and destination bits,
// with the source as bit 1 of the index. The source matters if the entries with it set differ from
// those with it clear. SRCCOPY has 0xCC: 0x33 against 0, so it does. PATCOPY has 0xF0: 0x30
// against 0x30, so it doesn't.
bool usesSource(DWORD rop)
{
  unsigned table = (rop >> 16) & 0xFF;
  return ((table >> 2) & 0x33) != (table & 0x33);
}

// Copies (stretching by nearest pixel) from source to dest; `keep` says which source pixels count.
template <class Keep>
BOOL copyPixels(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy, int sw,
                int sh, DWORD rop, Keep keep)
{
  DeviceContext* dest = dcOf(destHandle);
  if (dest == nullptr || !dest->target)
    return FALSE;
  // Tested before the source is looked up, so that pattern-only operations work with a null source
  // handle.
  if (!usesSource(rop))
    return PatBlt(destHandle, x, y, width, height, rop);
  DeviceContext* source = dcOf(sourceHandle);
  if (source == nullptr || !source->target || width <= 0 || height <= 0 || sw <= 0 || sh <= 0)
    return FALSE;
  // A copy first, so that moving pixels within one picture reads the old ones.
  const Image sourcePixels = *source->target;
  POINT s0 = source->toDevice(sx, sy);
  RECT destRect = dest->toDevice(RECT{x, y, x + width, y + height});
  BrushObject* brush = brushOf(dest->a.brush);
  Region clip = dest->clipRegion();
  for (const RECT& c : clip.rects()) {
    RECT part = intersect(destRect, c);
    for (int py = part.top; py < part.bottom; ++py)
      for (int px = part.left; px < part.right; ++px) {
        // Maps the destination offset back to a source pixel, rounding down. Stretching 2 pixels
        // to 4 sends offsets 0, 1, 2, 3 to 0, 0, 1, 1. Positions outside the source picture are
        // skipped and leave the destination as it was.
        int u = s0.x + (px - destRect.left) * sw / width;
        int v = s0.y + (py - destRect.top) * sh / height;
        if (!sourcePixels.contains(u, v))
          continue;
        std::uint32_t raw = sourcePixels.at(u, v);
        // `keep` sees the pixel as stored in the source, before any monochrome conversion.
        if (!keep(raw))
          continue;
        std::uint32_t pattern = brush != nullptr && brush->style != BS_NULL ? brushPixel(*dest, *brush, px, py) : 0;
        std::uint32_t& d = dest->target->at(px, py);
        d = applyRop3(rop, pattern, converted(*source, *dest, raw), d);
      }
  }
  return TRUE;
}

// A plain copy between two pictures of one kind, a row at a time: what views showing a picture
// kept from their last drawing ask for at every update. False leaves it to copyPixels.
bool copyRows(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy)
{
  DeviceContext* dest = dcOf(destHandle);
  DeviceContext* source = dcOf(sourceHandle);
  // Two contexts on one picture are refused because rows could overlap while being copied;
  // copyPixels handles that by taking a copy first. Contexts of different kinds need converted()
  // for each pixel, so they are left to it too.
  if (dest == nullptr || source == nullptr || !dest->target || !source->target || width <= 0 || height <= 0 ||
      dest->target == source->target || dest->monochrome != source->monochrome)
    return false;
  const Image& from = *source->target;
  POINT s0 = source->toDevice(sx, sy);
  RECT destRect = dest->toDevice(RECT{x, y, x + width, y + height});
  // Only the part the source covers: the rest is left as it is.
  RECT covered{destRect.left + std::max(0, -s0.x), destRect.top + std::max(0, -s0.y),
               destRect.left + std::min(width, from.width - s0.x), destRect.top + std::min(height, from.height - s0.y)};
  Region clip = dest->clipRegion();
  for (const RECT& c : clip.rects()) {
    RECT part = intersect(intersect(destRect, covered), c);
    for (int py = part.top; py < part.bottom; ++py) {
      // Pixels lie row after row without padding, so the index is the source row times the picture
      // width plus the source column. The column also counts how far clipping moved part.left to
      // the right.
      const std::uint32_t* row = from.pixels.data() +
                                (static_cast<std::size_t>(s0.y + py - destRect.top) * from.width + s0.x + part.left -
                                 destRect.left);
      std::copy(row, row + (part.right - part.left), &dest->target->at(part.left, py));
    }
  }
  return true;
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits)
{
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768)
    return nullptr;
  auto image = std::make_shared<Image>(width, height);
  int depth = bitsPerPixel == 1 ? 1 : (bitsPerPixel == 24 ? 24 : 32);
  if (bits != nullptr) {
    auto* src = static_cast<const BYTE*>(bits);
    // Rows here are padded to two bytes, not to four as in a DIB: 17 pixels of 1 bit take (17 +
    // 15) / 16 * 2 = 4 bytes.
    std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 15) / 16 * 2;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const BYTE* row = src + stride * static_cast<std::size_t>(y);
        std::uint32_t pixel = 0;
        if (depth == 1)
          pixel = (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0;
        else
          pixel = readLe(row + x * (depth / 8), 3);
        image->at(x, y) = pixel;
      }
  }
  return addBitmap(image, depth);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
  DeviceContext* d = dcOf(dc);
  if (d == nullptr)
    return nullptr;
  // Compatible with what is selected: a fresh memory context holds a monochrome bitmap.
  return CreateBitmap(width, height, 1, d->monochrome ? 1 : 32, nullptr);
}

// Accepts a whole BMP file or the packed form without a file header, told apart by the letters BM.
HBITMAP CreateBitmapFromBmpData(const void* data, std::size_t size)
{
  auto* bytes = static_cast<const BYTE*>(data);
  if (bytes == nullptr)
    return nullptr;
  if (size >= sizeof(BITMAPFILEHEADER) && bytes[0] == 'B' && bytes[1] == 'M') {
    std::size_t pixelsAt = readLe(bytes + 10, 4);
    // Keeps the subtraction below from wrapping round. A file with its pixels at 54 passes on 54 -
    // 14 = 40, just behind a 40-byte header.
    if (pixelsAt < sizeof(BITMAPFILEHEADER) || pixelsAt > size)
      return nullptr;
    return decodeDib(bytes + sizeof(BITMAPFILEHEADER), size - sizeof(BITMAPFILEHEADER),
                     pixelsAt - sizeof(BITMAPFILEHEADER));
  }
  return decodeDib(bytes, size, 0);
}

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name)
{
  std::vector<BYTE> data = FindResourceData(module, RT_BITMAP, name);
  return data.empty() ? nullptr : CreateBitmapFromBmpData(data.data(), data.size());
}

HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int, int, UINT flags)
{
  if (name == nullptr)
    return nullptr;
  if ((type == IMAGE_ICON || type == IMAGE_CURSOR) && (flags & LR_LOADFROMFILE) == 0)
    return type == IMAGE_ICON ? LoadIconW(module, name) : LoadCursorW(module, name);
  if (type != IMAGE_BITMAP)
    return nullptr;
  if ((flags & LR_LOADFROMFILE) == 0)
    return LoadBitmapW(module, name);
  std::string path;
  for (const wchar_t* p = name; *p != 0; ++p)
    path += static_cast<char>(*p < 0x80 ? *p : '?');
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return nullptr;
  std::vector<BYTE> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file needs no test of its own: its size is below the smallest header, so the result
  // is null.
  return CreateBitmapFromBmpData(data.data(), data.size());
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
{
  // A false result isn't yet a failure: copyPixels checks the arguments again and decides what to
  // return.
  if (rop == SRCCOPY && copyRows(dest, x, y, width, height, source, sx, sy))
    return TRUE;
  return copyPixels(dest, x, y, width, height, source, sx, sy, width, height, rop,
                    [](std::uint32_t) { return true; });
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh, DWORD rop)
{
  return copyPixels(dest, x, y, width, height, source, sx, sy, sw, sh, rop, [](std::uint32_t) { return true; });
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                    UINT keyColor)
{
  // The key is brought into the pixel form of the image, since the comparison is made with stored
  // pixels and not with COLORREF values.
  std::uint32_t key = fromColorRef(keyColor & 0xFFFFFF);
  return copyPixels(dest, x, y, width, height, source, sx, sy, sw, sh, SRCCOPY,
                    [key](std::uint32_t pixel) { return pixel != key; });
}
