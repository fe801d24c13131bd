#pragma once
// The devices the manager made and has not destroyed yet.

#include <vector>

class AcGsDevice;

namespace gs {
std::vector<AcGsDevice*>& liveDevices();
}  // namespace gs
