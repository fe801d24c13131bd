/*
 * Turns an Image into the bytes of a BMP, icon, cursor or PNG file, built whole in memory and then
 * handed to writeFile. BMP, icon and cursor share the info header and the bottom-up pixel rows;
 * their sizes are worked out before the pixels are appended, so those formulas must agree with
 * what putBgrRows emits. Key-coloured pixels stay as they are in BMP and PNG, while icons and
 * cursors turn them black and set their mask bit.
 */
#include "ImageFiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace pictures {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first: 0x1234 with n = 2 gives 34 12. Bits above the n bytes are dropped, and n must
// not exceed 4, the size of v.
void putLe(Bytes& out, std::uint32_t v, int n)
{
  for (int i = 0; i < n; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putBe(Bytes& out, std::uint32_t v)
{
  for (int i = 3; i >= 0; --i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool writeFile(const std::filesystem::path& path, const Bytes& out)
{
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

// Rows bottom-up, blue-green-red, each padded to four bytes; key pixels become keyColor.
void putBgrRows(Bytes& out, const Image& image, Rgb keyColor)
{
  // Rounds up to a multiple of four: 13 pixels are 39 bytes, (39 + 3) & ~3 = 40, so one zero byte
  // follows them.
  const int rowBytes = (image.width() * 3 + 3) & ~3;
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      Rgb c = image.at(x, y);
      if (c == kKey)
        c = keyColor;
      putLe(out, c & 0xFF, 1);
      putLe(out, (c >> 8) & 0xFF, 1);
      putLe(out, (c >> 16) & 0xFF, 1);
    }
    for (int pad = image.width() * 3; pad < rowBytes; ++pad)
      out.push_back(0);
  }
}

// heightFactor is 1 for a BMP and 2 for an icon or cursor, whose stated height counts colour rows
// and mask rows together.
void putInfoHeader(Bytes& out, const Image& image, int heightFactor, std::uint32_t pixelBytes)
{
  putLe(out, 40, 4);
  putLe(out, static_cast<std::uint32_t>(image.width()), 4);
  putLe(out, static_cast<std::uint32_t>(image.height() * heightFactor), 4);  // bottom-up rows
  putLe(out, 1, 2);
  putLe(out, 24, 2);
  putLe(out, 0, 4);
  putLe(out, pixelBytes, 4);
  putLe(out, heightFactor == 1 ? 2835 : 0, 4);
  putLe(out, heightFactor == 1 ? 2835 : 0, 4);
  putLe(out, 0, 4);
  putLe(out, 0, 4);
}

// An icon or cursor directory of one image: the colour rows (black where transparent), then the
// mask rows (set where transparent), after a header of twice the height.
bool writeIconFile(const std::filesystem::path& path, const Image& image, bool cursor, int hotX, int hotY)
{
  const int colorRow = (image.width() * 3 + 3) & ~3;
  // One bit a pixel, rounded up to whole 32-bit words: a width of 32 gives 4 bytes, 33 gives 8.
  const int maskRow = ((image.width() + 31) / 32) * 4;
  const auto imageBytes = static_cast<std::uint32_t>(40 + (colorRow + maskRow) * image.height());
  Bytes out;
  putLe(out, 0, 2);
  putLe(out, cursor ? 2 : 1, 2);
  putLe(out, 1, 2);
  // The sides have one byte each: 256 wraps to 0, which the format reads as 256.
  out.push_back(static_cast<std::uint8_t>(image.width()));
  out.push_back(static_cast<std::uint8_t>(image.height()));
  out.push_back(0);
  out.push_back(0);
  // A cursor keeps its hot spot in the two fields where an icon has its planes and bits per pixel.
  putLe(out, cursor ? static_cast<std::uint32_t>(hotX) : 1, 2);
  putLe(out, cursor ? static_cast<std::uint32_t>(hotY) : 24, 2);
  putLe(out, imageBytes, 4);
  // The image starts after the 6-byte directory header and its single 16-byte entry.
  putLe(out, 22, 4);
  putInfoHeader(out, image, 2, 0);
  putBgrRows(out, image, kBlack);
  for (int y = image.height() - 1; y >= 0; --y) {
    Bytes row(static_cast<std::size_t>(maskRow), 0);
    // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
    for (int x = 0; x < image.width(); ++x)
      if (image.at(x, y) == kKey)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return writeFile(path, out);
}

// Takes a byte at a time through a table built once, on the first call.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i)
    c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The length counts the data alone but the checksum covers the type too, so the two are joined in
// body first. type must have four characters.
void putChunk(Bytes& out, const char* type, const Bytes& data)
{
  putBe(out, static_cast<std::uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  putBe(out, crc32(body.data(), body.size()));
}

}  // namespace

bool writeBmp(const std::filesystem::path& path, const Image& image)
{
  const int rowBytes = (image.width() * 3 + 3) & ~3;
  const auto pixelBytes = static_cast<std::uint32_t>(rowBytes * image.height());
  Bytes out{'B', 'M'};
  putLe(out, 54 + pixelBytes, 4);
  putLe(out, 0, 4);
  putLe(out, 54, 4);
  putInfoHeader(out, image, 1, pixelBytes);
  putBgrRows(out, image, kKey);
  return writeFile(path, out);
}

bool writeIcon(const std::filesystem::path& path, const Image& image)
{
  return writeIconFile(path, image, false, 0, 0);
}

bool writeCursor(const std::filesystem::path& path, const Image& image, int hotX, int hotY)
{
  return writeIconFile(path, image, true, hotX, hotY);
}

bool writePng(const std::filesystem::path& path, const Image& image)
{
  Bytes raw;
  for (int y = 0; y < image.height(); ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < image.width(); ++x) {
      Rgb c = image.at(x, y);
      raw.push_back(static_cast<std::uint8_t>(c >> 16));
      raw.push_back(static_cast<std::uint8_t>(c >> 8));
      raw.push_back(static_cast<std::uint8_t>(c));
    }
  }
  Bytes zlib{0x78, 0x01};
  // A stored block's length has 16 bits, so 100000 bytes become blocks of 65535 and 34465.
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    zlib.push_back(at + n == raw.size() ? 1 : 0);  // the last block says so
    putLe(zlib, static_cast<std::uint32_t>(n), 2);
    putLe(zlib, static_cast<std::uint32_t>(~n & 0xFFFF), 2);
    auto from = raw.begin() + static_cast<std::ptrdiff_t>(at);
    zlib.insert(zlib.end(), from, from + static_cast<std::ptrdiff_t>(n));
  }
  // Adler-32 of the unpacked bytes, filter bytes included but block headers not: a sums the bytes,
  // b sums the successive values of a.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  putBe(zlib, (b << 16) | a);

  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  putBe(header, static_cast<std::uint32_t>(image.width()));
  putBe(header, static_cast<std::uint32_t>(image.height()));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", zlib);
  putChunk(out, "IEND", {});
  return writeFile(path, out);
}

}  // namespace pictures
