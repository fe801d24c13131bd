/*
 * Builds one sheet from a picture set in two bands: the pictures on the button face, then enlarged
 * frames with labels. Strips are first cut into single frames, and the largest frame sets one
 * scale for all enlargements. The same layout routine measures without an image and then draws
 * into one, so both passes must get the same tiles and the same top.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <string>

namespace pictures {

namespace {

constexpr Rgb kPaper = 0xF4F4F4;
constexpr Rgb kCaption = 0x303030;
constexpr int kGap = 16;
constexpr int kSheetWidth = 1400;

struct Tile {
  Image image;
  std::string label;
};

Image enlarged(const Image& picture, int scale)
{
  Image big(picture.width() * scale, picture.height() * scale, kWhite);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      Rgb c = picture.at(x, y);
      // The shade alternates by source pixel, so each chessboard square is scale pixels wide.
      if (c == kKey)  // transparent: a chessboard of light greys
        c = (x + y) % 2 == 0 ? 0xE0E0E0 : 0xFAFAFA;
      fillRect(big, x * scale, y * scale, scale, scale, c);
    }
  return big;
}

// The picture on the button face as it is shown, once at its size and once doubled.
Image inPlace(const Image& picture)
{
  const int w = picture.width(), h = picture.height();
  // A 16 x 16 picture gets a 60 x 40 face, with the plain copy at (4, 12) and the doubled one at
  // (24, 4).
  Image face(w * 3 + 12, h * 2 + 8, kFace);
  paste(face, 4, 4 + h / 2, picture);
  for (int y = 0; y < 2 * h; ++y)
    for (int x = 0; x < 2 * w; ++x)
      if (Rgb c = picture.at(x / 2, y / 2); c != kKey)
        face.set(w + 8 + x, 4 + y, c);
  return face;
}

// Lays tiles out left to right in rows, each with its label under it.
int flow(Image* sheet, const std::vector<Tile>& tiles, int top)
{
  int x = kGap, y = top, rowHeight = 0;
  for (const Tile& tile : tiles) {
    int w = std::max(tile.image.width(), textWidth(tile.label, 2));
    int h = tile.image.height() + 16;
    // The first tile of a row never wraps, however wide it is, since that would only add an empty
    // gap.
    if (x > kGap && x + w > kSheetWidth - kGap) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    // A null sheet only measures; the returned position is the same either way.
    if (sheet != nullptr) {
      paste(*sheet, x, y, tile.image);
      text(*sheet, x, y + tile.image.height() + 4, tile.label, kCaption, 2);
    }
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  return y + rowHeight + kGap;
}

}  // namespace

Image contactSheet(const PictureSet& set)
{
  std::vector<Image> frames;
  std::vector<std::string> names;
  for (const Picture& p : set.pictures) {
    std::string stem = p.file.substr(0, p.file.find('.'));
    if (p.frameWidth <= 0) {
      frames.push_back(p.image);
      names.push_back(stem);
      continue;
    }
    // A remainder still makes a frame: width 50 with frames of 16 gives four, the last padded by
    // crop with the key colour.
    for (int i = 0; i * p.frameWidth < p.image.width(); ++i) {
      frames.push_back(crop(p.image, i * p.frameWidth, 0, p.frameWidth, p.image.height()));
      names.push_back(std::to_string(i));
    }
  }
  // Starting at 1 keeps the division below valid when the set has no frames.
  int largest = 1;
  for (const Image& f : frames)
    largest = std::max({largest, f.width(), f.height()});
  // A largest side of 16 gives scale 8; from 43 upwards the minimum of 3 applies.
  const int scale = std::max(3, 128 / largest);

  std::vector<Tile> real, big;
  for (const Image& preview : set.previews)
    real.push_back({inPlace(preview), ""});
  for (std::size_t i = 0; i < frames.size(); ++i) {
    real.push_back({inPlace(frames[i]), ""});
    big.push_back({enlarged(frames[i], scale), names[i]});
  }
  int realTop = 40;
  int bigTop = flow(nullptr, real, realTop);
  Image sheet(kSheetWidth, flow(nullptr, big, bigTop), kPaper);
  text(sheet, kGap, 12, set.name, kCaption, 3);
  flow(&sheet, real, realTop);
  flow(&sheet, big, bigTop);
  return sheet;
}

}  // namespace pictures
