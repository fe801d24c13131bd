#pragma once
// The name of an entity as the editor's programming interface passes it: the database names its
// objects this way, the editor's selection sets hand them out.

#include <cstdint>

using ads_name = std::int64_t[2];
using ads_namep = std::int64_t*;

inline void ads_name_set(const ads_name from, ads_name to)
{
  to[0] = from[0];
  to[1] = from[1];
}
inline void ads_name_clear(ads_name name) { name[0] = name[1] = 0; }
