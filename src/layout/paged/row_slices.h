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
// A block that draws nothing and goes on from above the band is copied only
// while fewer than 64 blocks hold it in the band; deeper ones are
// merged into the nearest copy, their children placed in it where they
// stand, so a band under lists nested thousands deep costs what one under a
// few dozen does.
// `cursor` carries, from one cut of a group to the next further down, the
// first child of each area crossing the last cut that is not wholly above
// it, so each cut looks past the areas placed before it only once.
// It also knows which areas have their children in top-to-bottom order (a
// cell's content does, a group's own rows and cells need not), whose walk
// may stop at the first child below the band; and the chain of merged
// blocks each of which met the last cut through one child alone, which a
// cut whose end lies above their next children passes down in one step.
struct BandCursor {
    // A merged block of the chain: its top and x from the chain's anchor,
    // how far down the band may end for the walk to pass it and those above
    // it (the least top of their children after the chain's), and the least
    // bottom among them, which the band must start above.
    struct Link {
        AreaId area;
        std::int32_t top;
        std::int32_t x;
        std::int32_t reach;
        std::int32_t ends;
    };
    std::optional<AreaId> group;
    std::unordered_map<AreaId, AreaId> resume;
    std::unordered_map<AreaId, bool> ordered;
    std::unordered_map<AreaId, bool> lines;  // whether an area of many blocks holds a line too
    std::optional<AreaId> anchor;            // the copied area the chain hangs from
    std::vector<Link> chain;
};
Result<AreaId> cut_band(AreaTree& areas, AreaId group, std::int32_t from, std::int32_t to,
                        BandCursor& cursor);

}  // namespace lorp
