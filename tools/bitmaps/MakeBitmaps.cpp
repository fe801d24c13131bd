// grivet-bitmaps OUTDIR: draws the pictures the resource scripts name and writes them as 24-bit
// BMP files. The pictures are made here rather than kept as binaries so that a change to one is a
// readable change to this file.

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
};

bool writeBmp(const std::filesystem::path& path, const Picture& p)
{
  const int rowBytes = (p.width * 3 + 3) & ~3;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * p.height);
  std::vector<std::uint8_t> out;
  auto put = [&out](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
      out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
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
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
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

const Picture kPictures[] = {
    {"test_swatch.bmp", 16, 15, [](int x, int y) { return swatch(x, y, 16, 15, 0x2060C0); }},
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
    if (!writeBmp(std::filesystem::path(argv[1]) / p.file, p)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[1], p.file);
      return 1;
    }
  }
  return 0;
}
