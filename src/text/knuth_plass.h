#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "text/break_items.h"

namespace lorp {

// One run of the line breaker. A paragraph is usually tried in up to three
// passes, keeping the first that finds breaks: tolerance 1 without
// hyphenation; then with hyphenation (or, where the text is not hyphenated,
// tolerance 5); then an emergency pass at tolerance 20.
struct BreakPass {
    double tolerance = 1.0;  // the largest adjustment ratio a line may take
    bool hyphenate = false;  // flagged penalties are places to break
    bool emergency = false;  // always finds breaks; see KnuthPlass
};

struct LineBreakParams {
    // Line i (from 0) is line_widths[min(i, size - 1)] wide: a list whose last
    // width repeats. Empty is read as one line width of 0.
    std::span<const std::int32_t> line_widths;
    double fitness_demerits = 50;  // for adjacent lines two or more fitness classes apart
    double flagged_demerits = 50;  // for two flagged breaks in a row
};

struct LineBreak {
    // The glue or penalty the line ends at; items.size() for the end of a
    // list that does not finish with a forced break.
    std::uint32_t item = 0;
    // How much the line's glue adjusts: each glue takes ratio × its stretch
    // when ratio ≥ 0, and -ratio × its shrink when ratio < 0. It lies in
    // [-1, tolerance] except after an emergency: an overfull line gets -1 (or 0
    // with nothing to shrink), and a loose line with nothing to stretch gets 0.
    double ratio = 0;

    friend bool operator==(const LineBreak&, const LineBreak&) = default;
};

enum class LineBreakOutcome : std::uint8_t { Found, Infeasible };

// Total-fit line breaking (Knuth and Plass): of all ways to break the items
// into lines whose adjustment ratios lie within [-1, tolerance], it finds the
// one with the fewest total demerits, (1 + 100|r|³ + p)² per line for a penalty
// p ≥ 0, (1 + 100|r|³)² - p² for -1000 < p < 0 and (1 + 100|r|³)² for a forced
// break, plus the fitness and flagged demerits. Looseness is 0.
//
// An emergency pass takes lines of any looseness (badness capped at 10^8) and,
// where every way to reach a break would overflow, breaks anyway after the
// line that overflows least: a box wider than the line ends up alone on an
// overfull line, and the breaker never stalls.
//
// Time is linear in the items: the active breaks are those whose line can
// still fit, so their number is bounded by what fits on a line, given content
// that takes room and few places to break between two boxes (the builder's
// items hold at most one). Memory is 16 bytes per break taken into account
// plus the active ones. The breaker keeps its buffers between calls; make one
// per thread and reuse it.
class KnuthPlass {
public:
    // Replaces `lines` with the chosen breaks, in order; on Infeasible it is
    // left empty. Items that are empty give no lines; lists of 2^32 - 1 items
    // or more are Infeasible.
    LineBreakOutcome break_lines(std::span<const BreakItem> items, const LineBreakParams& params,
                                 const BreakPass& pass, std::vector<LineBreak>& lines);

    // Runs `passes` in order until one finds breaks and returns its index, or
    // passes.size() when none does (a final emergency pass always does).
    std::size_t break_lines(std::span<const BreakItem> items, const LineBreakParams& params,
                            std::span<const BreakPass> passes, std::vector<LineBreak>& lines);

private:
    // Sums of the boxes and glue from the paragraph's start up to an item;
    // glue of fill_stretch counts in `fills` instead of `stretch`.
    struct Totals {
        std::int64_t width = 0;
        std::int64_t stretch = 0;
        std::int64_t shrink = 0;
        std::int64_t fills = 0;

        void add(const Glue& glue) {
            width += glue.width;
            if (glue.stretch == fill_stretch) {
                ++fills;
            } else {
                stretch += glue.stretch;
            }
            shrink += glue.shrink;
        }
    };
    // Where the line after a break starts: past the glue and penalties the
    // break drops, at the next box or forced break.
    struct LineStart {
        std::uint32_t item = 0;
        Totals before;  // over the items before it
    };
    // A break on the best way to some later break: the arena the answer is
    // read back from, 16 bytes a break.
    struct Break {
        std::uint32_t item;      // no_item for the paragraph's start
        std::uint32_t previous;  // the break before it
        double ratio;            // of the line ending here
    };
    // A break whose next line may still end at a later one. The active breaks
    // are linked in a list ordered by line number; slots of breaks that leave
    // it are reused, so this holds only about a line's worth.
    struct Active {
        LineStart next_line;
        double demerits;       // in total, from the paragraph's start
        std::uint32_t brk;     // in breaks_
        std::uint32_t line;    // lines ended by this break
        std::uint32_t next;    // the next active slot
        std::uint8_t fitness;  // tight, decent, loose, very loose: 0 to 3
        bool flagged;
    };
    // What breaking at an item costs.
    struct Breakpoint {
        std::int32_t width;  // typeset when the line ends here
        std::int32_t penalty;
        bool flagged;
        bool forced;
    };
    // The best way found to end a line at the current break, per fitness class.
    struct Candidate {
        double demerits;
        std::uint32_t from;  // the break the line starts after, in breaks_
        std::uint32_t line;
        double ratio;
    };
    // One call's inputs.
    struct Run {
        std::span<const BreakItem> items;
        const LineBreakParams& params;
        const BreakPass& pass;
    };

    // The break an item offers: glue right after a box, a penalty below
    // never_break unless flagged in a pass that does not hyphenate.
    static std::optional<Breakpoint> breakpoint_at(const Run& run, std::uint32_t item);
    void try_break(const Run& run, std::uint32_t item, const Breakpoint& at, const Totals& sum);
    const LineStart& line_start_after(const Run& run, std::uint32_t item, const Totals& sum);
    // Adds the break at `item` reached by `from` to the active list, after
    // slot `previous` (no_item: at the head); returns its slot.
    std::uint32_t activate(std::uint32_t item, const Breakpoint& at, const Candidate& from,
                           const LineStart& next_line, std::uint32_t previous);
    // Takes `slot`, which follows `previous`, off the active list.
    void deactivate(std::uint32_t slot, std::uint32_t previous);

    static constexpr std::uint32_t no_item = UINT32_MAX;

    std::vector<Break> breaks_;
    std::vector<Active> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::uint32_t active_ = no_item;  // head of the active list
    // The line start found for the last break: the same for every break
    // before it, so each run of dropped items is scanned once.
    LineStart last_start_;
};

}  // namespace lorp
