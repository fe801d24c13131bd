#pragma once
// The module's commands, registered at initialisation and removed at unload.

#include <span>

#include "rx/rxapp.h"

inline constexpr const ACHAR* kCommandGroup = L"nvoAcadGrivet";

std::span<const AcRxCommandEntry> GrivetCommandTable();
