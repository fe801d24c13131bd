#pragma once
// What tests count in the window system: what operations took and have not given back.

#include <cstddef>

// Device contexts not yet released or deleted (each operation must give back what it took).
std::size_t OpenDeviceContextCount();
// Menus made or loaded and not yet destroyed.
std::size_t LiveMenuCount();
// Image lists not yet destroyed.
int ImageList_LiveCount();
