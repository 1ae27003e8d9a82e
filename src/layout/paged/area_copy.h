#pragma once

#include <vector>

#include "area/area_tree.h"
#include "error/result.h"

namespace lorp {

// A copy of the area `source` and everything below it, attached nowhere:
// what a table's header or footer shows again on each page it goes on to.
// The walk keeps its own stack, however deep the areas nest.
Result<AreaId> copy_areas(AreaTree& areas, AreaId source);

// The smallest id of `top` and the areas below it: a table row's cells are
// made before the row that holds them. `walk` is scratch, kept by the caller
// to save allocations.
AreaId first_area_below(const AreaTree& areas, AreaId top, std::vector<AreaId>& walk);

}  // namespace lorp
