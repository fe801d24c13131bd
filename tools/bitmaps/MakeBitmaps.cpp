// grivet-bitmaps OUTDIR: draws the pictures the resource scripts name and writes them as 24-bit
// BMP files, or as icon (.ico) and cursor (.cur) files whose key-coloured pixels are transparent.
// The pictures are made here rather than kept as binaries so that a change to one is a readable
// change to this file.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Rgb = std::uint32_t;  // 0xRRGGBB
constexpr Rgb kKey = 0xFF00FF;  // the transparent key colour of button pictures

struct Picture {
  const char* file;
  int width, height;
  std::function<Rgb(int x, int y)> pixel;
  int hotX = 0, hotY = 0;  // the point of a cursor
};

void putLe(std::vector<std::uint8_t>& out, std::uint32_t v, int n)
{
  for (int i = 0; i < n; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& out)
{
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

// One 24-bit image with its mask: the colour rows (black where transparent), then the mask rows
// (set where transparent), both bottom-up, after a header of twice the height.
bool writeIcon(const std::filesystem::path& path, const Picture& p, bool cursor)
{
  const int colorRow = (p.width * 3 + 3) & ~3;
  const int maskRow = ((p.width + 31) / 32) * 4;
  const std::uint32_t imageBytes = static_cast<std::uint32_t>(40 + (colorRow + maskRow) * p.height);
  std::vector<std::uint8_t> out;
  putLe(out, 0, 2);
  putLe(out, cursor ? 2 : 1, 2);
  putLe(out, 1, 2);
  out.push_back(static_cast<std::uint8_t>(p.width));
  out.push_back(static_cast<std::uint8_t>(p.height));
  out.push_back(0);
  out.push_back(0);
  putLe(out, cursor ? static_cast<std::uint32_t>(p.hotX) : 1, 2);
  putLe(out, cursor ? static_cast<std::uint32_t>(p.hotY) : 24, 2);
  putLe(out, imageBytes, 4);
  putLe(out, 22, 4);
  putLe(out, 40, 4);
  putLe(out, static_cast<std::uint32_t>(p.width), 4);
  putLe(out, static_cast<std::uint32_t>(p.height * 2), 4);
  putLe(out, 1, 2);
  putLe(out, 24, 2);
  for (int i = 0; i < 6; ++i)
    putLe(out, 0, 4);
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0; x < p.width; ++x) {
      Rgb c = p.pixel(x, y);
      if (c == kKey)
        c = 0;
      putLe(out, c & 0xFF, 1);
      putLe(out, (c >> 8) & 0xFF, 1);
      putLe(out, (c >> 16) & 0xFF, 1);
    }
    for (int pad = p.width * 3; pad < colorRow; ++pad)
      out.push_back(0);
  }
  for (int y = p.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(maskRow), 0);
    for (int x = 0; x < p.width; ++x)
      if (p.pixel(x, y) == kKey)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return writeFile(path, out);
}

bool writeBmp(const std::filesystem::path& path, const Picture& p)
{
  const int rowBytes = (p.width * 3 + 3) & ~3;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * p.height);
  std::vector<std::uint8_t> out;
  auto put = [&out](std::uint32_t v, int n) { putLe(out, v, n); };
  out.push_back('B');
  out.push_back('M');
  put(54 + pixelBytes, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(p.width), 4);
  put(static_cast<std::uint32_t>(p.height), 4);  // bottom-up rows
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(pixelBytes, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0; x < p.width; ++x) {
      Rgb c = p.pixel(x, y);
      out.push_back(static_cast<std::uint8_t>(c));
      out.push_back(static_cast<std::uint8_t>(c >> 8));
      out.push_back(static_cast<std::uint8_t>(c >> 16));
    }
    for (int pad = p.width * 3; pad < rowBytes; ++pad)
      out.push_back(0);
  }
  return writeFile(path, out);
}

// A framed square on the key colour: the shape of a swatch button.
Rgb swatch(int x, int y, int w, int h, Rgb fill)
{
  if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2)
    return kKey;
  if (x == 2 || y == 2 || x == w - 3 || y == h - 3)
    return 0x000000;
  return fill;
}

// A filled disc on the key colour.
Rgb disc(int x, int y, int size, Rgb fill)
{
  int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
  return dx * dx + dy * dy <= (size - 2) * (size - 2) ? fill : kKey;
}

// An arrow pointing up and left from (0, 0), black with a white edge.
Rgb arrow(int x, int y)
{
  if (y >= 20 || x > y / 2 + y / 4)
    return kKey;
  return x == 0 || x == y / 2 + y / 4 || y == 19 ? 0xFFFFFF : 0x000000;
}

const Picture kPictures[] = {
    {"test_swatch.bmp", 16, 15, [](int x, int y) { return swatch(x, y, 16, 15, 0x2060C0); }},
    // Four button images for the control-bar tests: red, green, blue and yellow swatches.
    {"test_bar.bmp", 64, 15,
     [](int x, int y) {
       const Rgb fills[] = {0xE02020, 0x20A020, 0x2040E0, 0xE0C020};
       return swatch(x % 16, y, 16, 15, fills[x / 16]);
     }},
    {"test_icon.ico", 32, 32, [](int x, int y) { return disc(x, y, 32, 0xC03020); }},
    {"test_cursor.cur", 32, 32, [](int x, int y) { return arrow(x, y); }, 0, 0},
};

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: grivet-bitmaps OUTDIR\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  for (const Picture& p : kPictures) {
    std::filesystem::path path = std::filesystem::path(argv[1]) / p.file;
    std::string extension = path.extension().string();
    bool written = extension == ".ico" || extension == ".cur" ? writeIcon(path, p, extension == ".cur") : writeBmp(path, p);
    if (!written) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[1], p.file);
      return 1;
    }
  }
  return 0;
}
