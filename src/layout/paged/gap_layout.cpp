#include "layout/paged/gap_layout.h"

#include <algorithm>

#include "layout/engine/saturating.h"

namespace lorp {

namespace {

// Lays out the edges [first, last) from y: fills offsets[i] for each and
// answers the y past the last. Runs of spaces are resolved as a whole; a run
// at the front or back is resolved as leading or trailing a page when asked.
// Each run's space goes where the run is nearest the break position `pivot`
// (edges before it end the page): at the back of a run before it, the front
// of a run after it, and at the pivot itself for a run across it.
class EdgeRunPlacer {
public:
    EdgeRunPlacer(std::span<const GapEdge> edges, std::vector<std::int32_t>& offsets)
        : edges_(edges), offsets_(offsets) {}

    std::int32_t place(std::size_t first, std::size_t last, std::int32_t y, bool leading_at_break,
                       bool trailing_at_break, std::size_t pivot) {
        // Spaces of a run: the space of every edge from run_first to the
        // edge that ends it, where an end's space follows its thickness and
        // a start's precedes it.
        std::size_t i = first;
        bool at_front = true;
        while (i < last) {
            // A run starts at edge i's space and takes in later spaces while
            // the thickness between them is 0.
            std::size_t run_last = i;  // last edge whose space is in the run
            while (run_last + 1 < last && thickness_between(run_last, run_last + 1) == 0) {
                ++run_last;
            }
            const bool at_back = run_last + 1 == last && thickness_after(run_last) == 0;
            const bool front = at_front && thickness_before(i) == 0;
            specifiers_.clear();
            for (std::size_t k = i; k <= run_last; ++k) {
                specifiers_.push_back(edges_[k].space);
            }
            const bool at_break = (front && leading_at_break) || (at_back && trailing_at_break);
            const ResolvedSpace resolved =
                resolve_spaces(specifiers_, at_break ? SpaceEdge::AtBreak : SpaceEdge::Inside);
            const std::int32_t space = resolved.optimum;
            shrink = sat_add(shrink, std::max(0, sat_sub(resolved.optimum, resolved.minimum)));
            const std::size_t holder = run_last < pivot ? run_last : i >= pivot ? i : pivot - 1;
            for (std::size_t k = i; k <= run_last; ++k) {
                const GapEdge& e = edges_[k];
                const std::int32_t mine = k == holder ? space : 0;
                if (e.is_start) {
                    y = sat_add(y, mine);
                    offsets_[k] = y;
                    y = sat_add(y, e.thickness);
                } else {
                    y = sat_add(y, e.thickness);
                    offsets_[k] = y;
                    y = sat_add(y, mine);
                }
            }
            at_front = false;
            i = run_last + 1;
        }
        return y;
    }

private:
    // Thickness standing between the spaces of edges a and a + 1.
    std::int32_t thickness_between(std::size_t a, std::size_t b) const {
        return sat_add(thickness_after(a), thickness_before(b));
    }
    // Thickness between an edge's space and what follows the edge.
    std::int32_t thickness_after(std::size_t k) const {
        return edges_[k].is_start ? edges_[k].thickness : 0;
    }
    // Thickness between what precedes an edge and its space.
    std::int32_t thickness_before(std::size_t k) const {
        return edges_[k].is_start ? 0 : edges_[k].thickness;
    }

public:
    // What the runs placed so far may give up.
    std::int32_t shrink = 0;

private:
    std::span<const GapEdge> edges_;
    std::vector<std::int32_t>& offsets_;
    std::vector<SpaceSpecifier> specifiers_;
};

}  // namespace

void lay_out_gap(const GapEdges& in, GapLayout& out) {
    const std::span<const GapEdge> edges = in.edges;
    const std::size_t n = edges.size();
    std::size_t break_index = n;
    for (std::size_t i = 0; i < n && !in.flow_end; ++i) {
        if (edges[i].is_start) {
            break_index = i;
            break;
        }
    }
    out.break_index = break_index;
    out.offsets.assign(n, 0);
    out.offsets_at_break.assign(n, 0);

    // Within a page: one pass over all edges, so that a run across the
    // break position is resolved as one.
    {
        EdgeRunPlacer placer(edges, out.offsets);
        out.gap.within = placer.place(0, n, 0, false, false, break_index);
        out.gap.shrink = std::min(placer.shrink, std::max(0, out.gap.within));
    }

    // At a break.
    {
        EdgeRunPlacer placer(edges, out.offsets_at_break);
        const std::int32_t end =
            placer.place(0, break_index, 0, false, in.retained_end == 0, break_index);
        out.gap.page_end = sat_add(end, in.retained_end);
        out.gap.page_start = placer.place(break_index, n, in.retained_start, in.retained_start == 0,
                                          false, break_index);
    }
}

}  // namespace lorp
