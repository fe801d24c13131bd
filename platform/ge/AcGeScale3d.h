/*
 * Holds three axis factors, 1 by default, and compares them exactly, without the tolerance that
 * points and vectors use.
 */
#pragma once
// Scale factors along the three axes.

#include <cmath>

#include "ge/AcGeTol.h"

class AcGeScale3d {
 public:
  constexpr AcGeScale3d() = default;
  constexpr explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
  bool operator==(const AcGeScale3d& o) const = default;
  double sx = 1, sy = 1, sz = 1;
};
