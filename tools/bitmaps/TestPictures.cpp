// Pictures that only the tests' resource scripts name.

#include "PictureSets.h"

namespace pictures {

namespace {

template <typename PixelOf>
Image drawn(int width, int height, PixelOf pixel)
{
  Image image(width, height, kKey);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.set(x, y, pixel(x, y));
  return image;
}

// A framed square on the key colour: the shape of a swatch button.
Rgb swatch(int x, int y, int w, int h, Rgb fill)
{
  if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2)
    return kKey;
  if (x == 2 || y == 2 || x == w - 3 || y == h - 3)
    return kBlack;
  return fill;
}

// A filled disc on the key colour.
Rgb disc(int x, int y, int size, Rgb fill)
{
  int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
  return dx * dx + dy * dy <= (size - 2) * (size - 2) ? fill : kKey;
}

// An arrow pointing up and left from (0, 0), black with a white edge.
Rgb arrowPointer(int x, int y)
{
  if (y >= 20 || x > y / 2 + y / 4)
    return kKey;
  return x == 0 || x == y / 2 + y / 4 || y == 19 ? kWhite : kBlack;
}

}  // namespace

PictureSet testPictures()
{
  PictureSet set{"test pictures", {}, {}};
  set.pictures.push_back(
      {"test_swatch.bmp", drawn(16, 15, [](int x, int y) { return swatch(x, y, 16, 15, 0x2060C0); })});
  // Four button images for the control-bar tests: red, green, blue and yellow swatches.
  set.pictures.push_back({"test_bar.bmp", drawn(64, 15, [](int x, int y) {
                            const Rgb fills[] = {0xE02020, 0x20A020, 0x2040E0, 0xE0C020};
                            return swatch(x % 16, y, 16, 15, fills[x / 16]);
                          }),
                          0, 0, 16});
  set.pictures.push_back({"test_icon.ico", drawn(32, 32, [](int x, int y) { return disc(x, y, 32, 0xC03020); })});
  set.pictures.push_back({"test_cursor.cur", drawn(32, 32, arrowPointer), 0, 0});
  return set;
}

}  // namespace pictures
