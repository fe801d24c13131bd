#pragma once
// Which cell a picked point lies in, decided from the cells' corner points.

#include "ge/AcGePoint3d.h"
#include "table/TableRecords.h"

// A point closer than this to a cell's border lies on the border, in no cell.
inline constexpr double kOutlineTolerance = 0.01;

// -1 when the point lies inside the closed outline, 0 on it (within kOutlineTolerance), 1
// outside. The outline lies in the plane z = 0; its points' z values are set aside while it is
// classified and are as before afterwards.
int PointInOutline(AcGePoint3d point, AcGePoint3dArray& outline);

// The first cell of the list whose outline holds the point strictly inside, or null.
const CellPlace* FindCellAtPoint(const AcGePoint3d& point, const CellPlaceList& cells);
