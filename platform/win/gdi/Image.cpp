/*
 * Keeps pictures as 32-bit pixels, red in bits 16 to 23, green in 8 to 15 and blue in the low
 * byte, and carries them to and from PNG without alpha. Writing goes through memory: libpng
 * appends to a string, and only a complete encoding is passed to writeFileAtomically. Reading
 * streams from the open file and has libpng convert palette, grey, 16-bit and alpha input to plain
 * RGB. libpng reports errors by jumping back to the last setjmp, so both directions set that point
 * before the calls that can fail and free libpng's structures there.
 */
#include "win/Image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "rx/AtomicFile.h"

// Negative sizes become 0. The pixel count is computed from the members, so the class must declare
// width and height before pixels.
Image::Image(int w, int h, std::uint32_t fill)
    : width(std::max(0, w)), height(std::max(0, h)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill)
{
}

// A point outside the picture gives 0xFFFFFFFF, the value of CLR_INVALID.
COLORREF Image::color(int x, int y) const { return contains(x, y) ? toColorRef(at(x, y)) : 0xFFFFFFFF; }

Image Image::crop(const RECT& rect) const
{
  int left = std::clamp<int>(rect.left, 0, width);
  int top = std::clamp<int>(rect.top, 0, height);
  // Clamping right to no less than left makes a reversed rectangle an empty picture instead of a
  // negative size. With a width of 100, columns 90 to 150 give 10.
  int right = std::clamp<int>(rect.right, left, width);
  int bottom = std::clamp<int>(rect.bottom, top, height);
  Image part(right - left, bottom - top);
  for (int y = top; y < bottom; ++y)
    std::copy_n(pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + left), part.width,
                part.pixels.begin() + static_cast<std::ptrdiff_t>(y - top) * part.width);
  return part;
}

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void setError(std::string* error, std::string text)
{
  if (error != nullptr)
    *error = std::move(text);
}

// libpng hands the encoded picture here, so that the file is written whole or not at all.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// The bytes are already in the string, so there is nothing to flush. Passing null instead would
// select libpng's default, which treats the io pointer as a FILE.
void flushNothing(png_structp) {}

bool encodeRows(std::string& out, const Image& image)
{
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Created before setjmp, so an error jump does not skip its construction and it is freed
  // normally on return.
  std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
  // Control comes back here with a nonzero value when a later libpng call fails; out may then hold
  // part of a picture.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t p = image.at(x, y);
      // The cast keeps the low eight bits, so 0x123456 is written as 0x12, 0x34, 0x56.
      row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(p >> 16);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePng(const Image& image, const std::string& path, std::string* error)
{
  if (image.width <= 0 || image.height <= 0) {
    setError(error, "Cannot write an empty picture to " + path + ".");
    return false;
  }
  // Into a folder that is there: a picture never makes folders of its own.
  std::error_code ec;
  // Made absolute first, because a bare file name has an empty parent path that would not count as
  // a directory.
  std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
  std::string encoded;
  std::string why;
  // Evaluated left to right, so the target is not touched unless the folder exists and encoding
  // has succeeded.
  if (!std::filesystem::is_directory(folder, ec) || !encodeRows(encoded, image) ||
      !writeFileAtomically(path, encoded, &why)) {
    setError(error, "Cannot write the picture " + path + ".");
    return false;
  }
  return true;
}

std::optional<Image> readPng(const std::string& path, std::string* error)
{
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    setError(error, "Cannot read the picture " + path + ".");
    return std::nullopt;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers failure of either structure; the destroy call accepts a null png.
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    setError(error, "Out of memory reading " + path + ".");
    return std::nullopt;
  }
  Image image;
  std::vector<png_byte> row;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    setError(error, "The picture " + path + " is not a readable PNG file.");
    return std::nullopt;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Expanding turns palette and low-bit grey into 8-bit samples and transparency into alpha, which
  // is then stripped. These requests must precede png_read_update_info, so that the row size below
  // is that of the converted data: 30 bytes for 10 pixels.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  image = Image(static_cast<int>(png_get_image_width(png, info)), static_cast<int>(png_get_image_height(png, info)));
  row.resize(png_get_rowbytes(png, info));
  for (int y = 0; y < image.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < image.width; ++x) {
      const png_byte* p = &row[static_cast<std::size_t>(x) * 3];
      // Packs the bytes in the order encodeRows takes them apart; the top byte stays 0.
      image.at(x, y) = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}
