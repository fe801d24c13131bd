#pragma once
// A colour as the drawing holds it: by layer, by block, an index into the 256-colour table,
// or a true colour.

#include <cstdint>

#include "db/acadstrc.h"
#include "rx/adesk.h"

namespace AcCmEntityColor {
enum ColorMethod : std::uint8_t {
  kByLayer = 0xC0,
  kByBlock = 0xC1,
  kByColor = 0xC2,  // true colour (red, green, blue)
  kByACI = 0xC3,    // index 1..255
  kNone = 0xC8,
};
}  // namespace AcCmEntityColor

class AcCmColor {
 public:
  static constexpr std::uint16_t kByBlockIndex = 0;
  static constexpr std::uint16_t kByLayerIndex = 256;

  AcCmColor() = default;  // by layer, as a new entity's colour

  // 0 by block, 1..255 indexed, 256 by layer; anything else is refused.
  Acad::ErrorStatus setColorIndex(std::uint16_t index);
  // The index: 0 by block, 256 by layer, the nearest index for a true colour.
  std::uint16_t colorIndex() const;
  Acad::ErrorStatus setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  std::uint8_t red() const { return static_cast<std::uint8_t>(m_rgb >> 16); }
  std::uint8_t green() const { return static_cast<std::uint8_t>(m_rgb >> 8); }
  std::uint8_t blue() const { return static_cast<std::uint8_t>(m_rgb); }

  bool isByLayer() const { return m_method == AcCmEntityColor::kByLayer; }
  bool isByBlock() const { return m_method == AcCmEntityColor::kByBlock; }
  bool isByColor() const { return m_method == AcCmEntityColor::kByColor; }
  void setByBlock();

  bool operator==(const AcCmColor& other) const = default;

 private:
  AcCmEntityColor::ColorMethod m_method = AcCmEntityColor::kByLayer;
  std::uint16_t m_index = kByLayerIndex;
  std::uint32_t m_rgb = 0;  // 0xRRGGBB for true colours
};

// The red, green and blue of a colour index, as the standard 256-entry table gives them,
// packed as a desktop colour value (0x00BBGGRR).
unsigned long acedGetRGB(int colorIndex);
// The index whose colour is nearest to the given one (1..255).
std::uint16_t acdbNearestColorIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
