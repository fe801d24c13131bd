#pragma once
// Helpers for entities that show text.

#include <cstring>
#include <string>

#include "db/entity/AcDbExtents.h"
#include "rx/adesk.h"

namespace dbinternal {

// A copy the caller frees with delete[] (or acutDelString), as the interface hands out text.
inline ACHAR* copyText(const std::wstring& text)
{
  auto* copy = new ACHAR[text.size() + 1];
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(ACHAR));
  return copy;
}

// Without fonts, a character is taken to advance this many text heights.
inline constexpr double kCharAdvance = 0.8;

// The box of text `width` wide and `height` high whose anchor sits at fractions (fx, fy) of
// the box (0, 0 bottom left; 1, 1 top right), rotated about the anchor in the XY plane.
AcDbExtents textBox(const AcGePoint3d& anchor, double width, double height, double fx, double fy, double rotation);

// The angle in the XY plane that the x axis makes after the transformation, given the angle
// it made before.
double transformedAngle(double angle, const AcGeMatrix3d& xform);

}  // namespace dbinternal
