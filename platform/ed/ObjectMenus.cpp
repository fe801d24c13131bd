/*
 * Keeps the applications' menu offers in the order they were added, each at most once, and passes
 * a right-click along them until one takes it.
 */
#include "ed/ObjectMenus.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<AcEdObjectMenuFn>& offers()
{
  // Built on first use, so offers can be added even during static initialisation.
  static std::vector<AcEdObjectMenuFn> all;
  return all;
}

}  // namespace

bool acedAddObjectMenu(AcEdObjectMenuFn offer)
{
  auto& all = offers();
  if (offer == nullptr || std::find(all.begin(), all.end(), offer) != all.end())
    return false;
  all.push_back(offer);
  return true;
}

bool acedRemoveObjectMenu(AcEdObjectMenuFn offer)
{
  auto& all = offers();
  auto at = std::find(all.begin(), all.end(), offer);
  if (at == all.end())
    return false;
  all.erase(at);
  return true;
}

bool acedShowObjectMenu(const AcDbObjectIdArray& objects, POINT screen)
{
  // A copy: an offer may remove itself (its module unloading) while its menu is open.
  std::vector<AcEdObjectMenuFn> asked = offers();
  // any_of stops at the first true, so later offers are not called.
  return std::any_of(asked.begin(), asked.end(), [&](AcEdObjectMenuFn offer) { return offer(objects, screen); });
}
