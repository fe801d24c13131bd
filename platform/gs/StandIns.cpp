#include "gs/StandIns.h"

#include <cstdint>
#include <map>

#include "db/ChangeCount.h"
#include "gs/AcGs.h"
#include "gs/internal/Devices.h"
#include "win/winuser.h"

namespace {

struct StandIn {
  const AcDbEntity* entity;
  std::uint64_t changes;  // the drawings' change count when it was shown
};

std::map<AcDbObjectId, StandIn>& standIns()
{
  static std::map<AcDbObjectId, StandIn> shown;
  return shown;
}

// Each view's window paints again at the next turn of the message loop.
void repaintViews()
{
  for (AcGsDevice* device : gs::liveDevices())
    if (::IsWindow(device->window()))
      ::InvalidateRect(device->window(), nullptr, FALSE);
}

}  // namespace

void acgsShowStandIn(const AcDbObjectId& original, const AcDbEntity* standIn)
{
  if (standIn == nullptr) {
    acgsWithdrawStandIn(original);
    return;
  }
  if (original.isNull())
    return;
  standIns()[original] = {standIn, acdbChangeCount()};
  repaintViews();
}

void acgsWithdrawStandIn(const AcDbObjectId& original)
{
  if (standIns().erase(original) > 0)
    repaintViews();
}

const AcDbEntity* acgsStandInFor(const AcDbObjectId& original)
{
  if (standIns().empty())
    return nullptr;
  auto found = standIns().find(original);
  // A change to any drawing since (an undo, another selection) may have made the stand-in stale:
  // the drawing as it is now is shown instead.
  if (found == standIns().end() || found->second.changes != acdbChangeCount())
    return nullptr;
  return found->second.entity;
}

bool acgsStandInsShown() { return !standIns().empty(); }
