#include "layout/paged/columns/column_page.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "layout/engine/saturating.h"

namespace lorp {

namespace {

// The columns of one segment at one height.
struct ColumnRun {
    std::vector<ColumnCut> cuts;
    std::int32_t notes = 0;  // the room of the footnotes its columns cite
    bool holds = false;      // the segment ends within the columns
};

// Fills the columns one after another, each in `height` less the footnotes
// cited in the columns before it that the asked room did not hold back.
Result<ColumnRun> run_columns(ColumnCutter& cutter, const ColumnSet& columns, ColumnAsk ask) {
    ColumnRun out;
    const std::int32_t height = ask.height;
    std::int32_t counted = 0;  // the room of footnotes counted so far in the try
    for (std::int32_t c = 0; c < columns.count; ++c) {
        ask.height = std::max(0, sat_sub(height, counted));
        Result<ColumnCut> cut = cutter.cut(ask);
        if (!cut) {
            return std::move(cut).error();
        }
        out.cuts.push_back(*cut);
        out.notes = sat_add(out.notes, cut->notes);
        if (cut->new_notes > 0) {
            counted = sat_add(counted, cut->new_notes);
            ask.first_note = 0;
        }
        if (!cut->end) {
            out.holds = true;
            break;
        }
        if (cut->page_break) {
            break;
        }
        ask.from = *cut->end;
    }
    return out;
}

// The room footnotes of `notes` take on a page, with the separator when
// they are its first.
std::int32_t with_separator(std::int32_t notes, std::int32_t first_note) {
    return notes > 0 ? sat_add(notes, first_note) : 0;
}

// A few turns find the room the columns leave their footnotes (below).
constexpr int kNoteTurns = 4;

}  // namespace

std::int32_t column_width(std::int32_t region_width, std::int32_t count, std::int32_t gap) {
    const std::int64_t gaps = std::int64_t{gap} * (count - 1);
    return clamp_to_int32(std::max<std::int64_t>(0, (region_width - gaps) / count));
}

Result<ColumnPage> fill_column_page(ColumnCutter& cutter, const ColumnSet& columns, bool& in_span) {
    ColumnPage page;
    std::size_t from = 0;
    std::int32_t y = 0;
    std::int32_t foot = columns.foot;  // the footnotes' room at the page's foot
    const std::int32_t full_width = clamp_to_int32(std::int64_t{columns.width} * columns.count +
                                                   std::int64_t{columns.gap} * (columns.count - 1));
    // Each turn places a segment and moves on, or ends the page; a segment
    // that holds nothing switches to the other kind, so two turns in a row
    // never stand still.
    for (int idle = 0; idle < 2;) {
        const std::int32_t room = std::max(0, sat_sub(sat_sub(columns.height, y), foot));
        const std::int32_t first_note = foot == 0 ? columns.separator : 0;
        if (in_span) {
            Result<ColumnCut> cut = cutter.cut(ColumnAsk{room, from, true, true, from, first_note});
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
            foot = sat_add(foot, with_separator(cut->notes, first_note));
            from = stop;
            in_span = false;
            continue;
        }
        // The footnotes go below every column: when those cited in a later
        // column leave an earlier one too tall, the columns are filled again
        // with their room held back. Each turn holds back what the last one
        // cited, and after a few the last stands, its footnotes going on to
        // the next page as far as they do not fit.
        std::int32_t held = 0;
        ColumnAsk ask{room, from, false, true, from, first_note};
        Result<ColumnRun> run = ColumnRun{};
        std::int32_t notes = 0;
        for (int turn = 1;; ++turn) {
            run = run_columns(cutter, columns, ask);
            if (!run) {
                return std::move(run).error();
            }
            notes = with_separator(run->notes, first_note);
            std::int32_t tallest = 0;
            for (const ColumnCut& cut : run->cuts) {
                tallest = std::max(tallest, cut.height);
            }
            if (std::int64_t{tallest} + notes <= room || notes <= held || turn == kNoteTurns) {
                break;
            }
            held = std::min(notes, room);
            const ColumnCut& last = run->cuts.back();
            ask =
                ColumnAsk{sat_sub(room, held), from, false, true, last.end.value_or(last.limit), 0};
        }
        const std::int32_t column_room = std::max(0, sat_sub(room, notes));
        constexpr std::size_t all_held = std::numeric_limits<std::size_t>::max();
        if (y > 0 && !run->cuts.empty() && run->cuts.front().overflows) {
            page.stop = from;
            return page;
        }
        if (run->holds) {
            // Balance: the least height that still holds the segment, its
            // spaces at their optimum, its footnotes all held back.
            std::int32_t low = 0;
            std::int32_t high = column_room;
            while (low <= high) {
                const std::int32_t mid = low + (high - low) / 2;
                Result<ColumnRun> trial =
                    run_columns(cutter, columns, ColumnAsk{mid, from, false, false, all_held, 0});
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
            tallest = std::max(tallest, std::min(cut.height, column_room));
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
        foot = sat_add(foot, notes);
        from = at;
        in_span = true;
    }
    // Nothing moves: what is left cannot be placed.
    page.stop = from;
    page.last = true;
    return page;
}

}  // namespace lorp
