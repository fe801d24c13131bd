// The pictures of the Insert Table menu's items: 12 x 12 bitmaps. The menu copies them as they
// are beside the item's text, so they are drawn on the menu's own grey.

#include "Motifs.h"
#include "PictureSets.h"

namespace pictures {

namespace {

constexpr int kSize = 12;
constexpr int kCell = 2;  // a 3 x 3 table of 2 x 2 cells fills the picture but for a 1-pixel edge
constexpr int kOrigin = 1;
constexpr Rgb kDelete = 0xD02020;
// Not the blue of a title row, so that the title row of Insert Table is not taken for one.
constexpr Rgb kBand = 0xF0A030;

Image blank() { return Image(kSize, kSize, kFace); }

// The table of every menu picture; one column or row of it is marked by a solid bar.
enum class Band { Column, Row };

Image tableWithBand(Band band, int index)
{
  Image im = blank();
  table(im, kOrigin, kOrigin, 3, 3, kCell, kCell, false);
  int start = gridLine(kOrigin, kCell, index) + 1, length = gridLine(0, kCell, 3) - 1;
  if (band == Band::Column)
    fillRect(im, start, kOrigin + 1, kCell, length, kBand);
  else
    fillRect(im, kOrigin + 1, start, length, kCell, kBand);
  return im;
}

// A red cross over the middle of the table: the marked cells go.
Image deleted(Image im)
{
  sprite(im, 3, 3,
         {
             "rr..rr",
             ".rrrr.",
             "..rr..",
             "..rr..",
             ".rrrr.",
             "rr..rr",
         },
         {{'r', kDelete}});
  return im;
}

Image insertTable()
{
  Image im = blank();
  table(im, kOrigin, kOrigin, 3, 3, kCell, kCell);
  return im;
}

}  // namespace

PictureSet menuPictures()
{
  PictureSet set{"menu", {}, {}};
  set.pictures.push_back({"menu_insert_table.bmp", insertTable()});
  set.pictures.push_back({"menu_columns_left.bmp", tableWithBand(Band::Column, 0)});
  set.pictures.push_back({"menu_columns_right.bmp", tableWithBand(Band::Column, 2)});
  set.pictures.push_back({"menu_rows_above.bmp", tableWithBand(Band::Row, 0)});
  set.pictures.push_back({"menu_rows_below.bmp", tableWithBand(Band::Row, 2)});
  set.pictures.push_back({"menu_delete_columns.bmp", deleted(tableWithBand(Band::Column, 1))});
  set.pictures.push_back({"menu_delete_rows.bmp", deleted(tableWithBand(Band::Row, 1))});
  return set;
}

}  // namespace pictures
