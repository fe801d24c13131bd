// Pictures of the dialogs: the icon of the button that picks a table in the drawing and the
// pointing hand over the version check's web link.

#include "Motifs.h"
#include "PictureSets.h"

namespace pictures {

namespace {

// An arrow pointer, white with a black edge, its point at the sprite's top-left corner.
void arrowPointer(Image& im, int x, int y)
{
  sprite(im, x, y,
         {
             "k.......",
             "kk......",
             "kwk.....",
             "kwwk....",
             "kwwwk...",
             "kwwwwk..",
             "kwwwwwk.",
             "kwwwkkkk",
             "kwkwk...",
             "kk.kwk..",
             "....kwk.",
             ".....kk.",
         },
         {{'k', kBlack}, {'w', kWhite}});
}

// The pick button of the template dialog: the pointer on a table.
Image pickTable()
{
  Image im(16, 16, kKey);
  table(im, 0, 0, 3, 3, 3, 2);
  arrowPointer(im, 7, 4);
  return im;
}

// The hand over a link; it points with the tip of its finger.
constexpr int kHandTipX = 5, kHandTipY = 0;

Image linkHand()
{
  Image im(32, 32, kKey);
  sprite(im, 0, 0,
         {
             ".....kk..........",
             "....kwwk.........",
             "....kwwk.........",
             "....kwwk.........",
             "....kwwk.........",
             "....kwwkkk.......",
             "....kwwkwwkkk....",
             "....kwwkwwkwwkk..",
             "....kwwkwwkwwkwk.",
             ".kk.kwwwwwwwwkwwk",
             "kwwkkwwwwwwwwwwwk",
             "kwwwkwwwwwwwwwwwk",
             ".kwwwwwwwwwwwwwwk",
             "..kwwwwwwwwwwwwwk",
             "..kwwwwwwwwwwwwk.",
             "...kwwwwwwwwwwwk.",
             "...kwwwwwwwwwwk..",
             "....kwwwwwwwwwk..",
             "....kwwwwwwwwk...",
             ".....kwwwwwwwk...",
             ".....kkkkkkkkk...",
         },
         {{'k', kBlack}, {'w', kWhite}});
  return im;
}

}  // namespace

PictureSet dialogPictures()
{
  PictureSet set{"dialogs", {}, {}};
  set.pictures.push_back({"pick_table.ico", pickTable()});
  set.pictures.push_back({"link_hand.cur", linkHand(), kHandTipX, kHandTipY});
  return set;
}

}  // namespace pictures
