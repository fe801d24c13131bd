#pragma once
// Stand-ins: a preview of a change that is not made. While an entity of a drawing has a stand-in
// (an entity in no database, owned by whoever shows it), every view draws the stand-in in its
// place; the drawing itself, its undo and its file never see it. A stand-in only holds for the
// drawings as they were when it was shown: after any change it is no longer drawn. Showing or
// withdrawing one repaints every window that shows views.

#include "db/AcDbObjectId.h"

class AcDbEntity;

// Replaces an earlier stand-in of the same entity. A null stand-in withdraws it.
void acgsShowStandIn(const AcDbObjectId& original, const AcDbEntity* standIn);
void acgsWithdrawStandIn(const AcDbObjectId& original);
// The stand-in drawn for the entity now, or null.
const AcDbEntity* acgsStandInFor(const AcDbObjectId& original);
// Whether any is shown now.
bool acgsStandInsShown();
