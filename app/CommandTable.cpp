#include "app/CommandTable.h"

#include "app/CAcadFunc.h"
#include "ed/AcEdCommandStack.h"

namespace {

void AcadGrivetTest() { CAcadFunc func; }

constexpr Adesk::Int32 kFlags = ACRX_CMD_TRANSPARENT;

const AcRxCommandEntry kCommands[] = {
    {kCommandGroup, L"_AcadGrivetTest", L"AcadGrivetTest", kFlags, AcadGrivetTest, nullptr, -1},
};

}  // namespace

std::span<const AcRxCommandEntry> GrivetCommandTable() { return kCommands; }
