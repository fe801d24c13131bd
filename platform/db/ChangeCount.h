#pragma once
// How many times any object of any database was closed after being open for write, or erased:
// a view that shows drawings compares it to know when to draw again.

#include <cstdint>

std::uint64_t acdbChangeCount();
