#include "layout/paged/row_slices.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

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

// Blocks copied around a block that draws nothing, past which it is merged.
constexpr int kCopiedAround = 64;

// Whether a block with these traits draws nothing: no background, border,
// clip, turn or link (overflow other than hidden or scroll does not clip).
bool draws_nothing(const TraitRecord& traits) {
    if (traits.overflow == Overflow::Hidden || traits.overflow == Overflow::Scroll) {
        return false;
    }
    static const TraitRecord kNothing{};
    if (traits.overflow == Overflow::Unset) {
        return traits == kNothing;
    }
    TraitRecord nothing;
    nothing.overflow = traits.overflow;
    return traits == nothing;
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
        cursor.anchor.reset();
        cursor.chain.clear();
    }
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
    // An original whose children are still to copy, the copy they go into,
    // and the tops of both in band coordinates. A merged block gives its
    // children the copy around it, and `x` says where it stands in that.
    struct Pending {
        AreaId original;
        AreaId copy;
        std::int32_t top;
        std::int32_t copy_top;
        std::int32_t x;
        int copied;  // copies from the band down to `copy`
    };
    const AreaId band = areas.add(Area::at(AreaKind::Block, whole.x, 0, whole.width, height));
    std::vector<Pending> pending{Pending{group, band, sat_sub(0, from), 0, 0, 0}};
    bool anchor_met = false;
    std::int32_t anchor_top = 0;
    std::int32_t anchor_x = 0;
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        const bool at_anchor = cursor.anchor == p.original;
        if (at_anchor) {
            anchor_met = true;
            anchor_top = p.top;
            anchor_x = p.x;
            // The chain's blocks whose later children all lie below the
            // band are passed in one step, to the deepest of them.
            while (!cursor.chain.empty() &&
                   (cursor.chain.back().reach < sat_sub(height, anchor_top) ||
                    sat_add(cursor.chain.back().ends, anchor_top) <= 0)) {
                cursor.chain.pop_back();
            }
            if (!cursor.chain.empty()) {
                const BandCursor::Link& deepest = cursor.chain.back();
                pending.push_back(Pending{deepest.area, p.copy, sat_add(anchor_top, deepest.top),
                                          p.copy_top, sat_add(p.x, deepest.x), p.copied});
                continue;
            }
        }
        // The chain grows by this area's one child when that is all the
        // band takes of it and it is merged.
        const bool chain_end = at_anchor || (anchor_met && !cursor.chain.empty() &&
                                             cursor.chain.back().area == p.original);
        const std::size_t pending_before = pending.size();
        std::optional<Pending> merged;
        std::optional<std::int32_t> below;  // the top of the first child below the band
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
                    cursor.resume.insert_or_assign(p.original, original);
                }
                below = top;
                break;
            }
            Area copy = areas.get(original);
            const std::int32_t bottom = sat_add(top, copy.height);
            std::int32_t copy_top = top;
            const bool whole = copy.kind != AreaKind::Block || line_like(original);
            if (all_done && !(top < height && (whole || copy.height == 0 || bottom <= height))) {
                all_done = false;
                if (original != areas.first_child(p.original)) {
                    cursor.resume.insert_or_assign(p.original, original);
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
                if (top < 0 && p.copied >= kCopiedAround && draws_nothing(*copy.traits) &&
                    !copy.gap_before && copy.glyph_run == kNoGlyphRun &&
                    copy.content == AreaContent::None) {
                    // Going on from above and drawing nothing: merged.
                    Pending m{original, p.copy, top, p.copy_top, sat_add(p.x, copy.x), p.copied};
                    pending.push_back(m);
                    merged = m;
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
            copy.x = sat_add(copy.x, p.x);
            copy.y = sat_sub(copy_top, p.copy_top);
            const AreaId made = areas.add(std::move(copy));
            if (Status s = areas.attach_child(p.copy, made); !s.ok()) {
                return std::move(s).error();
            }
            pending.push_back(Pending{original, made, top, copy_top, 0, sat_add(p.copied, 1)});
        }
        if (!ordered || !merged || pending.size() != pending_before + 1) {
            continue;
        }
        if (!cursor.anchor) {
            // The first area met that gives one merged child alone anchors a chain.
            cursor.anchor = p.original;
            anchor_met = true;
            anchor_top = p.top;
            anchor_x = p.x;
        } else if (!chain_end) {
            continue;
        }
        if (cursor.anchor == p.original) {
            cursor.chain.clear();
        }
        const std::int32_t reach =
            below ? sat_sub(*below, anchor_top) : std::numeric_limits<std::int32_t>::max();
        const std::int32_t limit =
            cursor.chain.empty() ? reach : std::min(reach, cursor.chain.back().reach);
        std::int32_t ends =
            sat_sub(sat_add(merged->top, areas.get(merged->original).height), anchor_top);
        ends = cursor.chain.empty() ? ends : std::min(ends, cursor.chain.back().ends);
        cursor.chain.push_back(BandCursor::Link{merged->original, sat_sub(merged->top, anchor_top),
                                                sat_sub(merged->x, anchor_x), limit, ends});
    }
    if (!anchor_met) {
        // The chain's anchor is past: a later area may anchor one anew.
        cursor.anchor.reset();
        cursor.chain.clear();
    }
    return band;
}

}  // namespace lorp
