#pragma once

#include "area/area_tree.h"
#include "error/result.h"

namespace lorp {

// A copy of the area `source` and everything below it, attached nowhere:
// what a table's header or footer shows again on each page it goes on to.
// The walk keeps its own stack, however deep the areas nest.
Result<AreaId> copy_areas(AreaTree& areas, AreaId source);

}  // namespace lorp
