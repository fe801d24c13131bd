/*
 * Draws shapes, pixel art and small text into an image by way of Image::set, whose bounds test
 * does the clipping for all of them. Rectangles, grids and arrows are built from the simpler fills
 * and lines, while sprites and text look up patterns character by character. The key colour is
 * also what a read outside an image returns: paste skips it, and crop copies it as padding.
 */
#include "Drawing.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace pictures {

// The product is formed as an int before the cast, so the sizes must not be negative and their
// product must fit an int.
Image::Image(int width, int height, Rgb fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height), fill)
{
}

Rgb Image::at(int x, int y) const
{
  // Pixels are stored row after row: in an image 10 wide, (3, 2) is element 2 * 10 + 3 = 23.
  return contains(x, y) ? m_pixels[static_cast<std::size_t>(y * m_width + x)] : kKey;
}

void Image::set(int x, int y, Rgb color)
{
  if (contains(x, y))
    m_pixels[static_cast<std::size_t>(y * m_width + x)] = color;
}

void fillRect(Image& image, int x, int y, int w, int h, Rgb color)
{
  // A width or height of zero or less draws nothing, because the loops do not start.
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      image.set(i, j, color);
}

void frameRect(Image& image, int x, int y, int w, int h, Rgb color)
{
  // The far lines sit one pixel inside x + w and y + h: x = 2 with w = 5 covers columns 2 to 6.
  hline(image, x, x + w - 1, y, color);
  hline(image, x, x + w - 1, y + h - 1, color);
  vline(image, x, y, y + h - 1, color);
  vline(image, x + w - 1, y, y + h - 1, color);
}

void hline(Image& image, int x0, int x1, int y, Rgb color)
{
  // The ends may come in either order and both are drawn, so equal ends give one pixel.
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
    image.set(x, y, color);
}

void vline(Image& image, int x, int y0, int y1, Rgb color)
{
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
    image.set(x, y, color);
}

void line(Image& image, int x0, int y0, int x1, int y1, Rgb color)
{
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    // The pixel is set before the end test, so a line whose two ends coincide still draws one dot.
    image.set(x0, y0, color);
    if (x0 == x1 && y0 == y1)
      return;
    if (2 * error >= dy) {
      error += dy;
      x0 += sx;
    }
    if (2 * error <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void dottedHline(Image& image, int x0, int x1, int y, Rgb color)
{
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
    if ((x + y) % 2 == 0)
      image.set(x, y, color);
}

void dottedVline(Image& image, int x, int y0, int y1, Rgb color)
{
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
    if ((x + y) % 2 == 0)
      image.set(x, y, color);
}

void grid(Image& image, int x, int y, int cols, int rows, int cellW, int cellH, Rgb lines, Rgb fill)
{
  // These are the positions of the last lines themselves: x = 0 with 3 columns of 4 inner pixels
  // puts lines at 0, 5, 10 and 15, so right is 15.
  int right = gridLine(x, cellW, cols), bottom = gridLine(y, cellH, rows);
  // The fill covers the line positions too, hence the + 1, and has to come first or it would wipe
  // out the lines.
  fillRect(image, x, y, right - x + 1, bottom - y + 1, fill);
  // One more line than there are columns is needed to close the right edge.
  for (int c = 0; c <= cols; ++c)
    vline(image, gridLine(x, cellW, c), y, bottom, lines);
  for (int r = 0; r <= rows; ++r)
    hline(image, x, right, gridLine(y, cellH, r), lines);
}

void arrowHead(Image& image, int tipX, int tipY, Direction points, int depth, Rgb color)
{
  // Step d lies d pixels behind the tip and spans 2 * d + 1 pixels: depth 3 gives spans of 1, 3
  // and 5, and depth 0 draws no head.
  for (int d = 0; d < depth; ++d) {
    switch (points) {
      case Direction::Left: vline(image, tipX + d, tipY - d, tipY + d, color); break;
      case Direction::Right: vline(image, tipX - d, tipY - d, tipY + d, color); break;
      case Direction::Up: hline(image, tipX - d, tipX + d, tipY + d, color); break;
      case Direction::Down: hline(image, tipX - d, tipX + d, tipY - d, color); break;
    }
  }
}

void arrow(Image& image, int fromX, int fromY, int tipX, int tipY, int headDepth, Rgb color)
{
  line(image, fromX, fromY, tipX, tipY, color);
  // The horizontal difference is tested first, so it decides the head whenever the x values
  // differ; identical points fall through to Down.
  Direction points = tipX < fromX   ? Direction::Left
                     : tipX > fromX ? Direction::Right
                     : tipY < fromY ? Direction::Up
                                    : Direction::Down;
  arrowHead(image, tipX, tipY, points, headDepth, color);
}

void sprite(Image& image, int x, int y, std::initializer_list<std::string_view> rows, Legend legend)
{
  int j = 0;
  for (std::string_view row : rows) {
    // Rows may differ in length, as each is walked by its own size. The legend search does not
    // stop at a match, so if a symbol is listed twice the later colour stays.
    for (int i = 0; i < static_cast<int>(row.size()); ++i)
      for (const auto& [symbol, color] : legend)
        if (row[static_cast<std::size_t>(i)] == symbol)
          image.set(x + i, y + j, color);
    ++j;
  }
}

void paste(Image& image, int x, int y, const Image& picture)
{
  for (int j = 0; j < picture.height(); ++j)
    for (int i = 0; i < picture.width(); ++i)
      if (Rgb c = picture.at(i, j); c != kKey)
        image.set(x + i, y + j, c);
}

Image crop(const Image& image, int x, int y, int w, int h)
{
  // The part keeps its full w x h size even where it reaches past the source; those pixels read as
  // the key colour and so stay transparent.
  Image part(w, h, kKey);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      part.set(i, j, image.at(x + i, y + j));
  return part;
}

namespace {

// One character of the font, its rows from top to bottom; '#' marks ink, and text() relies on five
// rows of at least three characters.
struct Glyph {
  char symbol;
  const char* rows[5];
};

// clang-format off
constexpr Glyph kFont[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'.', {"...", "...", "...", "...", ".#."}}, {'_', {"...", "...", "...", "...", "###"}},
    {'-', {"...", "...", "###", "...", "..."}}, {' ', {"...", "...", "...", "...", "..."}},
};
// clang-format on

const Glyph* glyphOf(char c)
{
  // toupper is undefined for negative values other than EOF, so a plain char has to pass through
  // unsigned char first.
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kFont)
    if (g.symbol == upper)
      return &g;
  // Null tells text() that the font has no such character.
  return nullptr;
}

}  // namespace

// Each character takes 4 * scale pixels, three columns of ink and one of gap, and the last gap is
// taken off: 3 characters at scale 2 give 24 - 2 = 22. The empty string is handled apart, as the
// formula would give -scale.
int textWidth(std::string_view s, int scale) { return s.empty() ? 0 : static_cast<int>(s.size()) * 4 * scale - scale; }

int text(Image& image, int x, int y, std::string_view s, Rgb color, int scale)
{
  int at = x;
  for (char c : s) {
    if (const Glyph* g = glyphOf(c))
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g->rows[row][col] == '#')
            fillRect(image, at + col * scale, y + row * scale, scale, scale, color);
    // The position advances even for a character without a glyph, which leaves a blank and keeps
    // the drawing in step with textWidth.
    at += 4 * scale;
  }
  return textWidth(s, scale);
}

}  // namespace pictures
