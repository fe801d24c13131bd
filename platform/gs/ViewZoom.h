#pragma once
// What an editor's zoom does to a plan view: show a window of drawing space, and go back to the
// views shown before.

#include <deque>

#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGsView;

// What a view shows: its camera and field.
struct AcGsViewPlace {
  AcGePoint3d position;
  AcGePoint3d target;
  AcGeVector3d up;
  double fieldWidth = 0;
  double fieldHeight = 0;
};

AcGsViewPlace viewPlace(const AcGsView& view);
void setViewPlace(AcGsView& view, const AcGsViewPlace& place);

// Looks straight down at the middle of the window between the two corners, with a field just
// large enough for it (the device's shape adds room on one side). False, changing nothing, for a
// window without width or height.
bool zoomToWindow(AcGsView& view, const AcGePoint2d& corner, const AcGePoint2d& opposite);

// The views shown before, newest last, so that a zoom can be taken back.
class ZoomHistory {
 public:
  static constexpr std::size_t kKept = 10;

  // Keeps what the view shows now, before a zoom changes it.
  void remember(const AcGsViewPlace& place);
  // Puts the view back to the newest kept; false when none is left.
  bool back(AcGsView& view);
  void clear() { m_places.clear(); }
  std::size_t size() const { return m_places.size(); }

 private:
  std::deque<AcGsViewPlace> m_places;
};
