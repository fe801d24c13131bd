/*
 * Captures a view's camera and field as one value, puts it back, and fits a view to a window of
 * drawing space. zoomToWindow records nothing itself, so the place must be remembered before it
 * for back() to restore it.
 */
#include "gs/ViewZoom.h"

#include <cmath>

#include "gs/AcGs.h"

AcGsViewPlace viewPlace(const AcGsView& view)
{
  return {view.position(), view.target(), view.upVector(), view.fieldWidth(), view.fieldHeight()};
}

void setViewPlace(AcGsView& view, const AcGsViewPlace& place)
{
  // A place holds no projection, so the view keeps the one it has.
  view.setView(place.position, place.target, place.up, place.fieldWidth, place.fieldHeight, view.projection());
}

bool zoomToWindow(AcGsView& view, const AcGePoint2d& corner, const AcGePoint2d& opposite)
{
  double width = std::fabs(opposite.x - corner.x);
  double height = std::fabs(opposite.y - corner.y);
  // The negated tests also refuse NaN, for which every comparison is false.
  if (!(width > 1e-9) || !(height > 1e-9) || !std::isfinite(width) || !std::isfinite(height))
    return false;
  double cx = (corner.x + opposite.x) / 2, cy = (corner.y + opposite.y) / 2;
  view.setView({cx, cy, 1}, {cx, cy, 0}, {0, 1, 0}, width, height);
  return true;
}

void ZoomHistory::remember(const AcGsViewPlace& place)
{
  m_places.push_back(place);
  if (m_places.size() > kKept)
    m_places.pop_front();
}

bool ZoomHistory::back(AcGsView& view)
{
  if (m_places.empty())
    return false;
  setViewPlace(view, m_places.back());
  m_places.pop_back();
  return true;
}
