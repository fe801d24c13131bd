#pragma once
// Enumerations of the drawing database.

#include "db/AcDbLineWeight.h"

namespace AcDb {

enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

// Which operands of an intersection may be extended beyond their ends.
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };

enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };

enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

// Attachment of multiline text: 1 top left ... 9 bottom right, row by row.
enum AttachmentPoint {
  kTopLeft = 1, kTopCenter = 2, kTopRight = 3,
  kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
  kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9,
};

// Tables.
enum CellType { kUnknownCell = 0, kTextCell = 1, kBlockCell = 2 };
enum CellEdgeMask { kTopMask = 1, kRightMask = 2, kBottomMask = 4, kLeftMask = 8 };
enum RowType { kUnknownRow = 0, kDataRow = 1, kTitleRow = 2, kHeaderRow = 4 };
enum GridLineType {
  kInvalidGridLine = 0,
  kHorzTop = 1, kHorzInside = 2, kHorzBottom = 4,
  kVertLeft = 8, kVertInside = 0x10, kVertRight = 0x20,
};
enum FlowDirection { kTtoB = 0, kBtoT = 1 };

}  // namespace AcDb
