// Faces for LOGFONT requests: Debian's Liberation fonts stand in for the desktop's Arial,
// MS Sans Serif, Times New Roman and Courier New with the same metrics.

#include "win/impl/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <map>
#include <tuple>

namespace win::detail {

namespace {

// Opened by the lambda on the first call and shared by every face from then on; it stays open for
// the life of the process.
FT_Library library()
{
  static FT_Library lib = [] {
    FT_Library created = nullptr;
    FT_Init_FreeType(&created);
    return created;
  }();
  return lib;
}

// Stops at the terminator or after LF_FACESIZE characters, so a name that fills the whole array is
// not read past its end.
std::wstring lowerName(const WCHAR* name)
{
  std::wstring out;
  for (int i = 0; i < LF_FACESIZE && name[i] != 0; ++i)
    out += static_cast<wchar_t>(std::towlower(name[i]));
  return out;
}

enum class Family { Sans, Serif, Mono, Narrow };

Family familyFor(const LOGFONTW& font)
{
  std::wstring name = lowerName(font.lfFaceName);
  static const std::map<std::wstring, Family> known = {
      {L"times new roman", Family::Serif}, {L"times", Family::Serif}, {L"serif", Family::Serif},
      {L"georgia", Family::Serif},         {L"courier new", Family::Mono}, {L"courier", Family::Mono},
      {L"consolas", Family::Mono},         {L"lucida console", Family::Mono}, {L"fixedsys", Family::Mono},
      {L"terminal", Family::Mono},         {L"monospace", Family::Mono}, {L"arial narrow", Family::Narrow},
  };
  // The whole name must match: "Courier New" finds Mono, while "Courier New Bold" is not in the
  // table and falls to Sans below.
  auto it = known.find(name);
  if (it != known.end())
    return it->second;
  if (!name.empty())
    return Family::Sans;  // Arial, MS Sans Serif, Microsoft Sans Serif, Tahoma, MS Shell Dlg...
  // Reached only when the request has no name. The low two bits hold the pitch and the high four
  // the family; fixed pitch is tested first, so FIXED_PITCH with FF_ROMAN still gives Mono.
  if ((font.lfPitchAndFamily & 0x3) == FIXED_PITCH || (font.lfPitchAndFamily & 0xF0) == FF_MODERN)
    return Family::Mono;
  if ((font.lfPitchAndFamily & 0xF0) == FF_ROMAN)
    return Family::Serif;
  return Family::Sans;
}

std::string fontDirectory()
{
  // The regular sans file marks a usable directory and the first hit wins. With neither present
  // the first path is returned anyway, and FontFace then falls back to estimated metrics.
  for (const char* dir : {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2"})
    if (std::filesystem::exists(std::string(dir) + "/LiberationSans-Regular.ttf"))
      return dir;
  return "/usr/share/fonts/truetype/liberation";
}

int round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

std::string fontFileFor(const LOGFONTW& font)
{
  // The disk is searched once per process, on the first request.
  static const std::string dir = fontDirectory();
  const char* base = "LiberationSans";
  switch (familyFor(font)) {
    case Family::Serif: base = "LiberationSerif"; break;
    case Family::Mono: base = "LiberationMono"; break;
    case Family::Narrow: base = "LiberationSansNarrow"; break;
    case Family::Sans: break;
  }
  // Weights collapse to two: 500 gives Regular and 600 or more gives Bold. Courier New at 700 in
  // italic becomes LiberationMono-BoldItalic.ttf.
  bool bold = font.lfWeight >= FW_SEMIBOLD;
  bool italic = font.lfItalic != 0;
  const char* style = bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
  return dir + "/" + base + "-" + style + ".ttf";
}

FontFace::FontFace(const std::string& file, int emPixels, bool monochrome) : m_monochrome(monochrome), m_em(emPixels)
{
  FT_Face face = nullptr;
  if (FT_New_Face(library(), file.c_str(), 0, &face) != 0) {
    // One flag serves all files, so only the first font that fails is reported.
    static bool warned = false;
    if (!warned)
      std::fprintf(stderr, "warning: cannot read the font %s; text is measured but not drawn\n", file.c_str());
    warned = true;
    // Without a file the metrics are fixed shares of the em, so that layout still works: 16 pixels
    // give an ascent of 14, a descent of 3 and an average width of 7.
    m_ascent = round(emPixels * 0.905);
    m_descent = round(emPixels * 0.212);
    m_averageWidth = round(emPixels * 0.44);
    m_maxWidth = emPixels;
    m_underlineOffset = std::max(1, m_descent / 2);
    m_strikeOffset = m_ascent / 3;
    return;
  }
  m_face = face;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(emPixels));
  // Turns font units into pixels. With 2048 units per em and 16 pixels, an ascent of 1854 units is
  // 14.48, which is rounded up to 15.
  double scale = static_cast<double>(emPixels) / face->units_per_EM;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  double winAscent = os2 != nullptr ? os2->usWinAscent : face->ascender;
  // FreeType's descender is negative below the baseline while usWinDescent is positive, hence the
  // sign change.
  double winDescent = os2 != nullptr ? os2->usWinDescent : -face->descender;
  // The display's cell reaches the font's whole ascent and descent, rounded outwards.
  m_ascent = static_cast<int>(std::ceil(winAscent * scale - 1e-6));
  // The tiny subtraction keeps floating-point noise from adding a row: 4.0000000001 stays 4
  // instead of becoming 5.
  m_descent = static_cast<int>(std::ceil(winDescent * scale - 1e-6));
  m_externalLeading = hhea != nullptr ? std::max(0, round(hhea->Line_Gap * scale)) : 0;
  m_averageWidth = os2 != nullptr ? round(os2->xAvgCharWidth * scale) : round(emPixels * 0.44);
  m_maxWidth = round(face->max_advance_width * scale);
  m_lineThickness = std::max(1, round(face->underline_thickness * scale));
  // The font gives a negative position for below the baseline; negated, it counts pixels
  // downwards, and at least 1 keeps the line off the baseline.
  m_underlineOffset = std::max(1, round(-face->underline_position * scale));
  m_strikeOffset = os2 != nullptr ? round(os2->yStrikeoutPosition * scale) : m_ascent / 3;
}

FontFace::~FontFace()
{
  if (m_face != nullptr)
    FT_Done_Face(static_cast<FT_Face>(m_face));
}

// Low code points go through a direct table of pointers, filled on first use; the rest are looked
// up in m_glyphs each time. The table points at elements of m_glyphs, so that container must keep
// them at fixed addresses and nothing may erase them while the face lives.
const Glyph& FontFace::glyph(char32_t c) const
{
  if (c < m_common.size()) {
    if (m_common[c] == nullptr)
      m_common[c] = &rendered(c);
    return *m_common[c];
  }
  return rendered(c);
}

const Glyph& FontFace::rendered(char32_t c) const
{
  auto found = m_glyphs.find(c);
  if (found != m_glyphs.end())
    return found->second;
  Glyph g;
  auto face = static_cast<FT_Face>(m_face);
  FT_Int32 flags = FT_LOAD_RENDER | (m_monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  // A missing face or a failed load yields a glyph with only an advance set. It is cached like any
  // other, so the load is not tried again.
  if (face == nullptr || FT_Load_Char(face, c, flags) != 0) {
    g.advance = m_averageWidth;
    return m_glyphs.emplace(c, std::move(g)).first->second;
  }
  // The slot belongs to the face and the next load overwrites it, so the pixels are copied out
  // below.
  FT_GlyphSlot slot = face->glyph;
  // The advance is in 64ths of a pixel; adding 32 rounds to the nearest, so 440 (6.875 pixels)
  // gives 7.
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  const FT_Bitmap& bm = slot->bitmap;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
  for (int y = 0; y < g.height; ++y) {
    // Rows are pitch bytes apart, which can be more than the width because of padding.
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < g.width; ++x) {
      // Monochrome rows pack eight pixels to a byte, leftmost in the high bit: x = 10 reads bit 5
      // of byte 1. Either mode ends up as coverage from 0 to 255.
      std::uint8_t value = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
      g.coverage[static_cast<std::size_t>(y) * g.width + x] = value;
    }
  }
  return m_glyphs.emplace(c, std::move(g)).first->second;
}

std::shared_ptr<const FontFace> faceFor(const LOGFONTW& font)
{
  std::string file = fontFileFor(font);
  int em = 0;
  // A negative height is the em itself, so -13 asks for 13 pixels.
  if (font.lfHeight < 0) {
    em = -font.lfHeight;
  } else {
    // A cell height: the em is the part of it that is not internal leading.
    int cell = font.lfHeight == 0 ? 16 : font.lfHeight;
    static std::map<std::string, double> emPerCell;
    auto ratio = emPerCell.find(file);
    if (ratio == emPerCell.end()) {
      // Measured at 1000 pixels so that rounding hardly affects the ratio, and once per file. If
      // the probe is 1117 high, a cell of 16 gives 14.3, cut to an em of 14.
      FontFace probe(file, 1000, false);
      ratio = emPerCell.emplace(file, 1000.0 / probe.height()).first;
    }
    em = std::max(1, static_cast<int>(cell * ratio->second));
  }
  em = std::clamp(em, 1, 2000);
  bool monochrome = font.lfQuality == NONANTIALIASED_QUALITY;
  static std::map<std::tuple<std::string, int, bool>, std::shared_ptr<const FontFace>> faces;
  // Built from the resolved file and the clamped em, so requests for Arial and Tahoma of one size
  // and style share a face. Faces stay cached until the process ends.
  auto key = std::make_tuple(file, em, monochrome);
  auto it = faces.find(key);
  if (it == faces.end())
    it = faces.emplace(key, std::make_shared<FontFace>(file, em, monochrome)).first;
  return it->second;
}

}  // namespace win::detail
