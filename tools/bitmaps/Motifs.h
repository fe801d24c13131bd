// Figures that more than one picture set draws: a small table, the ten border styles and the nine
// alignments. The toolbar shows the same border and alignment figures as the palettes.
#pragma once

#include "Drawing.h"

namespace pictures {

// A table of cols x rows cells with a dark frame, grey inner lines, white cells and, unless told
// otherwise, a coloured title row; (x, y) is its top-left corner.
void table(Image& image, int x, int y, int cols, int rows, int cellW, int cellH, bool titleRow = true);
int tableWidth(int cols, int cellW);
int tableHeight(int rows, int cellH);

// The border styles in the order of the border palette: All, Outside, Inside, Left, Right, Top,
// Bottom, Inside Horizontal, Inside Vertical, No Border.
constexpr int kBorderStyleCount = 10;
constexpr int kBorderFigureSize = 13;
// A 3 x 3 grid whose lines of the style are dark and solid, the others grey and dotted.
void borderStyle(Image& image, int x, int y, int style);

// The alignments in reading order: top left, top center, ... bottom right.
constexpr int kAlignmentCount = 9;
constexpr int kAlignmentFigureSize = 14;
// A cell with three lines of text placed in it as the alignment places them.
void alignment(Image& image, int x, int y, int index);

}  // namespace pictures
