/*
 * Declares a handle-based drawing interface: callers describe a pen, brush, font or bitmap, turn
 * it into a handle, select that handle into a device context and draw through the context.
 * Colours, modes, origin and clip area are state of the context, so a drawing call takes its look
 * from what was set before it. The order to keep is create, SelectObject while holding on to the
 * object it returns, draw, select the old object back, then DeleteObject. Only the two palette
 * colour helpers have bodies here; the rest are constants, records and declarations.
 */
#pragma once
// Drawing: device contexts over 32-bit pixels, pens, brushes, fonts, bitmaps, palettes, text and
// the system's own edges and frame controls. The display has 32 bits a pixel and no palette.

#include <cstddef>

#include "win/windef.h"

// ---- Colours ----------------------------------------------------------------------------------
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// The same value as CLR_INVALID, so a result of 0xFFFFFFFF cannot by itself tell "no colour" from
// a failed call.
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
// The top byte keeps this apart from black, which is 0x00000000. Compare the whole value before
// taking the red, green and blue bytes out, since all three are zero here.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;
// A colour by its index in the selected palette, and an RGB colour matched in the palette.
constexpr COLORREF PALETTEINDEX(WORD index) { return 0x01000000 | index; }
// The top byte marks the kind of colour and RGB fills the lower three with red lowest:
// PALETTERGB(255, 0, 0) gives 0x020000FF. Mask the top byte off before comparing with a plain RGB
// value.
constexpr COLORREF PALETTERGB(int r, int g, int b) { return 0x02000000 | RGB(r, g, b); }

// ---- Modes ------------------------------------------------------------------------------------
inline constexpr int TRANSPARENT = 1;
// Background mode for SetBkMode: gaps in text cells, hatches and dashed lines are filled with the
// background colour, where TRANSPARENT leaves the pixels under them alone.
inline constexpr int OPAQUE = 2;

// Each R2_ value less one is a four-bit truth table, its bit number being pen * 2 + destination.
// R2_XORPEN is 7, so the table is 6 (0110): set where exactly one of the two is set. R2_COPYPEN
// gives 12 (1100), which follows the pen alone. The numbers are therefore not flags and must not
// be combined.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Raster operations of BitBlt and PatBlt.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// Bits 16 to 23 of a raster operation are a truth table indexed by pattern * 4 + source * 2 +
// destination. The source alone is 0xCC and the destination alone 0xAA, so SRCPAINT, source OR
// destination, is 0xEE. Pass the constants whole, low word included.
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
// Source AND NOT destination: 0xCC & 0x55 = 0x44.
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
// Inverted source OR destination: 0x33 | 0xAA = 0xBB. PATPAINT also ORs in the pattern, 0xF0, and
// so becomes 0xFB.
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
// PatBlt has no source, so only operations whose table ignores it suit that call: PATCOPY,
// PATINVERT, DSTINVERT, BLACKNESS and WHITENESS. This one is pattern XOR destination, 0xF0 ^ 0xAA
// = 0x5A, and drawing it twice with the same brush restores the pixels.
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Text alignment.
inline constexpr UINT TA_NOUPDATECP = 0;
// Text starts at the context's current position instead of the x and y passed, and moves that
// position on past the text.
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
// Contains the TA_RIGHT bit (6 = 4 + 2), so testing for TA_RIGHT with a plain AND also catches
// centred text. Mask with TA_CENTER and compare the result. TA_BASELINE, 24, contains TA_BOTTOM,
// 8, in the same way.
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

// ---- Objects ----------------------------------------------------------------------------------
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
// A pen that draws no line, used to fill a shape without an outline.
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr UINT BS_PATTERN = 3;

// Stock numbers are arguments to GetStockObject, not handles, and the sequence has a gap at 9.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;
// Stock brush whose colour belongs to the device context and is set with SetDCBrushColor, which
// spares creating a brush for each colour.
inline constexpr int DC_BRUSH = 18;
inline constexpr int DC_PEN = 19;

inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_DC = 3;
inline constexpr UINT OBJ_PAL = 5;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;
// Memory contexts have a type of their own, so code that accepts any device context must test
// GetObjectType for both OBJ_DC and OBJ_MEMDC.
inline constexpr UINT OBJ_MEMDC = 10;

// Left at its defaults this describes a solid black brush. The meaning of lbHatch depends on
// lbStyle: a hatch kind for BS_HATCHED, a bitmap handle for BS_PATTERN, which is why it is as wide
// as a pointer, and nothing for BS_SOLID.
struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  std::uintptr_t lbHatch = 0;
};

struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  // Only x carries the pen width; y is not used.
  POINT lopnWidth;
  COLORREF lopnColor = 0;
};

// Counts the terminating null, so a face name has at most 31 characters.
inline constexpr int LF_FACESIZE = 32;
inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_THIN = 100;
inline constexpr LONG FW_LIGHT = 300;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_MEDIUM = 500;
inline constexpr LONG FW_SEMIBOLD = 600;
inline constexpr LONG FW_BOLD = 700;
inline constexpr LONG FW_HEAVY = 900;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
// Families sit in the high four bits and pitch in the low two, so both share one byte:
// VARIABLE_PITCH | FF_SWISS is 0x22. Mask before comparing either part.
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;

// lfHeight below zero is the character height in pixels; above zero the cell height.
struct LOGFONTW {
  LONG lfHeight = 0;
  // Zero lets the font's own proportions decide the width.
  LONG lfWidth = 0;
  // Angles are in tenths of a degree: 900 is a quarter turn.
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = DEFAULT_CHARSET;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = DEFAULT_QUALITY;
  BYTE lfPitchAndFamily = DEFAULT_PITCH;
  WCHAR lfFaceName[LF_FACESIZE] = {};
};
using LOGFONT = LOGFONTW;
using LPLOGFONTW = LOGFONTW*;

// Measurements of the font selected in a device context, filled by GetTextMetricsW. tmHeight is
// tmAscent plus tmDescent. Internal leading lies inside that height, while external leading is
// extra space between lines, so line spacing is tmHeight + tmExternalLeading.
struct TEXTMETRICW {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 96;
  LONG tmDigitizedAspectY = 96;
  WCHAR tmFirstChar = 0x20;
  WCHAR tmLastChar = 0xFFFC;
  WCHAR tmDefaultChar = 0x1F;
  WCHAR tmBreakChar = 0x20;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};
using TEXTMETRIC = TEXTMETRICW;

// Red comes first here but blue comes first in RGBQUAD, so entries must be converted field by
// field, not copied as bytes.
struct PALETTEENTRY {
  BYTE peRed = 0;
  BYTE peGreen = 0;
  BYTE peBlue = 0;
  BYTE peFlags = 0;
};
// Allocated with room for palNumEntries entries (the usual variable-length record).
struct LOGPALETTE {
  // The default applies only when a LOGPALETTE is constructed. A record laid over raw allocated
  // memory must have its version and count set by hand.
  WORD palVersion = 0x300;
  WORD palNumEntries = 0;
  // One entry is already part of the record: 256 colours need sizeof(LOGPALETTE) + 255 *
  // sizeof(PALETTEENTRY) = 8 + 1020 = 1028 bytes.
  PALETTEENTRY palPalEntry[1];
};

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  // Bytes from one row to the next, padding included. Step through rows with this, not with width
  // times pixel size.
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 0;
  LPVOID bmBits = nullptr;
};

#pragma pack(push, 2)
// Two-byte packing keeps this at the 14 bytes it has in a .bmp file. With normal alignment bfSize
// would move from offset 2 to 4 and every later field would be read from the wrong place.
struct BITMAPFILEHEADER {
  WORD bfType = 0x4D42;
  DWORD bfSize = 0;
  WORD bfReserved1 = 0;
  WORD bfReserved2 = 0;
  DWORD bfOffBits = 0;
};
#pragma pack(pop)

inline constexpr DWORD BI_RGB = 0;
// Colour masks stored with the header say which bits of a pixel hold red, green and blue.
inline constexpr DWORD BI_BITFIELDS = 3;
struct BITMAPINFOHEADER {
  // Readers use the size to tell which form of header follows, so it must be right before the
  // record is passed on.
  DWORD biSize = sizeof(BITMAPINFOHEADER);
  LONG biWidth = 0;
  LONG biHeight = 0;  // below zero: rows from the top
  WORD biPlanes = 1;
  WORD biBitCount = 0;
  DWORD biCompression = BI_RGB;
  // May be zero for BI_RGB, where the size follows from the rows, each padded to four bytes. A row
  // of 5 pixels at 24 bits is (5 * 24 + 31) / 32 * 4 = 16 bytes, not 15.
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  // Zero means the full table for the depth, for example 256 colours at 8 bits.
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};
// Read as a little-endian 32-bit number this is 0x00RRGGBB, while a COLORREF is 0x00BBGGRR. Red
// and blue must be swapped between the two.
struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // First entry of a colour table that runs on past the record, so sizeof(BITMAPINFO) covers just
  // one colour.
  RGBQUAD bmiColors[1];
};
inline constexpr UINT DIB_RGB_COLORS = 0;

// Describes an icon when fIcon is TRUE, or a cursor when it is FALSE; the hotspot matters only for
// a cursor. By the platform's contract the bitmaps that GetIconInfo hands out belong to the
// caller, who deletes them.
struct ICONINFO {
  BOOL fIcon = TRUE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;
};

// ---- Device capabilities ----------------------------------------------------------------------
inline constexpr int TECHNOLOGY = 2;
// HORZSIZE and VERTSIZE are millimetres; HORZRES and VERTRES are pixels.
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
// Pixels per logical inch, used to turn point sizes into lfHeight: at 96, a 9-point font is -(9 *
// 96 / 72) = -12.
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int NUMRESERVED = 106;
inline constexpr int COLORRES = 108;
inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_BITMAP64 = 0x0008;
inline constexpr int RC_DI_BITMAP = 0x0080;
// Test the RASTERCAPS result for this bit before using SIZEPALETTE, NUMRESERVED or COLORRES, which
// have meaning only for a palette device.
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_STRETCHBLT = 0x0800;
inline constexpr int RC_STRETCHDIB = 0x2000;

// ---- Edges, frame controls and text layout ----------------------------------------------------
inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
inline constexpr UINT BDR_OUTER = BDR_RAISEDOUTER | BDR_SUNKENOUTER;
inline constexpr UINT BDR_INNER = BDR_RAISEDINNER | BDR_SUNKENINNER;
// An edge is two nested lines, so each EDGE_ value pairs one outer flag with one inner flag.
// Unlike pairs give the groove of EDGE_ETCHED (2 | 4 = 6) and the ridge of EDGE_BUMP (1 | 8 = 9).
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

inline constexpr UINT BF_LEFT = 0x0001;
inline constexpr UINT BF_TOP = 0x0002;
inline constexpr UINT BF_RIGHT = 0x0004;
inline constexpr UINT BF_BOTTOM = 0x0008;
inline constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
inline constexpr UINT BF_TOPRIGHT = BF_TOP | BF_RIGHT;
inline constexpr UINT BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
inline constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
inline constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr UINT BF_MIDDLE = 0x0800;
inline constexpr UINT BF_SOFT = 0x1000;
// Shrinks the caller's rectangle to the area inside the edge, which is why DrawEdge takes a
// rectangle it can write to.
inline constexpr UINT BF_ADJUST = 0x2000;
inline constexpr UINT BF_FLAT = 0x4000;
inline constexpr UINT BF_MONO = 0x8000;

inline constexpr UINT DFC_CAPTION = 1;
inline constexpr UINT DFC_MENU = 2;
inline constexpr UINT DFC_SCROLL = 3;
inline constexpr UINT DFC_BUTTON = 4;
// The low DFCS_ values depend on the DFC_ type passed with them: 0x0001 is minimise for a caption,
// a check mark for a menu and down for a scroll bar. They are choices, not flags. Those from
// DFCS_INACTIVE up are flags and may be added to any choice.
inline constexpr UINT DFCS_CAPTIONCLOSE = 0x0000;
inline constexpr UINT DFCS_CAPTIONMIN = 0x0001;
inline constexpr UINT DFCS_CAPTIONMAX = 0x0002;
inline constexpr UINT DFCS_CAPTIONRESTORE = 0x0003;
inline constexpr UINT DFCS_CAPTIONHELP = 0x0004;
inline constexpr UINT DFCS_MENUARROW = 0x0000;
inline constexpr UINT DFCS_MENUCHECK = 0x0001;
inline constexpr UINT DFCS_MENUBULLET = 0x0002;
inline constexpr UINT DFCS_SCROLLUP = 0x0000;
inline constexpr UINT DFCS_SCROLLDOWN = 0x0001;
inline constexpr UINT DFCS_SCROLLLEFT = 0x0002;
inline constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
inline constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;
inline constexpr UINT DFCS_BUTTONCHECK = 0x0000;
inline constexpr UINT DFCS_BUTTONRADIO = 0x0004;
inline constexpr UINT DFCS_BUTTON3STATE = 0x0008;
inline constexpr UINT DFCS_BUTTONPUSH = 0x0010;
inline constexpr UINT DFCS_INACTIVE = 0x0100;
inline constexpr UINT DFCS_PUSHED = 0x0200;
inline constexpr UINT DFCS_CHECKED = 0x0400;
inline constexpr UINT DFCS_TRANSPARENT = 0x0800;
inline constexpr UINT DFCS_HOT = 0x1000;
inline constexpr UINT DFCS_ADJUSTRECT = 0x2000;
inline constexpr UINT DFCS_FLAT = 0x4000;
inline constexpr UINT DFCS_MONO = 0x8000;

inline constexpr UINT DT_TOP = 0x00000000;
// Zero, like DT_TOP, so it cannot be tested with an AND: text is left-aligned when neither
// DT_CENTER nor DT_RIGHT is set.
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
// Vertical centring, like DT_BOTTOM, takes effect only together with DT_SINGLELINE.
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
// Takes the tab width from bits 8 to 15 of the format, the same bits as the flags from DT_NOCLIP
// to DT_END_ELLIPSIS. A width of 4 sets 0x0400, which is also DT_CALCRECT, so those flags cannot
// be combined with it.
inline constexpr UINT DT_TABSTOP = 0x00000080;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
inline constexpr UINT DT_CALCRECT = 0x00000400;
// Without this an ampersand is taken as the mark that underlines the next character; set it for
// text that comes from data, such as file names.
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_INTERNAL = 0x00001000;
inline constexpr UINT DT_EDITCONTROL = 0x00002000;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;
inline constexpr UINT DT_PREFIXONLY = 0x00200000;

// Fills the rectangle with the background colour even when the background mode is TRANSPARENT.
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;

// ---- Objects ----------------------------------------------------------------------------------
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
// Handles from the Create functions belong to the caller and last until DeleteObject.
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP pattern);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HFONT CreateFontIndirectW(const LOGFONTW* font);
// Monochrome (1 bit) or colour bitmaps; `bits` may be null (then black).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HPALETTE CreatePalette(const LOGPALETTE* palette);
HGDIOBJ GetStockObject(int which);
// Fails for an object still selected into a device context.
BOOL DeleteObject(HGDIOBJ object);
// The record written to `out` depends on the object, such as BITMAP for a bitmap or LOGFONTW for a
// font, and `size` must fit it. Zero means failure.
int GetObjectW(HGDIOBJ object, int size, LPVOID out);
DWORD GetObjectType(HGDIOBJ object);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
// Palettes are selected here and not with SelectObject, and RealizePalette follows to put the
// selection into effect.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);

// A bitmap decoded from BMP data: a whole .bmp file or a packed DIB (header, colours, pixels).
HBITMAP CreateBitmapFromBmpData(const void* data, std::size_t size);
// Bitmaps from files (LR_LOADFROMFILE) or from a module's resources.
HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);

HICON CreateIconIndirect(ICONINFO* info);
BOOL DestroyIcon(HICON icon);
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker, UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// ---- Device contexts --------------------------------------------------------------------------
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);
// Takes the number SaveDC returned, or a negative one counted back from the latest state: -1
// undoes the last save. States saved after the restored one are dropped.
BOOL RestoreDC(HDC dc, int saved);
// Returns the object that was selected before. Keep it and select it back, or the new object stays
// in use and DeleteObject refuses it.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
UINT SetTextAlign(HDC dc, UINT align);
COLORREF SetDCBrushColor(HDC dc, COLORREF color);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
int GetDeviceCaps(HDC dc, int index);

inline constexpr int ERROR = 0;
// An empty clip area is a valid result, so check for failure against ERROR and not against this.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
// Can only make the clip area smaller. Bracket it with SaveDC and RestoreDC to get the earlier
// area back.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, LPRECT rect);

// ---- Drawing ----------------------------------------------------------------------------------
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// Draws from the current position up to but not including (x, y), then makes (x, y) the current
// position.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Inverting the same rectangle a second time brings the original pixels back.
BOOL InvertRect(HDC dc, const RECT* rect);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);
// Drawn by XOR, so a second call with the same rectangle erases it. Calls must be paired, or the
// focus mark is left behind or vanishes.
BOOL DrawFocusRect(HDC dc, const RECT* rect);

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                DWORD rop);
// Copies every source pixel except those of the key colour.
BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                    UINT keyColor);

// ---- Text -------------------------------------------------------------------------------------
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length);
// `dx`, when given, holds the advance of each character and so needs `length` entries.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT* dx);
// Returns the height of the text; with DT_CALCRECT sizes the rectangle instead of drawing.
int DrawTextW(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format);
// `length` is a count of characters, so the text need not end with a null.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, LPSIZE size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
