#include "layout/paged/columns/column_page.h"

#include <algorithm>

#include "layout/engine/saturating.h"

namespace lorp {

namespace {

// The columns of one segment at one height.
struct ColumnRun {
    std::vector<ColumnCut> cuts;
    bool holds = false;  // the segment ends within the columns
};

Result<ColumnRun> run_columns(ColumnCutter& cutter, const ColumnSet& columns, std::size_t from,
                              std::int32_t height, bool may_shrink = true) {
    ColumnRun out;
    std::size_t at = from;
    for (std::int32_t c = 0; c < columns.count; ++c) {
        Result<ColumnCut> cut = cutter.cut(height, at, false, may_shrink);
        if (!cut) {
            return std::move(cut).error();
        }
        out.cuts.push_back(*cut);
        if (!cut->end) {
            out.holds = true;
            break;
        }
        if (cut->page_break) {
            break;
        }
        at = *cut->end;
    }
    return out;
}

}  // namespace

std::int32_t column_width(std::int32_t region_width, std::int32_t count, std::int32_t gap) {
    const std::int64_t gaps = std::int64_t{gap} * (count - 1);
    return clamp_to_int32(std::max<std::int64_t>(0, (region_width - gaps) / count));
}

Result<ColumnPage> fill_column_page(ColumnCutter& cutter, const ColumnSet& columns, bool& in_span) {
    ColumnPage page;
    std::size_t from = 0;
    std::int32_t y = 0;
    const std::int32_t full_width = clamp_to_int32(std::int64_t{columns.width} * columns.count +
                                                   std::int64_t{columns.gap} * (columns.count - 1));
    // Each turn places a segment and moves on, or ends the page; a segment
    // that holds nothing switches to the other kind, so two turns in a row
    // never stand still.
    for (int idle = 0; idle < 2;) {
        const std::int32_t room = std::max(0, sat_sub(columns.height, y));
        if (in_span) {
            Result<ColumnCut> cut = cutter.cut(room, from, true, true);
            if (!cut) {
                return std::move(cut).error();
            }
            if (y > 0 && (cut->overflows || cut->forbidden)) {
                // The block starts on the next page rather than overflow this
                // one or break where it may not.
                page.stop = from;
                return page;
            }
            const std::size_t stop = cut->end.value_or(cut->limit);
            page.pieces.push_back(
                FlowPiece{from, stop, cut->squeeze, Rect{0, y, full_width, cut->height}});
            if (cut->end || cut->flow_end) {
                page.stop = stop;
                page.last = !cut->end;
                return page;
            }
            idle = stop == from ? idle + 1 : 0;
            y = sat_add(y, std::min(cut->height, room));
            from = stop;
            in_span = false;
            continue;
        }
        Result<ColumnRun> run = run_columns(cutter, columns, from, room);
        if (!run) {
            return std::move(run).error();
        }
        if (y > 0 && !run->cuts.empty() && run->cuts.front().overflows) {
            page.stop = from;
            return page;
        }
        if (run->holds) {
            // Balance: the least height that still holds the segment, its
            // spaces at their optimum.
            std::int32_t low = 0;
            std::int32_t high = room;
            while (low <= high) {
                const std::int32_t mid = low + (high - low) / 2;
                Result<ColumnRun> trial = run_columns(cutter, columns, from, mid, false);
                if (!trial) {
                    return std::move(trial).error();
                }
                if (trial->holds) {
                    run = std::move(trial);
                    high = mid - 1;
                } else {
                    low = mid + 1;
                }
            }
        }
        std::int32_t tallest = 0;
        std::size_t at = from;
        for (std::size_t c = 0; c < run->cuts.size(); ++c) {
            const ColumnCut& cut = run->cuts[c];
            const std::size_t stop = cut.end.value_or(cut.limit);
            if (stop != at) {
                const std::int32_t x = clamp_to_int32((std::int64_t{columns.width} + columns.gap) *
                                                      static_cast<std::int64_t>(c));
                page.pieces.push_back(
                    FlowPiece{at, stop, cut.squeeze, Rect{x, y, columns.width, cut.height}});
            }
            tallest = std::max(tallest, std::min(cut.height, room));
            at = stop;
        }
        if (!run->holds) {
            page.stop = at;
            return page;
        }
        if (run->cuts.back().flow_end) {
            page.stop = at;
            page.last = true;
            return page;
        }
        idle = at == from ? idle + 1 : 0;
        y = sat_add(y, tallest);
        from = at;
        in_span = true;
    }
    // Nothing moves: what is left cannot be placed.
    page.stop = from;
    page.last = true;
    return page;
}

}  // namespace lorp
