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
using UInt16 = std::uint16_t;
using UInt64 = std::uint64_t;
using GsMarker = std::intptr_t;  // a subentity marker of the graphics system
inline constexpr Boolean kFalse = false;
inline constexpr Boolean kTrue = true;
}  // namespace Adesk
