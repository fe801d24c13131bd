// The pictures of the border and alignment palettes: 13 x 13 border styles and 14 x 14
// alignments. The popups copy them unchanged into their cells and the floating palettes' flat
// buttons show them with black transparent, so they fill their whole square and never use pure
// black.

#include <string>

#include "Motifs.h"
#include "PictureSets.h"

namespace pictures {

namespace {

constexpr const char* kBorderFiles[kBorderStyleCount] = {
    "border_all.bmp",         "border_outside.bmp",           "border_inside.bmp",
    "border_left.bmp",        "border_right.bmp",             "border_top.bmp",
    "border_bottom.bmp",      "border_inside_horizontal.bmp", "border_inside_vertical.bmp",
    "border_none.bmp",
};

constexpr const char* kAlignmentFiles[kAlignmentCount] = {
    "align_top_left.bmp",    "align_top_center.bmp",    "align_top_right.bmp",
    "align_middle_left.bmp", "align_middle_center.bmp", "align_middle_right.bmp",
    "align_bottom_left.bmp", "align_bottom_center.bmp", "align_bottom_right.bmp",
};

// A popup's grid of 23-pixel cells on the button face with each picture centred, as the user
// sees it.
Image popupPreview(const std::vector<Picture>& pictures, int columns)
{
  constexpr int kCellSize = 23;
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  Image popup(columns * kCellSize, rows * kCellSize, kFace);
  for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
    const Image& p = pictures[static_cast<std::size_t>(i)].image;
    paste(popup, (i % columns) * kCellSize + (kCellSize - p.width()) / 2,
          (i / columns) * kCellSize + (kCellSize - p.height()) / 2, p);
  }
  return popup;
}

}  // namespace

PictureSet palettePictures()
{
  std::vector<Picture> borders, alignments;
  for (int i = 0; i < kBorderStyleCount; ++i) {
    Image im(kBorderFigureSize, kBorderFigureSize, kFace);
    borderStyle(im, 0, 0, i);
    borders.push_back({kBorderFiles[i], im});
  }
  for (int i = 0; i < kAlignmentCount; ++i) {
    Image im(kAlignmentFigureSize, kAlignmentFigureSize, kFace);
    alignment(im, 0, 0, i);
    alignments.push_back({kAlignmentFiles[i], im});
  }
  PictureSet set{"palettes", borders, {popupPreview(borders, 5), popupPreview(alignments, 3)}};
  set.pictures.insert(set.pictures.end(), alignments.begin(), alignments.end());
  return set;
}

}  // namespace pictures
