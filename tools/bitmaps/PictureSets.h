// The pictures grivet-bitmaps writes, in sets of one kind each; every set is drawn in a file of
// its own.
#pragma once

#include <string>
#include <vector>

#include "Drawing.h"

namespace pictures {

struct Picture {
  std::string file;  // .bmp, .ico or .cur
  Image image;
  int hotX = 0, hotY = 0;  // where a cursor points
  int frameWidth = 0;  // a strip of images side by side, each this wide; 0 for a single image
};

struct PictureSet {
  std::string name;
  std::vector<Picture> pictures;
  // How the pictures look in place, for the contact sheet only.
  std::vector<Image> previews;
};

PictureSet toolbarPictures();
PictureSet menuPictures();
PictureSet palettePictures();
PictureSet dialogPictures();
PictureSet testPictures();

}  // namespace pictures
