#pragma once
// A picture of 32-bit pixels: what windows draw into and what PNG files hold.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win/windef.h"

// Pixels are 0x00RRGGBB, row by row from the top; COLORREF values (0x00BBGGRR) convert through
// fromColorRef and toColorRef.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0);

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // The pixel as a colour value; CLR_INVALID (0xFFFFFFFF) outside the picture.
  COLORREF color(int x, int y) const;
  // A copy of the part inside `rect` (clipped to the picture).
  Image crop(const RECT& rect) const;
  bool operator==(const Image& other) const = default;
};

constexpr std::uint32_t fromColorRef(COLORREF c)
{
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF toColorRef(std::uint32_t pixel) { return fromColorRef(pixel); }

// Writes an 8-bit RGB PNG; false with *error set when the file cannot be written.
bool writePng(const Image& image, const std::string& path, std::string* error = nullptr);
// Reads any PNG (grey, palette, with or without alpha) as RGB; alpha is dropped.
std::optional<Image> readPng(const std::string& path, std::string* error = nullptr);
