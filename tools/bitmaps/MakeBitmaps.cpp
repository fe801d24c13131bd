// grivet-bitmaps OUTDIR [--sheets SHEETDIR]: draws the pictures the resource scripts name and
// writes them as 24-bit BMP files, or as icon (.ico) and cursor (.cur) files whose key-coloured
// pixels are transparent. The pictures are made here rather than kept as binaries so that a
// change to one is a readable change to the code that draws it. With --sheets it also writes an
// enlarged contact sheet of each set as PNG, for looking at them.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ContactSheet.h"
#include "ImageFiles.h"
#include "PictureSets.h"

namespace fs = std::filesystem;
using namespace pictures;

namespace {

bool write(const fs::path& folder, const Picture& p)
{
  fs::path path = folder / p.file;
  std::string extension = path.extension().string();
  if (extension == ".ico")
    return writeIcon(path, p.image);
  if (extension == ".cur")
    return writeCursor(path, p.image, p.hotX, p.hotY);
  return writeBmp(path, p.image);
}

std::string sheetName(const std::string& setName)
{
  std::string name;
  for (char c : setName)
    name += c == ' ' ? '_' : c;
  return name + ".png";
}

}  // namespace

int main(int argc, char** argv)
{
  bool sheets = argc == 4 && std::strcmp(argv[2], "--sheets") == 0;
  if (argc != 2 && !sheets) {
    std::fprintf(stderr, "usage: grivet-bitmaps OUTDIR [--sheets SHEETDIR]\n");
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  if (sheets)
    fs::create_directories(argv[3]);
  const PictureSet sets[] = {toolbarPictures(), menuPictures(), palettePictures(), dialogPictures(), testPictures()};
  for (const PictureSet& set : sets) {
    for (const Picture& p : set.pictures)
      if (!write(out, p)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[1], p.file.c_str());
        return 1;
      }
    if (sheets && !writePng(fs::path(argv[3]) / sheetName(set.name), contactSheet(set))) {
      std::fprintf(stderr, "%s: cannot write the sheet of %s\n", argv[3], set.name.c_str());
      return 1;
    }
  }
  return 0;
}
