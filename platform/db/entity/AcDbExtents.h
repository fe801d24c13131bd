/*
 * Grows a box from points and other boxes, tests containment and moves the box by a matrix. A new
 * box is empty, with its minimum at plus and its maximum at minus infinity, so the first added
 * point becomes both corners. Merging and moving leave out an empty box, because its infinite
 * corners are not real points.
 */
#pragma once
// An axis-aligned box around geometry.

#include <algorithm>
#include <limits>

#include "ge/AcGeMatrix3d.h"

class AcDbExtents {
 public:
  AcDbExtents() = default;
  AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : m_min(min), m_max(max) {}

  AcGePoint3d minPoint() const { return m_min; }
  AcGePoint3d maxPoint() const { return m_max; }
  // addPoint moves all three axes together, so x alone tells an untouched box.
  bool isEmpty() const { return m_min.x > m_max.x; }
  void set(const AcGePoint3d& min, const AcGePoint3d& max)
  {
    m_min = min;
    m_max = max;
  }
  void addPoint(const AcGePoint3d& p)
  {
    m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
    m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
  }
  void addExt(const AcDbExtents& other)
  {
    if (!other.isEmpty()) {
      addPoint(other.m_min);
      addPoint(other.m_max);
    }
  }
  // The box around the transformed corners of this box.
  void transformBy(const AcGeMatrix3d& m)
  {
    if (isEmpty())
      return;
    AcDbExtents moved;
    // The bits of i pick the corner: i = 5 (binary 101) takes max x, min y and max z. A turned box
    // can grow: a unit square turned by 45 degrees becomes about 1.41 wide.
    for (int i = 0; i < 8; ++i)
      moved.addPoint(m.apply(AcGePoint3d(i & 1 ? m_max.x : m_min.x, i & 2 ? m_max.y : m_min.y,
                                         i & 4 ? m_max.z : m_min.z)));
    *this = moved;
  }
  bool contains(const AcGePoint3d& p, double margin = 0) const
  {
    return !isEmpty() && p.x >= m_min.x - margin && p.x <= m_max.x + margin && p.y >= m_min.y - margin &&
           p.y <= m_max.y + margin && p.z >= m_min.z - margin && p.z <= m_max.z + margin;
  }

 private:
  static constexpr double kInf = std::numeric_limits<double>::infinity();
  AcGePoint3d m_min{kInf, kInf, kInf};
  AcGePoint3d m_max{-kInf, -kInf, -kInf};
};
