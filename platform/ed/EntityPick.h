#pragma once
// Where the person works in a drawing (model space or the current layout, per CTAB) and which
// entity lies under a picked point.

#include <functional>
#include <string>
#include <vector>

#include "db/AcDbObjectId.h"
#include "ed/adscodes.h"
#include "ge/AcGePoint3d.h"

class AcDbDatabase;

// The current layout's name: CTAB.
std::wstring currentLayoutName();
// The block of the current space: model space when CTAB is "Model" (in any case), else the
// block of the layout of that name, or paper space when there is no such layout.
AcDbObjectId currentSpaceId(AcDbDatabase* db);

struct LayoutSpace {
  std::wstring layout;  // "Model", "Layout1"...
  AcDbObjectId block;
};
// Model space first, then the paper space layouts in tab order.
std::vector<LayoutSpace> layoutSpaces(AcDbDatabase* db);

// The topmost entity of the space under the point: a curve within the pick box of the point, or
// another entity whose extents hold it. The pick box is PICKBOX pixels of the view the person
// picks in, or, without one, of a view that shows the whole space on 1000 pixels.
AcDbObjectId entityAtPoint(AcDbDatabase* db, AcDbObjectId space, const AcGePoint3d& point);
// The editor's view tells how many drawing units one of its pixels shows in a space (0 when it
// does not show that space).
void setPickPixelSize(std::function<double(AcDbObjectId space)> pixelSize);

// A point prompt: RTNORM with the point, RTNONE after Enter, RTCAN.
int pickPoint(const ACHAR* prompt, AcGePoint3d& point);
