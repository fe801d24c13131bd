#pragma once
// Plain records of the table operations: a cell range, a snapshot of one cell's place and
// format, and a cell's place alone.

#include <array>
#include <cstdint>
#include <vector>

#include "db/AcCmColor.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"

// A rectangular range of cells, inclusive, 0-based.
struct tagAcadTableRange {
  std::int32_t rowMin = 0;
  std::int32_t rowMax = 0;
  std::int32_t colMin = 0;
  std::int32_t colMax = 0;

  bool operator==(const tagAcadTableRange&) const = default;
};
using CellRangeList = std::vector<tagAcadTableRange>;

// One cell's table, place and full format. Copies are deep (the corner list too).
struct tagAcadDbCell {
  AcDbObjectId table;
  AcGePoint3dArray corners{0, 8};  // as the table returns them; 0, 1, 3, 2 walks the border
  int row = 0;
  int col = 0;
  int kind = 0;       // 1 text, 2 block
  int alignment = 0;  // 1 top left .. 9 bottom right
  AcCmColor fillColor;
  double horizontalMargin = 0;
  double verticalMargin = 0;
  bool fillCleared = false;
  int topVisible = 0, leftVisible = 0, bottomVisible = 0, rightVisible = 0;  // 0 shown, 1 hidden
  AcCmColor topColor, leftColor, bottomColor, rightColor;
  int topWeight = 0, leftWeight = 0, bottomWeight = 0, rightWeight = 0;
  double blockScale = 0;
  double blockRotation = 0;
  AcDbObjectId textStyle;
  AcCmColor textColor;
};
using CellList = std::vector<tagAcadDbCell>;

// Where one cell lies: all that picking a destination cell needs, without the format. The
// corners are kept in the record, so a list of the cells of a whole drawing allocates once.
struct CellPlace {
  AcDbObjectId table;
  int row = 0;
  int col = 0;
  std::array<AcGePoint3d, 4> corners;  // as the table returns them; 0, 1, 3, 2 walks the border
};
using CellPlaceList = std::vector<CellPlace>;
