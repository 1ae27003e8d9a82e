#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "area/area_tree.h"
#include "error/result.h"

namespace lorp {

// One band of a row group, as high as the page breaker sees it: the part
// of the group `area` from `top` down.
struct RowSlice {
    AreaId area = 0;
    std::int32_t top = 0;
    std::int32_t height = 0;
};

// The bands of the group `group`, cut across where no line of any of its
// cells lies, so that a page may break between them. Nothing is copied
// yet: the bands a page takes are cut out together by cut_band. A group
// that cannot be cut gives itself as the only band.
std::vector<RowSlice> slice_row(const AreaTree& areas, AreaId group);

// A Block area as wide as the group holding copies of the group's areas
// that meet the band from `from` to `to` below its top: a line goes whole
// to the band its top lies in, the blocks around lines (cells' backgrounds
// and borders among them) are trimmed to the band, without their borders
// at the cuts. The cost is the areas copied and their siblings looked at.
// `cursor` carries, from one cut of a group to the next further down, the
// first child of each area crossing the last cut that is not wholly above
// it, so each cut looks past the areas placed before it only once.
// It also knows which areas have their children in top-to-bottom order (a
// cell's content does, a group's own rows and cells need not), whose walk
// may stop at the first child below the band.
struct BandCursor {
    std::optional<AreaId> group;
    std::unordered_map<AreaId, AreaId> resume;
    std::unordered_map<AreaId, AreaId> next;
    std::unordered_map<AreaId, bool> ordered;
    std::unordered_map<AreaId, bool> lines;  // whether an area of many blocks holds a line too
};
Result<AreaId> cut_band(AreaTree& areas, AreaId group, std::int32_t from, std::int32_t to,
                        BandCursor& cursor);

}  // namespace lorp
