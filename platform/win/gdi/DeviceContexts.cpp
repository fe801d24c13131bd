// Device contexts: what is selected into them, their colours and modes, origins and clipping.

#include <map>

#include "win/FrameworkHooks.h"
#include "win/impl/Gdi.h"
#include "win/impl/WindowState.h"
#include "win/sysparams.h"

namespace win::detail {

namespace {

// Keeps the table of device contexts and changes what each one draws with. Contexts enter through
// addDeviceContext, are found by handle through dcOf and leave through removeDeviceContext; the
// table owns them and is deliberately left allocated until the process ends. What SaveDC stores
// and RestoreDC brings back is the Attributes part, while target, monochrome and visible are
// derived from the selected bitmap in memory contexts and must be refreshed with useBitmap
// whenever that bitmap changes. Each change of a selected object also moves the `selections`
// counts, which SelectObject reads to refuse a bitmap in use elsewhere.
std::map<HDC, std::unique_ptr<DeviceContext>>& contexts()
{
  static auto* table = new std::map<HDC, std::unique_ptr<DeviceContext>>;
  return *table;
}

// A memory context starts with a one-pixel monochrome bitmap, as on the desktop.
HGDIOBJ defaultBitmap()
{
  // Made on the first call and then shared by the memory contexts, so it is marked as a stock
  // object.
  static HGDIOBJ bitmap = [] {
    HBITMAP b = addBitmap(std::make_shared<Image>(1, 1), 1);
    gdiObject(b)->stock = true;
    return b;
  }();
  return bitmap;
}

// Handles that lead to no object are passed over, so callers can run through all five slots even
// when one is empty.
void adjustSelection(HGDIOBJ object, int delta)
{
  if (GdiObject* o = gdiObject(object))
    o->selections += delta;
}

// Points the context at the bitmap's own pixels, so drawing changes the bitmap itself. The lookup
// result isn't tested: the caller must pass a handle that bitmapOf finds.
void useBitmap(DeviceContext& dc, HGDIOBJ bitmap)
{
  BitmapObject* b = bitmapOf(bitmap);
  dc.target = b->pixels;
  dc.monochrome = b->bitsPixel == 1;
  dc.visible = Region(RECT{0, 0, b->pixels->width, b->pixels->height});
}

}  // namespace

// The area that drawing may touch, in device coordinates. No clip set means that the visible
// region alone decides, which differs from an empty clip, where nothing may be drawn.
Region DeviceContext::clipRegion() const
{
  Region r = visible;
  if (a.clip)
    r.intersect(*a.clip);
  return r;
}

std::uint32_t DeviceContext::pixelOf(COLORREF color) const
{
  COLORREF rgb = color & 0xFFFFFF;
  // A high byte of 1 marks a palette index instead of a colour. An index past the end of the
  // selected palette gives black.
  if ((color >> 24) == 0x01) {
    PaletteObject* palette = paletteOf(a.palette);
    WORD index = static_cast<WORD>(color & 0xFFFF);
    rgb = 0;
    if (palette != nullptr && index < palette->entries.size()) {
      const PALETTEENTRY& e = palette->entries[index];
      rgb = RGB(e.peRed, e.peGreen, e.peBlue);
    }
  }
  std::uint32_t pixel = fromColorRef(rgb);
  if (monochrome) {
    // Weighted brightness with the threshold at half: pure red gives 76 and turns black, pure
    // green gives 150 and turns white.
    int luminance = (GetRValue(rgb) * 30 + GetGValue(rgb) * 59 + GetBValue(rgb) * 11) / 100;
    pixel = luminance >= 128 ? 0xFFFFFF : 0;
  }
  return pixel;
}

const FontFace& DeviceContext::face() const
{
  FontObject* f = fontOf(a.font);
  // An unusable font handle falls back to the system font, so that callers get a face to measure
  // and draw with.
  if (f == nullptr)
    f = fontOf(GetStockObject(SYSTEM_FONT));
  return *f->face;
}

DeviceContext* dcOf(HDC handle)
{
  auto& table = contexts();
  auto it = table.find(handle);
  return it == table.end() ? nullptr : it->second.get();
}

HDC addDeviceContext(std::unique_ptr<DeviceContext> dc)
{
  static std::uintptr_t next = 0x50000;
  // Handles count upwards and aren't taken from freed ones, so a handle kept after deletion finds
  // nothing instead of a newer context.
  next += 16;
  auto handle = reinterpret_cast<HDC>(next);
  dc->handle = handle;
  dc->a.pen = GetStockObject(BLACK_PEN);
  dc->a.brush = GetStockObject(WHITE_BRUSH);
  dc->a.font = GetStockObject(SYSTEM_FONT);
  dc->a.palette = GetStockObject(DEFAULT_PALETTE);
  // The bitmap has to be in its slot before the counting loop below, or the later decrement in
  // removeDeviceContext would have no matching increment. For other contexts the caller supplies
  // the target.
  if (dc->memory) {
    dc->a.bitmap = defaultBitmap();
    useBitmap(*dc, dc->a.bitmap);
  }
  for (HGDIOBJ o : {dc->a.pen, dc->a.brush, dc->a.font, dc->a.palette, dc->a.bitmap})
    adjustSelection(o, 1);
  contexts()[handle] = std::move(dc);
  return handle;
}

void removeDeviceContext(HDC handle)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr)
    return;
  for (HGDIOBJ o : {dc->a.pen, dc->a.brush, dc->a.font, dc->a.palette, dc->a.bitmap})
    adjustSelection(o, -1);
  // Called while the context is still in the table, so the hook can still look the handle up.
  if (const auto& deleted = windowFrameworkHooks().dcDeleted)
    deleted(handle);
  contexts().erase(handle);
}

std::size_t openDeviceContexts() { return contexts().size(); }

}  // namespace win::detail

using namespace win::detail;

HDC CreateCompatibleDC(HDC)
{
  auto dc = std::make_unique<DeviceContext>();
  dc->memory = true;
  return addDeviceContext(std::move(dc));
}

BOOL DeleteDC(HDC handle)
{
  DeviceContext* dc = dcOf(handle);
  // Other contexts are refused here; their end goes through removeDeviceContext directly.
  if (dc == nullptr || !dc->memory)
    return FALSE;
  removeDeviceContext(handle);
  return TRUE;
}

// Returns the depth after saving, so the first saved state is level 1 and 0 means failure. Saved
// states don't add to the selection counts; just the current attributes do.
int SaveDC(HDC handle)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr)
    return 0;
  dc->saved.push_back(dc->a);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int saved)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || dc->saved.empty())
    return FALSE;
  // Negative numbers count back from the latest state and positive ones name a level. With three
  // states saved, -1 gives index 2 and 1 gives index 0. Zero, or going back too far, wraps to a
  // huge unsigned number, which the next test rejects.
  std::size_t level = saved < 0 ? dc->saved.size() - static_cast<std::size_t>(-saved)
                                : static_cast<std::size_t>(saved) - 1;
  if (level >= dc->saved.size())
    return FALSE;
  // A copy, because the resize below destroys this entry together with the states saved after it.
  DeviceContext::Attributes restored = dc->saved[level];
  for (HGDIOBJ o : {dc->a.pen, dc->a.brush, dc->a.font, dc->a.palette, dc->a.bitmap})
    adjustSelection(o, -1);
  for (HGDIOBJ o : {restored.pen, restored.brush, restored.font, restored.palette, restored.bitmap})
    adjustSelection(o, 1);
  dc->a = restored;
  dc->saved.resize(level);
  // The restored attributes name a bitmap, but target, monochrome and visible still describe the
  // one selected before.
  if (dc->memory)
    useBitmap(*dc, dc->a.bitmap);
  return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object)
{
  DeviceContext* dc = dcOf(handle);
  GdiObject* o = gdiObject(object);
  if (dc == nullptr || o == nullptr)
    return nullptr;
  HGDIOBJ* slot = nullptr;
  switch (o->type) {
    case OBJ_PEN: slot = &dc->a.pen; break;
    case OBJ_BRUSH: slot = &dc->a.brush; break;
    case OBJ_FONT: slot = &dc->a.font; break;
    case OBJ_BITMAP:
      // A bitmap goes into one memory context at a time.
      if (!dc->memory || (o->selections > 0 && dc->a.bitmap != object))
        return nullptr;
      slot = &dc->a.bitmap;
      break;
    // Palettes aren't accepted here; they go through SelectPalette.
    default: return nullptr;
  }
  // The old handle is returned so that the caller can select it back. Selecting the object already
  // in the slot lowers and raises the same count, which leaves it unchanged.
  HGDIOBJ previous = *slot;
  adjustSelection(previous, -1);
  adjustSelection(object, 1);
  *slot = object;
  if (o->type == OBJ_BITMAP)
    useBitmap(*dc, object);
  return previous;
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || paletteOf(palette) == nullptr)
    return nullptr;
  HGDIOBJ previous = dc->a.palette;
  adjustSelection(previous, -1);
  adjustSelection(palette, 1);
  dc->a.palette = palette;
  return static_cast<HPALETTE>(previous);
}

// The display has no palette to realise into: nothing changes on screen.
UINT RealizePalette(HDC handle) { return dcOf(handle) != nullptr ? 0 : static_cast<UINT>(-1); }

namespace {

// Shared body of the setters: the member pointer names the attribute, and `failure` is what an
// unknown handle returns. Range checks belong to the callers, as in SetBkMode and SetROP2, which
// return 0 and change nothing for an invalid mode.
template <class T>
T exchange(HDC handle, T DeviceContext::Attributes::*field, T value, T failure)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr)
    return failure;
  T previous = dc->a.*field;
  dc->a.*field = value;
  return previous;
}

template <class T>
T read(HDC handle, T DeviceContext::Attributes::*field, T failure)
{
  DeviceContext* dc = dcOf(handle);
  return dc == nullptr ? failure : dc->a.*field;
}

// The old value is written out before the new one is stored; a null `previous` just skips that.
BOOL exchangePoint(HDC handle, POINT DeviceContext::Attributes::*field, POINT value, LPPOINT previous)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr)
    return FALSE;
  if (previous != nullptr)
    *previous = dc->a.*field;
  dc->a.*field = value;
  return TRUE;
}

}  // namespace

// The colour is kept as given and turned into a pixel by pixelOf when needed, so a palette index
// follows whichever palette is selected at that time.
COLORREF SetTextColor(HDC dc, COLORREF c) { return exchange(dc, &DeviceContext::Attributes::textColor, c, CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return read(dc, &DeviceContext::Attributes::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF c) { return exchange(dc, &DeviceContext::Attributes::bkColor, c, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return read(dc, &DeviceContext::Attributes::bkColor, CLR_INVALID); }
int SetBkMode(HDC dc, int mode)
{
  return mode == TRANSPARENT || mode == OPAQUE ? exchange(dc, &DeviceContext::Attributes::bkMode, mode, 0) : 0;
}
int GetBkMode(HDC dc) { return read(dc, &DeviceContext::Attributes::bkMode, 0); }
int SetROP2(HDC dc, int mode)
{
  return mode >= R2_BLACK && mode <= R2_WHITE ? exchange(dc, &DeviceContext::Attributes::rop2, mode, 0) : 0;
}
UINT SetTextAlign(HDC dc, UINT align)
{
  return exchange(dc, &DeviceContext::Attributes::textAlign, align, static_cast<UINT>(-1));
}
COLORREF SetDCBrushColor(HDC dc, COLORREF c)
{
  return exchange(dc, &DeviceContext::Attributes::dcBrushColor, c, CLR_INVALID);
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
  return exchangePoint(dc, &DeviceContext::Attributes::viewportOrg, {x, y}, previous);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
  DeviceContext* d = dcOf(dc);
  if (d == nullptr)
    return FALSE;
  POINT o = d->a.viewportOrg;
  // The sum is an absolute origin: (5, 5) moved by (3, -2) sets (8, 3), and `previous` still
  // receives (5, 5).
  return exchangePoint(dc, &DeviceContext::Attributes::viewportOrg, {o.x + dx, o.y + dy}, previous);
}
int GetDeviceCaps(HDC handle, int index)
{
  // May be null: the handle matters just for BITSPIXEL, and the other answers describe the screen
  // whatever is passed.
  DeviceContext* dc = dcOf(handle);
  const State& s = state();
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return s.screenWidth;
    case VERTRES: return s.screenHeight;
    // Millimetres at 96 dots per inch: 1920 pixels give 1920 * 254 / 960 = 508.
    case HORZSIZE: return s.screenWidth * 254 / 960;
    case VERTSIZE: return s.screenHeight * 254 / 960;
    case BITSPIXEL: return dc != nullptr && dc->monochrome ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    default: return 0;
  }
}

namespace {

int regionKind(const Region& r)
{
  if (r.empty())
    return NULLREGION;
  return r.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr)
    return ERROR;
  RECT r = dc->toDevice(RECT{left, top, right, bottom});
  // The first clip call starts from the visible region, because an absent clip has no rectangles
  // to cut. The clip is held in device coordinates, hence the conversion of the rectangle.
  if (!dc->a.clip)
    dc->a.clip = dc->visible;
  dc->a.clip->intersect(r);
  return regionKind(dc->clipRegion());
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr)
    return ERROR;
  if (!dc->a.clip)
    dc->a.clip = dc->visible;
  // Cutting a hole out of a single rectangle leaves several, which regionKind reports as
  // COMPLEXREGION.
  dc->a.clip->subtract(dc->toDevice(RECT{left, top, right, bottom}));
  return regionKind(dc->clipRegion());
}

int GetClipBox(HDC handle, LPRECT rect)
{
  DeviceContext* dc = dcOf(handle);
  if (dc == nullptr || rect == nullptr)
    return ERROR;
  // Regions are in device coordinates, so the bounds are shifted back by the context's origin
  // before the caller gets them.
  Region r = dc->clipRegion();
  *rect = offset(r.bounds(), -dc->dx(), -dc->dy());
  return regionKind(r);
}
