/*
 * Chooses line breaks by least total demerits, in the Knuth–Plass manner. break_lines walks the
 * items once with running totals of width, stretch, shrink and fills; at each legal break,
 * try_break measures the line from every active break, keeps the cheapest line per fitness class
 * and drops active breaks that cannot go on. Active breaks form an index-linked list in slots_,
 * ordered by line, with freed slots reused; breaks_ keeps every break recorded, each pointing back
 * to the break its line starts after, so the winner leads back to the first line.
 */
#include "text/knuth_plass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace lorp {

namespace {

constexpr double infinite = std::numeric_limits<double>::infinity();

// Badness of the lines an emergency pass takes beyond the tolerance, and of
// overfull lines: 100|r|³ reaches it at r = 100.
constexpr double max_badness = 1e8;

constexpr std::uint8_t tight = 0;
constexpr std::uint8_t decent = 1;
constexpr std::uint8_t loose = 2;
constexpr std::uint8_t very_loose = 3;
constexpr std::size_t fitness_classes = 4;

// Ratio -0.6 is tight, 0.3 decent, 0.7 loose and 1.5 very loose.
std::uint8_t fitness_class(double ratio) {
    if (ratio < -0.5) {
        return tight;
    }
    if (ratio <= 0.5) {
        return decent;
    }
    return ratio <= 1 ? loose : very_loose;
}

// Per line: (1 + b + p)² for p ≥ 0, (1 + b)² - p² for a penalty that is
// negative but not forced, (1 + b)² for a forced break.
double line_demerits(double ratio, std::int32_t penalty) {
    // At r = 0.5 badness is 12.5 and at r = 1 it is 100; an infinite ratio is capped at
    // max_badness.
    const double badness = std::min(100 * std::abs(ratio * ratio * ratio), max_badness);
    const double base = 1 + badness;
    // Ratio 0 with penalty 50 gives 51² = 2601; penalty -50 gives 1 - 2500 = -2499, so a wanted
    // break can lower the total.
    if (penalty >= 0) {
        return (base + penalty) * (base + penalty);
    }
    if (penalty > always_break) {
        return base * base - static_cast<double>(penalty) * penalty;
    }
    return base * base;
}

// The adjustment ratio of a line of natural width `width` set in `target`:
// infinite when it must stretch or shrink and has nothing to do it with.
double adjustment_ratio(std::int64_t width, std::int64_t target, std::int64_t stretch,
                        std::int64_t shrink, std::int64_t fills) {
    // Fill glue makes any short line a perfect fit; otherwise 90000 set in 100000 with 20000 of
    // stretch gives 0.5.
    if (width < target) {
        if (fills > 0) {
            return 0;
        }
        return stretch > 0 ? static_cast<double>(target - width) / static_cast<double>(stretch)
                           : infinite;
    }
    // 105000 set in 100000 with 10000 of shrink gives -0.5; a ratio below -1 means the line stays
    // too long.
    if (width > target) {
        return shrink > 0 ? static_cast<double>(target - width) / static_cast<double>(shrink)
                          : -infinite;
    }
    return 0;
}

// The ratio a line reports: what its glue can actually take.
double reported_ratio(double ratio) {
    // Glue cannot shrink beyond its shrink, so a line past -1 reports -1, and a line with an
    // infinite ratio reports 0.
    return std::isfinite(ratio) ? std::max(ratio, -1.0) : 0.0;
}

bool is_box(const BreakItem& item) {
    return std::holds_alternative<Box>(item);
}

bool is_forced(const BreakItem& item) {
    const auto* penalty = std::get_if<Penalty>(&item);
    return penalty != nullptr && penalty->penalty <= always_break;
}

std::int32_t line_width(std::span<const std::int32_t> widths, std::uint32_t line) {
    if (widths.empty()) {
        return 0;
    }
    return widths[std::min<std::size_t>(line, widths.size()) - 1];
}

}  // namespace

std::optional<KnuthPlass::Breakpoint> KnuthPlass::breakpoint_at(const Run& run,
                                                                std::uint32_t item) {
    const BreakItem& at = run.items[item];
    if (std::holds_alternative<Glue>(at)) {
        // Glue breaks only right after a box, and such a break costs nothing.
        if (item > 0 && is_box(run.items[item - 1])) {
            return Breakpoint{0, 0, false, false};
        }
    } else if (const auto* penalty = std::get_if<Penalty>(&at)) {
        const bool forced = penalty->penalty <= always_break;
        const bool offered =
            penalty->penalty < never_break && (run.pass.hyphenate || !penalty->flagged);
        if (forced || offered) {
            return Breakpoint{penalty->width, penalty->penalty, penalty->flagged, forced};
        }
    }
    return std::nullopt;
}

const KnuthPlass::LineStart& KnuthPlass::line_start_after(const Run& run, std::uint32_t item,
                                                          const Totals& sum) {
    // Calls come with increasing items. A break before the line start found last lies in the same
    // run of glue and penalties, so its next line starts at that same box with the same totals.
    if (item < last_start_.item) {
        return last_start_;
    }
    Totals before = sum;
    std::uint32_t i = item;
    for (; i < run.items.size(); ++i) {
        const BreakItem& dropped = run.items[i];
        // The scan stops at the next box or forced penalty; the glue it passes is dropped by the
        // break, so it goes into the totals the next line is measured from.
        if (i > item && (is_box(dropped) || is_forced(dropped))) {
            break;
        }
        if (const auto* glue = std::get_if<Glue>(&dropped)) {
            before.add(*glue);
        }
    }
    last_start_ = LineStart{i, before};
    return last_start_;
}

std::uint32_t KnuthPlass::activate(std::uint32_t item, const Breakpoint& at, const Candidate& from,
                                   const LineStart& next_line, std::uint32_t previous) {
    breaks_.push_back(Break{item, from.from, reported_ratio(from.ratio)});
    // The link to rewrite: the list head, or the next of the node the new one follows, so it is
    // spliced in right after previous.
    std::uint32_t& link = previous == no_item ? active_ : slots_[previous].next;
    const Active active{.next_line = next_line,
                        .demerits = from.demerits,
                        .brk = static_cast<std::uint32_t>(breaks_.size() - 1),
                        .line = from.line,
                        .next = link,
                        .fitness = fitness_class(from.ratio),
                        .flagged = at.flagged};
    std::uint32_t slot = 0;
    if (free_slots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
    } else {
        slot = free_slots_.back();
        free_slots_.pop_back();
    }
    link = slot;
    if (slot == slots_.size()) {
        slots_.push_back(active);
    } else {
        slots_[slot] = active;
    }
    return slot;
}

void KnuthPlass::deactivate(std::uint32_t slot, std::uint32_t previous) {
    (previous == no_item ? active_ : slots_[previous].next) = slots_[slot].next;
    // Only the slot is freed: the Break it named stays in breaks_, where later breaks may still
    // lead back through it.
    free_slots_.push_back(slot);
}

void KnuthPlass::try_break(const Run& run, std::uint32_t item, const Breakpoint& at,
                           const Totals& sum) {
    const LineBreakParams& params = run.params;
    // Lines from this number on all have the last width, so the active breaks
    // that start them compete as one group.
    const auto same_width_from =
        static_cast<std::uint32_t>(std::max<std::size_t>(params.line_widths.size(), 1));
    auto group_of = [same_width_from](const Active& active) {
        return std::min(active.line + 1, same_width_from);
    };
    // The emergency pass's way out: of the breaks dropped here because their
    // line overflows, the one whose line overflows least.
    std::int64_t least_overflow = std::numeric_limits<std::int64_t>::max();
    Candidate overflowing{infinite, no_item, 0, 0};

    std::uint32_t previous = no_item;
    std::uint32_t a = active_;
    while (a != no_item) {
        std::array<Candidate, fitness_classes> best;
        best.fill(Candidate{infinite, no_item, 0, 0});
        double least = infinite;
        const std::uint32_t group = group_of(slots_[a]);
        while (a != no_item && group_of(slots_[a]) == group) {
            const Active& node = slots_[a];
            const std::uint32_t next = node.next;
            if (node.next_line.item > item) {
                // This break lies among the items the node's own break drops.
                previous = a;
                a = next;
                continue;
            }
            const std::uint32_t line = node.line + 1;
            const std::int64_t target = line_width(params.line_widths, line);
            const Totals& begin = node.next_line.before;
            // The break's own width, a hyphen's, counts on the line ending here.
            const std::int64_t width = sum.width - begin.width + at.width;
            const std::int64_t shrink = sum.shrink - begin.shrink;
            const double ratio = adjustment_ratio(width, target, sum.stretch - begin.stretch,
                                                  shrink, sum.fills - begin.fills);
            const bool overfull = ratio < -1;
            // An emergency pass takes any ratio short of overfull, even an infinite one.
            if (!overfull && (ratio <= run.pass.tolerance || run.pass.emergency)) {
                const std::uint8_t fitness = fitness_class(ratio);
                double demerits = node.demerits + line_demerits(ratio, at.penalty);
                // Neighbouring lines more than one fitness class apart, such as tight after loose,
                // cost fitness_demerits more.
                if (std::abs(fitness - node.fitness) > 1) {
                    demerits += params.fitness_demerits;
                }
                if (at.flagged && node.flagged) {
                    demerits += params.flagged_demerits;
                }
                if (demerits < best[fitness].demerits) {
                    best[fitness] = Candidate{demerits, node.brk, line, ratio};
                }
                least = std::min(least, demerits);
            }
            if (overfull && run.pass.emergency) {
                const std::int64_t overflow = width - target - shrink;
                const double demerits = node.demerits + line_demerits(ratio, at.penalty);
                if (overflow < least_overflow ||
                    (overflow == least_overflow && demerits < overflowing.demerits)) {
                    least_overflow = overflow;
                    overflowing = Candidate{demerits, node.brk, line, ratio};
                }
            }
            // No line may carry on past a forced break, so every node reaching one is dropped; the
            // breaks activated here take over.
            if (overfull || at.forced) {
                deactivate(a, previous);
            } else {
                previous = a;
            }
            a = next;
        }
        // The new breaks go before the next group, keeping the list in line order.
        if (least < infinite) {
            const LineStart& next_line = line_start_after(run, item, sum);
            for (const Candidate& candidate : best) {
                // Candidates within fitness_demerits of the group's cheapest become active: with
                // least 100 and fitness_demerits 3000, one of 2500 is kept and one of 3200 is not.
                if (candidate.demerits <= least + params.fitness_demerits) {
                    previous = activate(item, at, candidate, next_line, previous);
                }
            }
        }
    }
    // When no active break is left, the emergency pass keeps the line that overflows least, so it
    // can still finish.
    if (run.pass.emergency && active_ == no_item && overflowing.from != no_item) {
        activate(item, at, overflowing, line_start_after(run, item, sum), no_item);
    }
}

LineBreakOutcome KnuthPlass::break_lines(std::span<const BreakItem> items,
                                         const LineBreakParams& params, const BreakPass& pass,
                                         std::vector<LineBreak>& lines) {
    lines.clear();
    if (items.empty()) {
        return LineBreakOutcome::Found;
    }
    // Item indices must stay below no_item, which marks the root break and the ends of the lists.
    if (items.size() >= no_item) {
        return LineBreakOutcome::Infeasible;
    }
    const Run run{items, params, pass};
    breaks_.clear();
    slots_.clear();
    free_slots_.clear();
    active_ = no_item;
    last_start_ = LineStart{};
    activate(no_item, Breakpoint{0, 0, false, false}, Candidate{0, no_item, 0, 0}, LineStart{},
             no_item);

    const auto n = static_cast<std::uint32_t>(items.size());
    // A list that does not end with a forced break ends as if it did.
    const std::uint32_t last = is_forced(items.back()) ? n - 1 : n;
    Totals sum;  // over the items before i
    for (std::uint32_t i = 0; i <= last; ++i) {
        const std::optional<Breakpoint> at =
            i < n ? breakpoint_at(run, i) : Breakpoint{0, always_break, false, true};
        if (at) {
            try_break(run, i, *at, sum);
            if (active_ == no_item) {
                return LineBreakOutcome::Infeasible;
            }
        }
        // An item counts after its break is tried: breaking at glue drops it.
        if (i == n) {
            break;
        }
        if (const auto* box = std::get_if<Box>(&items[i])) {
            sum.width += box->width;
        } else if (const auto* glue = std::get_if<Glue>(&items[i])) {
            sum.add(*glue);
        }
    }

    // Only breaks at the last item remain active.
    std::uint32_t best = active_;
    for (std::uint32_t a = slots_[active_].next; a != no_item; a = slots_[a].next) {
        if (slots_[a].demerits < slots_[best].demerits) {
            best = a;
        }
    }
    // Each break points back to the one its line starts after, so the walk collects breaks from
    // the last line up.
    for (std::uint32_t b = slots_[best].brk; breaks_[b].item != no_item; b = breaks_[b].previous) {
        lines.push_back(LineBreak{breaks_[b].item, breaks_[b].ratio});
    }
    std::reverse(lines.begin(), lines.end());
    return LineBreakOutcome::Found;
}

std::size_t KnuthPlass::break_lines(std::span<const BreakItem> items, const LineBreakParams& params,
                                    std::span<const BreakPass> passes,
                                    std::vector<LineBreak>& lines) {
    // Returns the index of the first pass that found a layout, or passes.size() with lines left
    // empty when none did.
    for (std::size_t i = 0; i < passes.size(); ++i) {
        if (break_lines(items, params, passes[i], lines) == LineBreakOutcome::Found) {
            return i;
        }
    }
    return passes.size();
}

}  // namespace lorp
