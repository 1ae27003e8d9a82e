#pragma once

#include <cstdint>

#include "area/area_tree.h"
#include "fo/fo_tree.h"
#include "layout/paged/row_job.h"

namespace lorp {

struct PagedRun;

// The group that lays out an fo:inline-container's content, `available`
// wide unless its style fixes its width.
RowSpec inline_container_row(const PagedRun& run, NodeId container, std::int32_t available,
                             std::int32_t available_height);

// How far below the top of `root` the first line's baseline lies: the
// baseline an inline-container lines up with the line it stands in. Content
// without text answers its height.
std::int32_t first_baseline(const AreaTree& areas, AreaId root);

}  // namespace lorp
