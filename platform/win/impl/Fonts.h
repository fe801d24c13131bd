#pragma once
// Fonts through FreeType: the faces named by LOGFONT mapped onto metric-compatible fonts.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "win/wingdi.h"

namespace win::detail {

struct Glyph {
  int left = 0;     // from the pen position to the bitmap's left edge
  int top = 0;      // from the baseline up to the bitmap's top edge
  int width = 0;
  int height = 0;
  int advance = 0;  // whole pixels, as the display's text measurement uses
  std::vector<std::uint8_t> coverage;  // width * height, 0..255
};

class FontFace {
 public:
  FontFace(const std::string& file, int emPixels, bool monochrome);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int ascent() const { return m_ascent; }
  int descent() const { return m_descent; }
  int height() const { return m_ascent + m_descent; }
  int emPixels() const { return m_em; }
  int externalLeading() const { return m_externalLeading; }
  int averageWidth() const { return m_averageWidth; }
  int maxWidth() const { return m_maxWidth; }
  // Distances below the baseline (underline) and above it (strike-out), and line thickness.
  int underlineOffset() const { return m_underlineOffset; }
  int strikeOffset() const { return m_strikeOffset; }
  int lineThickness() const { return m_lineThickness; }

  const Glyph& glyph(char32_t c) const;
  int advance(char32_t c) const { return glyph(c).advance; }

 private:
  // Rendered once per face (a font file at one size) and kept while the face lives.
  const Glyph& rendered(char32_t c) const;

  void* m_face = nullptr;  // FT_Face
  bool m_monochrome = false;
  int m_em = 0;
  int m_ascent = 0;
  int m_descent = 0;
  int m_externalLeading = 0;
  int m_averageWidth = 0;
  int m_maxWidth = 0;
  int m_underlineOffset = 0;
  int m_strikeOffset = 0;
  int m_lineThickness = 1;
  mutable std::unordered_map<char32_t, Glyph> m_glyphs;
  // The glyphs of the first code points, found without hashing: nearly all text uses them.
  mutable std::array<const Glyph*, 256> m_common{};
};

// The face a LOGFONT asks for, shared by every font made alike.
std::shared_ptr<const FontFace> faceFor(const LOGFONTW& font);
// The font file that stands in for a face name (for tests and messages).
std::string fontFileFor(const LOGFONTW& font);

}  // namespace win::detail
