#pragma once
// Drawing objects and device contexts behind the GDI handles. Private to platform/win.

#include <memory>
#include <optional>
#include <vector>

#include "win/Image.h"
#include "win/impl/Fonts.h"
#include "win/impl/Region.h"
#include "win/wingdi.h"

namespace win::detail {

struct GdiObject {
  UINT type = 0;  // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_PAL
  bool stock = false;
  int selections = 0;  // device contexts it is selected into
  virtual ~GdiObject() = default;
};

struct PenObject : GdiObject {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  bool dcPen = false;  // DC_PEN: the colour of the device context
};

struct BrushObject : GdiObject {
  UINT style = BS_SOLID;
  COLORREF color = 0;
  std::shared_ptr<const Image> pattern;
  bool monochromePattern = false;  // drawn in the text and background colours
  bool dcBrush = false;  // DC_BRUSH: the colour of the device context
};

struct FontObject : GdiObject {
  LOGFONTW logFont;
  std::shared_ptr<const FontFace> face;
};

struct BitmapObject : GdiObject {
  std::shared_ptr<Image> pixels;
  int bitsPixel = 32;  // 1 for monochrome: pixels are then 0 or 0xFFFFFF
};

struct PaletteObject : GdiObject {
  std::vector<PALETTEENTRY> entries;
};

HGDIOBJ addGdiObject(std::unique_ptr<GdiObject> object);
GdiObject* gdiObject(HGDIOBJ handle);
template <class T>
T* gdiObjectAs(HGDIOBJ handle, UINT type)
{
  GdiObject* o = gdiObject(handle);
  return o != nullptr && o->type == type ? static_cast<T*>(o) : nullptr;
}
PenObject* penOf(HGDIOBJ h);
BrushObject* brushOf(HGDIOBJ h);
FontObject* fontOf(HGDIOBJ h);
BitmapObject* bitmapOf(HGDIOBJ h);
PaletteObject* paletteOf(HGDIOBJ h);
// A new bitmap object over the given pixels.
HBITMAP addBitmap(std::shared_ptr<Image> pixels, int bitsPixel);

struct DeviceContext {
  HDC handle = nullptr;
  bool memory = false;
  HWND window = nullptr;      // window device contexts
  std::shared_ptr<Image> target;
  bool monochrome = false;    // drawing into a 1-bit bitmap
  POINT origin;               // where logical (0, 0) lies on the target, before the origins below
  Region visible;             // what the window system lets this context draw, target coordinates

  struct Attributes {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    HGDIOBJ palette = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = 0;
    POINT current;
    POINT viewportOrg;
    POINT windowOrg;
    POINT brushOrg;
    COLORREF dcBrushColor = 0xFFFFFF;
    COLORREF dcPenColor = 0;
    std::optional<Region> clip;  // target coordinates
  } a;
  std::vector<Attributes> saved;

  // Logical to target coordinates.
  int dx() const { return origin.x + a.viewportOrg.x - a.windowOrg.x; }
  int dy() const { return origin.y + a.viewportOrg.y - a.windowOrg.y; }
  POINT toDevice(int x, int y) const { return {x + dx(), y + dy()}; }
  RECT toDevice(const RECT& r) const { return offset(r, dx(), dy()); }
  // Where drawing may go, target coordinates.
  Region clipRegion() const;
  // A colour value as a pixel: palette indexes through the selected palette, monochrome targets
  // as black or white.
  std::uint32_t pixelOf(COLORREF color) const;
  const FontFace& face() const;
};

DeviceContext* dcOf(HDC handle);
// A device context drawing into `target`; selects the default objects.
HDC addDeviceContext(std::unique_ptr<DeviceContext> dc);
// Deselects everything and forgets the context.
void removeDeviceContext(HDC handle);
std::size_t openDeviceContexts();

// A brush handle, or a system colour index + 1 given in its place.
HBRUSH resolveBrush(HBRUSH brush);

// ---- Pixels (target coordinates, clipped) ----
// Applies a binary raster operation of pen and destination.
std::uint32_t applyRop2(int rop2, std::uint32_t pen, std::uint32_t dest);
// Applies a ternary raster operation of pattern, source and destination.
std::uint32_t applyRop3(DWORD rop, std::uint32_t pattern, std::uint32_t source, std::uint32_t dest);
// The brush's pixel at a target position.
std::uint32_t brushPixel(const DeviceContext& dc, const BrushObject& brush, int x, int y);
void fillDeviceRect(DeviceContext& dc, const RECT& r, std::uint32_t pixel, int rop2 = R2_COPYPEN);
void fillDeviceRectWithBrush(DeviceContext& dc, const RECT& r, HGDIOBJ brush, int rop2 = R2_COPYPEN);
void plot(DeviceContext& dc, const Region& clip, int x, int y, std::uint32_t pixel, int rop2);
// Draws a 1-pixel line in logical coordinates without its last point, with the selected pen.
void penLine(DeviceContext& dc, POINT from, POINT to);

}  // namespace win::detail
