#pragma once
// Character and integer types of the editor's programming interface.

#include <cstdint>

using ACHAR = wchar_t;

namespace Adesk {
using Int16 = std::int16_t;
using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using Int64 = std::int64_t;
using Boolean = bool;
inline constexpr Boolean kFalse = false;
inline constexpr Boolean kTrue = true;
}  // namespace Adesk
