#include "layout/paged/row_slices.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "layout/engine/saturating.h"

namespace lorp {

namespace {

struct Span {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};

// How far a line may run past a cut: cells whose borders or padding differ
// a little still break together. The line runs into the next band.
constexpr std::int32_t kCutSlack = 4000;

// A line: a Block area holding something other than blocks (text, images, leaders).
bool is_line(const AreaTree& areas, AreaId id) {
    if (areas.get(id).kind != AreaKind::Block) {
        return false;
    }
    for (std::optional<AreaId> c = areas.first_child(id); c; c = areas.next_sibling(*c)) {
        if (areas.get(*c).kind != AreaKind::Block) {
            return true;
        }
    }
    return false;
}

// The places below the group's top where the lines below start and every
// line above has ended, give or take the slack.
std::vector<std::int32_t> cuts_of(const AreaTree& areas, AreaId group) {
    std::vector<Span> lines;
    std::vector<std::pair<AreaId, std::int32_t>> pending;  // area, its parent's top
    for (std::optional<AreaId> c = areas.first_child(group); c; c = areas.next_sibling(*c)) {
        pending.emplace_back(*c, 0);
    }
    while (!pending.empty()) {
        const auto [id, base] = pending.back();
        pending.pop_back();
        const Area& area = areas.get(id);
        const std::int32_t top = sat_add(base, area.y);
        if (is_line(areas, id)) {
            lines.push_back(Span{top, sat_add(top, area.height)});
            continue;
        }
        for (std::optional<AreaId> c = areas.first_child(id); c; c = areas.next_sibling(*c)) {
            pending.emplace_back(*c, top);
        }
    }
    std::sort(lines.begin(), lines.end(),
              [](const Span& a, const Span& b) { return a.top < b.top; });
    std::vector<std::int32_t> cuts;
    std::int32_t reach = 0;  // the bottom of the lines above
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        reach = std::max(reach, lines[i].bottom);
        const std::int32_t next = lines[i + 1].top;
        const bool clear = reach <= sat_add(next, kCutSlack) && sat_add(reach, kCutSlack) >= next;
        if (clear && next > 0 && (cuts.empty() || cuts.back() < next)) {
            cuts.push_back(next);
        }
    }
    return cuts;
}

}  // namespace

std::vector<RowSlice> slice_row(const AreaTree& areas, AreaId group) {
    const std::vector<std::int32_t> cuts = cuts_of(areas, group);
    const std::int32_t whole = areas.get(group).height;
    std::vector<RowSlice> slices;
    slices.reserve(cuts.size() + 1);
    std::int32_t from = 0;
    for (std::size_t k = 0; k <= cuts.size(); ++k) {
        const std::int32_t to = k < cuts.size() ? cuts[k] : std::max(whole, from);
        slices.push_back(RowSlice{group, from, sat_sub(to, from)});
        from = to;
    }
    return slices;
}

Result<AreaId> cut_band(AreaTree& areas, AreaId group, std::int32_t from, std::int32_t to,
                        BandCursor& cursor) {
    if (cursor.group != group) {
        cursor.group = group;
        cursor.resume.clear();
        cursor.ordered.clear();
        cursor.lines.clear();
    }
    cursor.next.clear();
    // Whether an area is a line; the answer for an area whose first child
    // is a block, found by looking at all its children, is kept.
    const auto line_like = [&](AreaId id) {
        const std::optional<AreaId> first = areas.first_child(id);
        if (!first || areas.get(*first).kind != AreaKind::Block) {
            return first.has_value();
        }
        auto [known, added] = cursor.lines.try_emplace(id, false);
        if (added) {
            known->second = is_line(areas, id);
        }
        return known->second;
    };
    const Area whole = areas.get(group);
    const std::int32_t height = sat_sub(to, from);
    // An original whose children are still to copy, its copy, and the tops
    // of both in band coordinates.
    struct Pending {
        AreaId original;
        AreaId copy;
        std::int32_t top;
        std::int32_t copy_top;
    };
    const AreaId band = areas.add(Area::at(AreaKind::Block, whole.x, 0, whole.width, height));
    std::vector<Pending> pending{Pending{group, band, sat_sub(0, from), 0}};
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        std::optional<AreaId> c = areas.first_child(p.original);
        if (auto known = cursor.resume.find(p.original); known != cursor.resume.end()) {
            c = known->second;
        }
        auto [known, added] = cursor.ordered.try_emplace(p.original, true);
        if (added) {
            std::int32_t last = std::numeric_limits<std::int32_t>::min();
            for (std::optional<AreaId> k = areas.first_child(p.original); k && known->second;
                 k = areas.next_sibling(*k)) {
                known->second = areas.get(*k).y >= last;
                last = areas.get(*k).y;
            }
        }
        const bool ordered = known->second;
        bool all_done = true;  // every child so far lies above the cut at `to`
        for (; c; c = areas.next_sibling(*c)) {
            const AreaId original = *c;
            const std::int32_t top = sat_add(p.top, areas.get(original).y);
            if (ordered && top >= height) {
                // This child and those after it lie below the band.
                if (all_done && original != areas.first_child(p.original)) {
                    cursor.next.emplace(p.original, original);
                }
                break;
            }
            Area copy = areas.get(original);
            const std::int32_t bottom = sat_add(top, copy.height);
            std::int32_t copy_top = top;
            const bool whole = copy.kind != AreaKind::Block || line_like(original);
            if (all_done && !(top < height && (whole || copy.height == 0 || bottom <= height))) {
                all_done = false;
                if (original != areas.first_child(p.original)) {
                    cursor.next.emplace(p.original, original);
                }
            }
            if (whole) {
                // Whole, in the band its top lies in.
                if (top < 0 || top >= height) {
                    continue;
                }
            } else {
                // Trimmed to the band, without its borders at the cuts.
                const bool elsewhere =
                    copy.height == 0 ? top < 0 || top >= height : top >= height || bottom <= 0;
                if (elsewhere) {
                    continue;
                }
                copy_top = std::max(top, 0);
                copy.height = sat_sub(std::min(bottom, height), copy_top);
                if (copy.traits->border_widths && (top < 0 || bottom > height)) {
                    SideLengths& widths = *copy.traits.edit().border_widths;
                    widths[0] = top < 0 ? 0 : widths[0];
                    widths[2] = bottom > height ? 0 : widths[2];
                }
            }
            copy.y = sat_sub(copy_top, p.copy_top);
            const AreaId made = areas.add(std::move(copy));
            if (Status s = areas.attach_child(p.copy, made); !s.ok()) {
                return std::move(s).error();
            }
            pending.push_back(Pending{original, made, top, copy_top});
        }
    }
    cursor.resume.swap(cursor.next);
    return band;
}

}  // namespace lorp
