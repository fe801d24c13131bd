#pragma once
// Selection sets: lists of picked or filtered entities that the editor keeps until freed, and
// picking entities and points in the current space.

#include "ed/adscodes.h"

// Like the real editor, no more than this many selection sets may be alive at once.
inline constexpr int kMaxSelectionSets = 128;

// mode "X" (or "_X"): every entity of the drawing (model space, then the layouts) that passes
// the filter. No mode: the person picks entities by point until Enter. RTERROR when nothing
// was selected, the filter cannot be read, or kMaxSelectionSets sets are alive.
// Filters: (RTDXF0 or 0) entity type names, 8 layer names, 2 block names, 62 colour index,
// 410 layout name; names take wildcards (* ? # @ , ~ and ` as escape).
int acedSSGet(const ACHAR* mode, const void* point1, const void* point2, const resbuf* filter, ads_name selectionSet);
int acedSSLength(const ads_name selectionSet, Adesk::Int32* length);
int acedSSName(const ads_name selectionSet, Adesk::Int32 index, ads_name entity);
int acedSSFree(const ads_name selectionSet);
