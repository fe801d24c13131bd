// The file formats the pictures are written in: 24-bit BMP for bitmap resources, icon and cursor
// files with a transparency mask, and PNG for contact sheets that a person looks at.
#pragma once

#include <filesystem>

#include "Drawing.h"

namespace pictures {

bool writeBmp(const std::filesystem::path& path, const Image& image);
// One 24-bit image whose key-coloured pixels are transparent; a cursor points at (hotX, hotY).
bool writeIcon(const std::filesystem::path& path, const Image& image);
bool writeCursor(const std::filesystem::path& path, const Image& image, int hotX, int hotY);
// Uncompressed (stored) deflate: sheets are only for looking at, size does not matter.
bool writePng(const std::filesystem::path& path, const Image& image);

}  // namespace pictures
