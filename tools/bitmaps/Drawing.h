// Small drawing tools for the resource pictures: an image of 0xRRGGBB pixels and the shapes they
// are drawn with. Everything clips to the image, so a shape may hang over its edge.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace pictures {

using Rgb = std::uint32_t;  // 0xRRGGBB

constexpr Rgb kKey = 0xFF00FF;  // transparent in toolbar strips, icons and cursors
constexpr Rgb kBlack = 0x000000;
constexpr Rgb kWhite = 0xFFFFFF;
// Pictures that a flat button shows with black as its transparent colour use this for their
// darkest ink: it looks black, yet stays visible.
constexpr Rgb kInk = 0x202020;
constexpr Rgb kGrey = 0x808080;
constexpr Rgb kLightGrey = 0xC0C0C0;
constexpr Rgb kFace = 0xD4D0C8;  // button face and menu background of the classic scheme
constexpr Rgb kHeader = 0x3A6EA5;  // the title row of a table

class Image {
public:
  Image(int width, int height, Rgb fill);

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  Rgb at(int x, int y) const;
  void set(int x, int y, Rgb color);

private:
  int m_width, m_height;
  std::vector<Rgb> m_pixels;
};

// Rectangles are given by their left, top, width and height.
void fillRect(Image& image, int x, int y, int w, int h, Rgb color);
void frameRect(Image& image, int x, int y, int w, int h, Rgb color);
void hline(Image& image, int x0, int x1, int y, Rgb color);
void vline(Image& image, int x, int y0, int y1, Rgb color);
void line(Image& image, int x0, int y0, int x1, int y1, Rgb color);
// Every other pixel, on the even squares of a chessboard, so crossing dotted lines share a dot.
void dottedHline(Image& image, int x0, int x1, int y, Rgb color);
void dottedVline(Image& image, int x, int y0, int y1, Rgb color);

// A grid of cols x rows cells of cellW x cellH inner pixels, lines one pixel wide, starting at
// the top-left line (x, y); the cells are filled with fill.
void grid(Image& image, int x, int y, int cols, int rows, int cellW, int cellH, Rgb lines, Rgb fill);
// Where the line of column boundary c (0 = left edge) and row boundary r of such a grid lies.
constexpr int gridLine(int origin, int cell, int index) { return origin + index * (cell + 1); }

enum class Direction { Left, Right, Up, Down };
// A filled arrow head of the given depth (rows of pixels) with its point at (tipX, tipY).
void arrowHead(Image& image, int tipX, int tipY, Direction points, int depth, Rgb color);
// An arrow from (fromX, fromY) along one axis to its point at (tipX, tipY).
void arrow(Image& image, int fromX, int fromY, int tipX, int tipY, int headDepth, Rgb color);

// Pixel art: one string a row, one character a pixel, coloured by the legend; characters that
// the legend does not name leave the pixel as it is.
using Legend = std::initializer_list<std::pair<char, Rgb>>;
void sprite(Image& image, int x, int y, std::initializer_list<std::string_view> rows, Legend legend);

// Copies a picture in, leaving out its key-coloured pixels.
void paste(Image& image, int x, int y, const Image& picture);
// A part of an image as an image of its own.
Image crop(const Image& image, int x, int y, int w, int h);

// Text in a 3 x 5 pixel font of capitals, digits and a few signs, each pixel drawn as a
// scale x scale square; lower case is drawn as capitals. Returns the width drawn.
int text(Image& image, int x, int y, std::string_view s, Rgb color, int scale = 1);
int textWidth(std::string_view s, int scale = 1);

}  // namespace pictures
