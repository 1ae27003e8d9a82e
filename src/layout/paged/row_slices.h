#pragma once

#include <cstdint>
#include <vector>

#include "area/area_tree.h"
#include "error/result.h"

namespace lorp {

// One band of a row group, as high as the page breaker sees it.
struct RowSlice {
    AreaId area = 0;
    std::int32_t height = 0;
};

// Cuts the group `group` across where no line of any of its cells lies, so
// that a page may break between the bands. Each band is a Block area as
// wide as the group holding copies of the areas meeting it: a line goes
// whole to the band its top lies in, the blocks around lines (cells'
// backgrounds and borders among them) are trimmed to each band they cross,
// without their borders at the cuts. A group that cannot be cut gives
// itself as the only band. The cost is the areas copied: each line once,
// and the areas around lines once per band they cross.
Result<std::vector<RowSlice>> slice_row(AreaTree& areas, AreaId group);

}  // namespace lorp
