// Drawing objects behind their handles: pens, brushes, fonts, bitmaps, palettes, stock objects.

#include <algorithm>
#include <cstring>
#include <map>

#include "win/FrameworkHooks.h"
#include "win/impl/Gdi.h"
#include "win/sysparams.h"

namespace win::detail {

namespace {

std::map<HGDIOBJ, std::unique_ptr<GdiObject>>& objects()
{
  // Allocated and never deleted, so no destructor empties the table at exit and handles can still
  // be looked up late in shutdown.
  static auto* table = new std::map<HGDIOBJ, std::unique_ptr<GdiObject>>;
  return *table;
}

LOGFONTW logFont(LONG height, LONG weight, const wchar_t* face)
{
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// Builds the object without registering it; GetStockObject marks it as stock and gives it a
// handle. A number not listed gives null.
std::unique_ptr<GdiObject> makeStock(int which)
{
  auto brush = [](COLORREF c, UINT style = BS_SOLID) {
    auto b = std::make_unique<BrushObject>();
    b->type = OBJ_BRUSH;
    b->color = c;
    b->style = style;
    return b;
  };
  auto pen = [](COLORREF c, int style = PS_SOLID) {
    auto p = std::make_unique<PenObject>();
    p->type = OBJ_PEN;
    p->color = c;
    p->style = style;
    return p;
  };
  auto font = [](const LOGFONTW& lf) {
    auto f = std::make_unique<FontObject>();
    f->type = OBJ_FONT;
    f->logFont = lf;
    f->face = faceFor(lf);
    return f;
  };
  switch (which) {
    case WHITE_BRUSH: return brush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(RGB(0, 0, 0));
    case NULL_BRUSH: return brush(0, BS_NULL);
    case WHITE_PEN: return pen(RGB(255, 255, 255));
    case BLACK_PEN: return pen(RGB(0, 0, 0));
    case NULL_PEN: return pen(0, PS_NULL);
    // These share a description, but GetStockObject caches by number, so each number still gets
    // its own object and handle.
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return font(logFont(-13, FW_NORMAL, L"Courier New"));
    case ANSI_VAR_FONT: return font(logFont(-11, FW_NORMAL, L"MS Sans Serif"));
    case SYSTEM_FONT:
    // "System" is not among the names familyFor knows, so this resolves to the bold sans face.
    case DEVICE_DEFAULT_FONT: return font(logFont(-13, FW_BOLD, L"System"));
    case DEFAULT_GUI_FONT: return font(logFont(-11, FW_NORMAL, L"MS Shell Dlg"));
    case DEFAULT_PALETTE: {
      auto p = std::make_unique<PaletteObject>();
      p->type = OBJ_PAL;
      // The order matters, since callers address these twenty colours by index, as
      // GetNearestPaletteIndex returns it.
      static const COLORREF colors[] = {
          RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
          RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
          RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
          RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
      for (COLORREF c : colors)
        p->entries.push_back({GetRValue(c), GetGValue(c), GetBValue(c), 0});
      return p;
    }
    case DC_BRUSH: {
      auto b = brush(0);
      // The flag makes brushPixel take the colour from the device context at painting time, so the
      // 0 given above is not painted and one object serves all contexts. The DC pen works the same
      // way in penLine.
      b->dcBrush = true;
      return b;
    }
    case DC_PEN: {
      auto p = pen(0);
      p->dcPen = true;
      return p;
    }
    default: return nullptr;
  }
}

}  // namespace

// The handle is the object's own address, read before ownership moves into the table. It must not
// be used after DeleteObject, because a later object may get the same address.
HGDIOBJ addGdiObject(std::unique_ptr<GdiObject> object)
{
  HGDIOBJ handle = object.get();
  objects()[handle] = std::move(object);
  return handle;
}

// The handle is only compared with the table's keys and not dereferenced, so null or a stray value
// simply gives null.
GdiObject* gdiObject(HGDIOBJ handle)
{
  auto& table = objects();
  auto it = table.find(handle);
  return it == table.end() ? nullptr : it->second.get();
}

PenObject* penOf(HGDIOBJ h) { return gdiObjectAs<PenObject>(h, OBJ_PEN); }
BrushObject* brushOf(HGDIOBJ h) { return gdiObjectAs<BrushObject>(h, OBJ_BRUSH); }
FontObject* fontOf(HGDIOBJ h) { return gdiObjectAs<FontObject>(h, OBJ_FONT); }
BitmapObject* bitmapOf(HGDIOBJ h) { return gdiObjectAs<BitmapObject>(h, OBJ_BITMAP); }
PaletteObject* paletteOf(HGDIOBJ h) { return gdiObjectAs<PaletteObject>(h, OBJ_PAL); }

// Shares the given pixels instead of copying them; a caller that needs its own copy makes it
// first, as GetIconInfo does. The depth is only recorded and does not change how the pixels are
// stored.
HBITMAP addBitmap(std::shared_ptr<Image> pixels, int bitsPixel)
{
  auto b = std::make_unique<BitmapObject>();
  b->type = OBJ_BITMAP;
  b->pixels = std::move(pixels);
  b->bitsPixel = bitsPixel;
  return static_cast<HBITMAP>(addGdiObject(std::move(b)));
}

}  // namespace win::detail

using namespace win::detail;

// Each stock object is made on first request and its handle kept, so later calls return the same
// one. Unknown numbers are not remembered and give null every time.
HGDIOBJ GetStockObject(int which)
{
  static std::map<int, HGDIOBJ> stock;
  auto it = stock.find(which);
  if (it != stock.end())
    return it->second;
  std::unique_ptr<GdiObject> object = makeStock(which);
  if (!object)
    return nullptr;
  // DeleteObject leaves objects with this mark in place, which keeps the handles cached here
  // valid.
  object->stock = true;
  return stock[which] = addGdiObject(std::move(object));
}

HPEN CreatePen(int style, int width, COLORREF color)
{
  if (style < PS_SOLID || style > PS_INSIDEFRAME)
    return nullptr;
  auto p = std::make_unique<PenObject>();
  p->type = OBJ_PEN;
  p->style = style;
  // A width of 0 or less becomes 1. This also decides the look, since penLine draws dashes only
  // for pens of width 1.
  p->width = std::max(1, width);
  p->color = color;
  return static_cast<HPEN>(addGdiObject(std::move(p)));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
  // Only the x member of the width counts; y is ignored.
  return pen == nullptr ? nullptr : CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
  auto b = std::make_unique<BrushObject>();
  b->type = OBJ_BRUSH;
  b->color = color;
  return static_cast<HBRUSH>(addGdiObject(std::move(b)));
}

HBRUSH CreatePatternBrush(HBITMAP pattern)
{
  BitmapObject* bitmap = bitmapOf(pattern);
  if (bitmap == nullptr)
    return nullptr;
  auto b = std::make_unique<BrushObject>();
  b->type = OBJ_BRUSH;
  b->style = BS_PATTERN;
  b->pattern = std::make_shared<const Image>(*bitmap->pixels);  // the brush keeps its own copy
  // Recorded because the pixels alone do not tell the depth. At painting time brushPixel turns
  // nonzero pixels into the background colour and zero ones into the text colour.
  b->monochromePattern = bitmap->bitsPixel == 1;
  return static_cast<HBRUSH>(addGdiObject(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
  if (brush == nullptr)
    return nullptr;
  switch (brush->lbStyle) {
    case BS_SOLID:
    case BS_HATCHED: return CreateSolidBrush(brush->lbColor);
    // This is the shared stock brush, not a new object; deleting it reports success and leaves it
    // in place.
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    // For a pattern brush lbHatch carries a bitmap handle; CreatePatternBrush returns null if it
    // names no bitmap.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: return nullptr;
  }
}

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
  if (font == nullptr)
    return nullptr;
  auto f = std::make_unique<FontObject>();
  f->type = OBJ_FONT;
  f->logFont = *font;
  // The face is resolved once, here, while the request is kept as given, so GetObjectW reports the
  // requested name and not the substitute's.
  f->face = faceFor(*font);
  return static_cast<HFONT>(addGdiObject(std::move(f)));
}

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
  if (palette == nullptr || palette->palNumEntries == 0)
    return nullptr;
  auto p = std::make_unique<PaletteObject>();
  p->type = OBJ_PAL;
  // The structure is followed in memory by its entries, so palNumEntries must not exceed the
  // number the caller really supplied. They are copied, and the caller may free its own
  // afterwards.
  p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return static_cast<HPALETTE>(addGdiObject(std::move(p)));
}

// Refuses unknown handles and objects whose selection count is above zero. A stock object gives
// TRUE without being removed.
BOOL DeleteObject(HGDIOBJ object)
{
  GdiObject* o = gdiObject(object);
  if (o == nullptr || o->selections > 0)
    return FALSE;
  if (!o->stock) {
    // The hook runs before the erase, while the handle still resolves; erasing destroys the
    // object.
    if (const auto& deleted = windowFrameworkHooks().gdiObjectDeleted)
      deleted(object);
    objects().erase(object);
  }
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ object)
{
  // Device contexts are found through dcOf and not in this file's table, so they are tried first.
  if (dcOf(static_cast<HDC>(object)) != nullptr)
    return dcOf(static_cast<HDC>(object))->memory ? OBJ_MEMDC : OBJ_DC;
  GdiObject* o = gdiObject(object);
  return o == nullptr ? 0 : o->type;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID out)
{
  GdiObject* o = gdiObject(object);
  if (o == nullptr)
    return 0;
  // With no buffer the answer is the size needed. Otherwise at most size bytes are copied, cutting
  // the structure short if need be, and a negative size copies nothing.
  auto copy = [&](const auto& value) {
    int needed = static_cast<int>(sizeof value);
    if (out == nullptr)
      return needed;
    int n = std::min(size, needed);
    std::memcpy(out, &value, static_cast<std::size_t>(std::max(0, n)));
    return n;
  };
  // The casts below rely on the type tag alone, so whoever creates an object must set the tag that
  // matches its class.
  switch (o->type) {
    case OBJ_PEN: {
      auto* p = static_cast<PenObject*>(o);
      LOGPEN lp;
      lp.lopnStyle = static_cast<UINT>(p->style);
      lp.lopnWidth.x = p->width;
      lp.lopnColor = p->color;
      return copy(lp);
    }
    case OBJ_BRUSH: {
      auto* b = static_cast<BrushObject*>(o);
      LOGBRUSH lb;
      lb.lbStyle = b->style;
      lb.lbColor = b->color;
      return copy(lb);
    }
    case OBJ_FONT: return copy(static_cast<FontObject*>(o)->logFont);
    case OBJ_BITMAP: {
      auto* b = static_cast<BitmapObject*>(o);
      BITMAP bm;
      bm.bmWidth = b->pixels->width;
      bm.bmHeight = b->pixels->height;
      bm.bmBitsPixel = static_cast<WORD>(b->bitsPixel);
      // Rows are rounded up to whole 16-bit words: 17 pixels at 1 bit take 4 bytes, 3 pixels at 32
      // bits take 12.
      bm.bmWidthBytes = ((b->pixels->width * b->bitsPixel + 15) / 16) * 2;
      // Only at 32 bits does the stored form match the reported depth. The pointer leads into the
      // live bitmap, so it is good only as long as those pixels are.
      bm.bmBits = b->bitsPixel == 32 ? b->pixels->pixels.data() : nullptr;
      return copy(bm);
    }
    case OBJ_PAL: {
      // A palette reports just its entry count, as two bytes; the colours come from
      // GetPaletteEntries.
      WORD count = static_cast<WORD>(static_cast<PaletteObject*>(o)->entries.size());
      return copy(count);
    }
    default: return 0;
  }
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
  PaletteObject* p = paletteOf(palette);
  if (p == nullptr)
    return 0;
  // Without a buffer the total is returned, whatever start and count say.
  if (entries == nullptr)
    return static_cast<UINT>(p->entries.size());
  UINT n = 0;
  // Stops at the end of the palette: with 20 entries, start 18 and count 5 copy 2. A start past
  // the end copies none.
  for (; n < count && start + n < p->entries.size(); ++n)
    entries[n] = p->entries[start + n];
  return n;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color)
{
  PaletteObject* p = paletteOf(palette);
  if (p == nullptr || p->entries.empty())
    return CLR_INVALID;
  UINT best = 0;
  // Negative means nothing has been compared yet, so the first entry is always taken.
  long bestDistance = -1;
  for (UINT i = 0; i < p->entries.size(); ++i) {
    const PALETTEENTRY& e = p->entries[i];
    long dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color), db = e.peBlue - GetBValue(color);
    // Squared distance in RGB; the strict comparison below keeps the lowest index on a tie. In the
    // default palette RGB(250, 0, 0) picks index 13, pure red, at distance 25.
    long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}
