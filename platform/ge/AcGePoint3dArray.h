#pragma once
// Growable arrays of points and numbers.

#include "ge/AcGePoint3d.h"
#include "rx/AcArray.h"

using AcGePoint3dArray = AcArray<AcGePoint3d>;
using AcGeDoubleArray = AcArray<double>;
