#include "Motifs.h"

namespace pictures {

int tableWidth(int cols, int cellW) { return gridLine(0, cellW, cols) + 1; }
int tableHeight(int rows, int cellH) { return gridLine(0, cellH, rows) + 1; }

void table(Image& image, int x, int y, int cols, int rows, int cellW, int cellH, bool titleRow)
{
  grid(image, x, y, cols, rows, cellW, cellH, kGrey, kWhite);
  if (titleRow)
    fillRect(image, x + 1, y + 1, tableWidth(cols, cellW) - 2, cellH, kHeader);
  frameRect(image, x, y, tableWidth(cols, cellW), tableHeight(rows, cellH), kInk);
}

namespace {

// Which of the four horizontal and four vertical lines of the 3 x 3 grid a border style draws,
// as bit masks: bit 0 the top or left edge, bit 3 the bottom or right edge.
struct BorderLines {
  unsigned horizontal, vertical;
};

constexpr BorderLines kBorderLines[kBorderStyleCount] = {
    {0b1111, 0b1111},  // all borders
    {0b1001, 0b1001},  // outside
    {0b0110, 0b0110},  // inside
    {0b0000, 0b0001},  // left
    {0b0000, 0b1000},  // right
    {0b0001, 0b0000},  // top
    {0b1000, 0b0000},  // bottom
    {0b0110, 0b0000},  // inside horizontal
    {0b0000, 0b0110},  // inside vertical
    {0b0000, 0b0000},  // none
};

constexpr int kBorderCell = 3;
constexpr Rgb kUnsetLine = 0x909090;

}  // namespace

void borderStyle(Image& image, int x, int y, int style)
{
  const BorderLines& lines = kBorderLines[style];
  const int last = kBorderFigureSize - 1;
  fillRect(image, x, y, kBorderFigureSize, kBorderFigureSize, kWhite);
  for (int i = 0; i < 4; ++i) {
    int at = gridLine(0, kBorderCell, i);
    dottedHline(image, x, x + last, y + at, kUnsetLine);
    dottedVline(image, x + at, y, y + last, kUnsetLine);
  }
  for (int i = 0; i < 4; ++i) {
    int at = gridLine(0, kBorderCell, i);
    if (lines.horizontal & (1u << i))
      hline(image, x, x + last, y + at, kInk);
    if (lines.vertical & (1u << i))
      vline(image, x + at, y, y + last, kInk);
  }
}

void alignment(Image& image, int x, int y, int index)
{
  constexpr int kWidths[] = {8, 4, 6};  // even, so centred lines sit exactly in the middle
  constexpr int kFirstLine[] = {2, 5, 7};  // top, middle, bottom
  const int inside = kAlignmentFigureSize - 2;
  fillRect(image, x, y, kAlignmentFigureSize, kAlignmentFigureSize, kWhite);
  frameRect(image, x, y, kAlignmentFigureSize, kAlignmentFigureSize, kGrey);
  int row = index / 3, column = index % 3;
  for (int i = 0; i < 3; ++i) {
    int w = kWidths[i];
    int left = column == 0 ? 2 : column == 1 ? 1 + (inside - w) / 2 : kAlignmentFigureSize - 2 - w;
    hline(image, x + left, x + left + w - 1, y + kFirstLine[row] + 2 * i, kInk);
  }
}

}  // namespace pictures
