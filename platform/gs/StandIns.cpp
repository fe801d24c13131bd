#include "gs/StandIns.h"

#include <map>

#include "gs/AcGs.h"
#include "gs/internal/Devices.h"
#include "win/winuser.h"

namespace {

std::map<AcDbObjectId, const AcDbEntity*>& standIns()
{
  static std::map<AcDbObjectId, const AcDbEntity*> shown;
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
  standIns()[original] = standIn;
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
  return found == standIns().end() ? nullptr : found->second;
}

bool acgsStandInsShown() { return !standIns().empty(); }
