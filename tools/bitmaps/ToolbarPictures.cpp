// The toolbar's image strip: 36 images of 16 x 15 side by side on the transparent key colour.
// 0-16 are the buttons' own images, 17-25 the alignments and 26-35 the border styles that the
// Alignment and Cells Border buttons take on when one is chosen.

#include <iterator>

#include "Motifs.h"
#include "PictureSets.h"

namespace pictures {

namespace {

// The drawings below use literal coordinates and sprite rows that count on this size, so it can't
// be changed alone.
constexpr int kW = 16, kH = 15;
// The toolbar paints the last chosen colour over rows 11-14 of the three colour buttons, so
// their symbols stay above.
constexpr int kStripTop = 11;

constexpr Rgb kArrowBlue = 0x1F5FBF;
constexpr Rgb kPaper = kWhite;
constexpr Rgb kGreen = 0x2E9E3E;
constexpr Rgb kFolder = 0xF2C94C;
constexpr Rgb kFolderDark = 0xC8961E;

// Starts from the key colour, so whatever a drawing leaves untouched stays transparent on the
// toolbar.
Image blank() { return Image(kW, kH, kKey); }

// Clears rows 11 to 14 of its own copy. The three sprites passed through it end at row 10 or
// above, so this guards the rule against a taller drawing rather than cutting one off.
Image withStripFree(Image im)
{
  fillRect(im, 0, kStripTop, kW, kH - kStripTop, kKey);
  return im;
}

// Index 0 sits under the line-weight combo and is never seen.
Image lineWeights()
{
  // Three bars, 1, 2 and 3 pixels thick, with two clear rows between neighbours.
  Image im = blank();
  fillRect(im, 1, 2, 14, 1, kBlack);
  fillRect(im, 1, 5, 14, 2, kBlack);
  fillRect(im, 1, 9, 14, 3, kBlack);
  return im;
}

// A slanted pencil whose eleven rows end at row 10, just above the colour strip.
Image borderColor()
{
  Image im = blank();
  sprite(im, 0, 0,
         {
             "............kkk.",
             "...........kpppk",
             "..........kpppk.",
             ".........ksssk..",
             "........kyyok...",
             ".......kyyok....",
             "......kyyok.....",
             ".....kyyok......",
             "....kwwwk.......",
             "....kwwk........",
             "....kkk.........",
         },
         {{'k', kBlack}, {'p', 0xE88080}, {'s', 0xB0B0B0}, {'y', 0xF5C518}, {'o', 0xC88A00}, {'w', 0xF0D0A0}});
  return im;
}

// A tipped paint can with the paint running down its right side; like the pencil it uses rows 0 to
// 10.
Image shadingColor()
{
  Image im = blank();
  sprite(im, 0, 0,
         {
             "...kkk..........",
             "..k...k.........",
             "..k..kgk........",
             "..k.kwggk.......",
             "..kkwwwggk......",
             "..kwwwwwggk.....",
             ".kwwwwwwwggk....",
             "..kwwwwwwwkgg...",
             "...kwwwwwk.ggg..",
             "....kwwwk..ggg..",
             ".....kwk....g...",
         },
         {{'k', kBlack}, {'w', kPaper}, {'g', 0x606060}});
  return im;
}

// A capital A in ten rows, which leaves row 10 clear between its feet and the colour strip.
Image fontColor()
{
  Image im = blank();
  sprite(im, 0, 0,
         {
             "......kkk.......",
             "......kkk.......",
             ".....kk.kk......",
             ".....kk.kk......",
             "....kk...kk.....",
             "....kkkkkkk.....",
             "...kk.....kk....",
             "...kk.....kk....",
             "..kk.......kk...",
             ".kkkk.....kkkk..",
         },
         {{'k', kBlack}});
  return im;
}

// A green plus, outlined, its top-left corner at (x, y): 8 x 8 pixels.
void plusSign(Image& im, int x, int y)
{
  sprite(im, x, y,
         {
             "..kkkk..",
             "..kggk..",
             "kkkggkkk",
             "kggggggk",
             "kggggggk",
             "kkkggkkk",
             "..kggk..",
             "..kkkk..",
         },
         {{'k', kBlack}, {'g', kGreen}});
}

// The 3 x 3 table takes the top-left 13 x 13 pixels. The plus is drawn after it so that it covers
// the table's lower right corner, and 8 + 8 = 16 by 7 + 8 = 15 puts it exactly into the corner of
// the image.
Image insertTable()
{
  Image im = blank();
  table(im, 0, 0, 3, 3, 3, 3);
  plusSign(im, 8, 7);
  return im;
}

// Two cells side by side with a divider, an arrow in each; merge points them at the divider,
// unmerge away from it.
Image twoCells(bool merge)
{
  // The box covers rows 2 to 12, so the arrows on row 7 are in its middle. The width is even, so
  // the divider takes both middle columns, 7 and 8. The arrows mirror each other by x and 15 - x:
  // 1 and 14, 6 and 9. An arrow's first point is its tail and its second the head.
  Image im = blank();
  fillRect(im, 0, 2, kW, 11, kPaper);
  frameRect(im, 0, 2, kW, 11, kBlack);
  if (merge) {
    // Dotted and kept inside the frame, rows 3 to 11, for a divider that goes away; the solid one
    // below runs into the frame at both ends.
    dottedVline(im, 7, 3, 11, kGrey);
    dottedVline(im, 8, 3, 11, kGrey);
    arrow(im, 1, 7, 6, 7, 3, kArrowBlue);
    arrow(im, 14, 7, 9, 7, 3, kArrowBlue);
  } else {
    vline(im, 7, 2, 12, kBlack);
    vline(im, 8, 2, 12, kBlack);
    arrow(im, 6, 7, 1, 7, 3, kArrowBlue);
    arrow(im, 9, 7, 14, 7, 3, kArrowBlue);
  }
  return im;
}

// The table covers rows 1 to 13, and the two arrows beside it start at its middle row, 7, and
// reach the same two ends.
Image sizeRowsEqually()
{
  Image im = blank();
  table(im, 5, 1, 2, 3, 4, 3, false);
  arrow(im, 2, 7, 2, 1, 3, kArrowBlue);
  arrow(im, 2, 7, 2, 13, 3, kArrowBlue);
  return im;
}

// Three columns of 4 pixels and their lines fill the whole width of 16. The arrows run below the
// table from the middle columns, 7 and 8, out to both edges.
Image sizeColumnsEqually()
{
  Image im = blank();
  table(im, 0, 0, 3, 2, 4, 3, false);
  arrow(im, 7, 12, 0, 12, 3, kArrowBlue);
  arrow(im, 8, 12, 15, 12, 3, kArrowBlue);
  return im;
}

// A page with a grey edge and a solid block on it. The 9 x 9 sprite at (3, 3) ends at column and
// row 11, well inside the frame.
Image insertBlock()
{
  Image im = blank();
  fillRect(im, 0, 0, kW, kH, kPaper);
  frameRect(im, 0, 0, kW, kH, kGrey);
  sprite(im, 3, 3,
         {
             "..kkkkkkk",
             ".kttttkkk",
             "kkkkkkkrk",
             "kffffkrrk",
             "kffffkrrk",
             "kffffkrrk",
             "kffffkrk.",
             "kffffkk..",
             "kkkkkk...",
         },
         {{'k', kBlack}, {'t', 0xA9CBEF}, {'f', 0x5B8FD0}, {'r', 0x2F5E9E}});
  return im;
}

// The dropper is drawn after the yellow cell because its tip, at column 3 of row 10, has to lie on
// top of it.
Image matchCell()
{
  Image im = blank();
  fillRect(im, 0, 6, 9, 9, 0xFFE38A);
  frameRect(im, 0, 6, 9, 9, kBlack);
  sprite(im, 0, 0,
         {
             "............kk..",
             "...........kddk.",
             "..........kdddk.",
             ".........kkddk..",
             "........kwkkk...",
             ".......kwwk.....",
             "......kwwk......",
             ".....kwwk.......",
             "....kwwk........",
             "....kkk.........",
             "...k............",
         },
         {{'k', kBlack}, {'d', 0x404040}, {'w', 0xE8F4FF}});
  return im;
}

// A small table in the upper right corner: the template that a folder or a disk holds.
void templateTable(Image& im) { table(im, 7, 0, 2, 2, 3, 2); }

// The table comes first: it reaches down to row 6 and the folder begins at row 4, so the table
// seems to stick out from behind the folder.
Image openTemplate()
{
  Image im = blank();
  templateTable(im);
  sprite(im, 0, 4,
         {
             ".kkkk...........",
             "kyyyyk..........",
             "kyyyykkkkkkk....",
             "kyyyyyyyyyyk....",
             "kyykkkkkkkkkkkk.",
             "kykooooooooooook",
             "kykoooooooooook.",
             "kkoooooooooook..",
             "kooooooooooook..",
             "kkkkkkkkkkkkk...",
         },
         {{'k', kBlack}, {'y', kFolderDark}, {'o', kFolder}});
  return im;
}

// As with the folder, the table is drawn first and the disk covers its lower left part. The disk's
// eleven rows from row 4 fill the image to its last row.
Image saveTemplate()
{
  Image im = blank();
  templateTable(im);
  sprite(im, 0, 4,
         {
             "kkkkkkkkkkk",
             "kbssssssbbk",
             "kbsskssbbbk",
             "kbsskssbbbk",
             "kbssssssbbk",
             "kbbbbbbbbbk",
             "kbwwwwwwwbk",
             "kbwkkkkkwbk",
             "kbwwwwwwwbk",
             "kbwkkkkkwbk",
             "kkkkkkkkkkk",
         },
         {{'k', kBlack}, {'b', 0x3461A8}, {'s', 0xC8C8C8}, {'w', kWhite}});
  return im;
}

// The table stands on the bottom edge, rows 5 to 14, and the brush is drawn last so that it lies
// over the table.
Image applyStyle()
{
  Image im = blank();
  table(im, 0, 5, 3, 3, 3, 2);
  fillRect(im, 1, 11, 11, 2, 0xDDEBF7);  // a banded row: the style shows
  hline(im, 0, 12, 10, kGrey);
  sprite(im, 0, 0,
         {
             ".............kk.",
             "............krrk",
             "...........krrk.",
             "..........krrk..",
             ".........krrk...",
             "........kssk....",
             ".......kssssk...",
             "......kbbbsk....",
             ".....kbbbbk.....",
             ".....kbbbk......",
             ".....kkkk.......",
         },
         {{'k', kBlack}, {'r', 0xB05A28}, {'s', 0xB8B8B8}, {'b', 0x505050}});
  return im;
}

// A small window: a title bar in rows 1 and 2, then a property list with short grey names left of
// the divider and longer black values right of it, on rows 5, 8 and 11.
Image properties()
{
  Image im = blank();
  fillRect(im, 0, 0, kW, kH, kPaper);
  frameRect(im, 0, 0, kW, kH, kBlack);
  fillRect(im, 1, 1, kW - 2, 2, kHeader);
  vline(im, 6, 3, kH - 2, kLightGrey);
  for (int y = 5; y <= 11; y += 3) {
    hline(im, 2, 4, y, kGrey);
    hline(im, 8, 13, y, kBlack);
  }
  return im;
}

// The 14 x 14 figure at (1, 0) leaves one transparent column on either side and one transparent
// row below.
Image alignmentImage(int index)
{
  Image im = blank();
  alignment(im, 1, 0, index);
  return im;
}

// The 13 x 13 figure at (1, 1) leaves a transparent row above and below.
Image borderImage(int style)
{
  Image im = blank();
  borderStyle(im, 1, 1, style);
  return im;
}

// An image's place in this vector is its number in the strip, and toolbarPreview picks images by
// the same numbers, so inserting or removing one shifts all that follow. The 17 listed images put
// alignment i at 17 + i and border style i at 26 + i: bottom right is 17 + 8 = 25, no border 26 +
// 9 = 35.
std::vector<Image> toolbarImages()
{
  std::vector<Image> images = {
      lineWeights(),                  // 0, under the line-weight combo
      withStripFree(borderColor()),   // 1
      borderImage(0),                 // 2 Cells Border: all borders until another is chosen
      withStripFree(shadingColor()),  // 3
      withStripFree(fontColor()),     // 4
      insertTable(),                  // 5
      twoCells(true),                 // 6 Merge Cells
      twoCells(false),                // 7 Unmerge Cells
      alignmentImage(0),              // 8 Alignment: top left until another is chosen
      sizeRowsEqually(),              // 9
      sizeColumnsEqually(),           // 10
      insertBlock(),                  // 11
      matchCell(),                    // 12
      openTemplate(),                 // 13
      saveTemplate(),                 // 14
      applyStyle(),                   // 15
      properties(),                   // 16
  };
  for (int i = 0; i < kAlignmentCount; ++i)
    images.push_back(alignmentImage(i));
  for (int i = 0; i < kBorderStyleCount; ++i)
    images.push_back(borderImage(i));
  return images;
}

// The buttons as the docked toolbar shows them, with colour strips painted under Border Color,
// Shading Color and Font Color as the toolbar paints them.
Image toolbarPreview(const std::vector<Image>& images)
{
  constexpr int kButtonW = 23, kButtonH = 22, kSeparator = 8;
  // Image numbers from left to right; -1 stands for a separator.
  const int order[] = {1, 2, -1, 3, 4, -1, 5, 6, 7, -1, 8, 9, 10, -1, 11, 12, 13, 14, 15, -1, 16};
  // Wide enough as if separators were buttons, 21 * 23 = 483 pixels; the crop at the end cuts it
  // to the 16 * 23 + 5 * 8 = 408 that x has counted.
  Image bar(static_cast<int>(std::size(order)) * kButtonW, kButtonH, kFace);
  int x = 0;
  for (int index : order) {
    if (index < 0) {
      // An etched line: grey at the fourth pixel of the gap, white right beside it.
      vline(bar, x + kSeparator / 2 - 1, 2, kButtonH - 3, kGrey);
      vline(bar, x + kSeparator / 2, 2, kButtonH - 3, kWhite);
      x += kSeparator;
      continue;
    }
    paste(bar, x + (kButtonW - kW) / 2, (kButtonH - kH) / 2, images[static_cast<std::size_t>(index)]);
    // kKey means that the button has no strip, so a strip can't be given that colour here.
    Rgb strip = index == 1 ? 0x0000FF : index == 3 ? 0xFFFF00 : index == 4 ? 0xFF0000 : kKey;
    // The image sits 3 pixels down in the button, (22 - 15) / 2, so the strip's first row is 3 +
    // kStripTop = 14.
    if (strip != kKey)
      fillRect(bar, x + 4, 14, 14, kButtonH - 3 - 14, strip);
    x += kButtonW;
  }
  return crop(bar, 0, 0, x, kButtonH);
}

}  // namespace

PictureSet toolbarPictures()
{
  std::vector<Image> images = toolbarImages();
  // One row of images, 36 * 16 = 576 pixels wide, with image i starting at column 16 * i.
  Image strip(kW * static_cast<int>(images.size()), kH, kKey);
  for (std::size_t i = 0; i < images.size(); ++i)
    paste(strip, kW * static_cast<int>(i), 0, images[i]);
  PictureSet set{"toolbar", {}, {toolbarPreview(images)}};
  // The two zeros fill the hot spot, which a bitmap has no use for, so that kW lands in
  // frameWidth.
  set.pictures.push_back({"grivet_toolbar.bmp", strip, 0, 0, kW});
  return set;
}

}  // namespace pictures
