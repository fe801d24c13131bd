#pragma once
// Geometric tolerance: how close two points (or two directions) must be to count as equal.

class AcGeTol {
 public:
  AcGeTol() = default;
  double equalPoint() const { return m_equalPoint; }
  double equalVector() const { return m_equalVector; }

 private:
  double m_equalPoint = 1e-10;
  double m_equalVector = 1e-12;
};

struct AcGeContext {
  // The default tolerance every comparison uses unless given another.
  static AcGeTol gTol;
};
