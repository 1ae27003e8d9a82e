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
    const double badness = std::min(100 * std::abs(ratio * ratio * ratio), max_badness);
    const double base = 1 + badness;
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
    if (width < target) {
        if (fills > 0) {
            return 0;
        }
        return stretch > 0 ? static_cast<double>(target - width) / static_cast<double>(stretch)
                           : infinite;
    }
    if (width > target) {
        return shrink > 0 ? static_cast<double>(target - width) / static_cast<double>(shrink)
                          : -infinite;
    }
    return 0;
}

// The ratio a line reports: what its glue can actually take.
double reported_ratio(double ratio) {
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

void KnuthPlass::prepare(std::span<const BreakItem> items) {
    const std::size_t n = items.size();
    totals_.resize(n + 1);
    totals_[0] = Totals{};
    for (std::size_t i = 0; i < n; ++i) {
        Totals sum = totals_[i];
        if (const auto* box = std::get_if<Box>(&items[i])) {
            sum.width += box->width;
        } else if (const auto* glue = std::get_if<Glue>(&items[i])) {
            sum.width += glue->width;
            if (glue->stretch == fill_stretch) {
                ++sum.fills;
            } else {
                sum.stretch += glue->stretch;
            }
            sum.shrink += glue->shrink;
        }
        totals_[i + 1] = sum;
    }
    // A break drops the glue and penalties after it, up to the next box or
    // forced break.
    line_start_.resize(n + 1);
    line_start_[n] = static_cast<std::uint32_t>(n);
    for (std::size_t i = n; i-- > 0;) {
        const std::size_t next = i + 1;
        line_start_[i] = next == n || is_box(items[next]) || is_forced(items[next])
                             ? static_cast<std::uint32_t>(next)
                             : line_start_[next];
    }
}

std::uint32_t KnuthPlass::add_node(std::uint32_t item, const Breakpoint& at,
                                   const Candidate& from) {
    nodes_.push_back(Node{item, line_start_[item], from.line, from.from, no_item,
                          fitness_class(from.ratio), at.flagged, from.demerits,
                          reported_ratio(from.ratio)});
    return static_cast<std::uint32_t>(nodes_.size() - 1);
}

void KnuthPlass::try_break(std::uint32_t item, const Breakpoint& at, const LineBreakParams& params,
                           const BreakPass& pass) {
    // Lines from this number on all have the last width, so the active nodes
    // that start them compete as one group.
    const auto same_width_from =
        static_cast<std::uint32_t>(std::max<std::size_t>(params.line_widths.size(), 1));
    auto group_of = [same_width_from](const Node& node) {
        return std::min(node.line + 1, same_width_from);
    };
    // The emergency pass's way out: of the nodes dropped here because their
    // line overflows, the one whose line overflows least.
    std::int64_t least_overflow = std::numeric_limits<std::int64_t>::max();
    Candidate overflowing{infinite, no_item, 0, 0};

    std::uint32_t previous = no_item;
    std::uint32_t a = active_;
    while (a != no_item) {
        std::array<Candidate, fitness_classes> best;
        best.fill(Candidate{infinite, no_item, 0, 0});
        double least = infinite;
        const std::uint32_t group = group_of(nodes_[a]);
        while (a != no_item && group_of(nodes_[a]) == group) {
            const Node& node = nodes_[a];
            const std::uint32_t next = node.next;
            if (node.start > item) {
                // This break lies among the items the node's own break drops.
                previous = a;
                a = next;
                continue;
            }
            const std::uint32_t line = node.line + 1;
            const std::int64_t target = line_width(params.line_widths, line);
            const Totals& end = totals_[item];
            const Totals& begin = totals_[node.start];
            const std::int64_t width = end.width - begin.width + at.width;
            const std::int64_t shrink = end.shrink - begin.shrink;
            const double ratio = adjustment_ratio(width, target, end.stretch - begin.stretch,
                                                  shrink, end.fills - begin.fills);
            const bool overfull = ratio < -1;
            if (overfull || at.forced) {
                (previous == no_item ? active_ : nodes_[previous].next) = next;
                if (overfull && pass.emergency) {
                    const std::int64_t overflow = width - target - shrink;
                    const double demerits = node.demerits + line_demerits(ratio, at.penalty);
                    if (overflow < least_overflow ||
                        (overflow == least_overflow && demerits < overflowing.demerits)) {
                        least_overflow = overflow;
                        overflowing = Candidate{demerits, a, line, ratio};
                    }
                }
            } else {
                previous = a;
            }
            if (!overfull && (ratio <= pass.tolerance || pass.emergency)) {
                const std::uint8_t fitness = fitness_class(ratio);
                double demerits = node.demerits + line_demerits(ratio, at.penalty);
                if (std::abs(fitness - node.fitness) > 1) {
                    demerits += params.fitness_demerits;
                }
                if (at.flagged && node.flagged) {
                    demerits += params.flagged_demerits;
                }
                if (demerits < best[fitness].demerits) {
                    best[fitness] = Candidate{demerits, a, line, ratio};
                }
                least = std::min(least, demerits);
            }
            a = next;
        }
        // The new nodes go before the next group, keeping the list in line order.
        if (least < infinite) {
            for (const Candidate& candidate : best) {
                if (candidate.demerits <= least + params.fitness_demerits) {
                    const std::uint32_t added = add_node(item, at, candidate);
                    nodes_[added].next = a;
                    (previous == no_item ? active_ : nodes_[previous].next) = added;
                    previous = added;
                }
            }
        }
    }
    if (pass.emergency && active_ == no_item && overflowing.from != no_item) {
        active_ = add_node(item, at, overflowing);
    }
}

LineBreakOutcome KnuthPlass::break_lines(std::span<const BreakItem> items,
                                         const LineBreakParams& params, const BreakPass& pass,
                                         std::vector<LineBreak>& lines) {
    lines.clear();
    if (items.empty()) {
        return LineBreakOutcome::Found;
    }
    prepare(items);
    nodes_.clear();
    nodes_.push_back(Node{no_item, 0, 0, no_item, no_item, decent, false, 0, 0});
    active_ = 0;

    const auto n = static_cast<std::uint32_t>(items.size());
    // A list that does not end with a forced break ends as if it did.
    const std::uint32_t last = is_forced(items.back()) ? n - 1 : n;
    for (std::uint32_t i = 0; i <= last; ++i) {
        std::optional<Breakpoint> at;
        if (i == n) {
            at = Breakpoint{0, always_break, false, true};
        } else if (std::holds_alternative<Glue>(items[i])) {
            if (i > 0 && is_box(items[i - 1])) {
                at = Breakpoint{0, 0, false, false};
            }
        } else if (const auto* penalty = std::get_if<Penalty>(&items[i])) {
            const bool forced = penalty->penalty <= always_break;
            if (forced ||
                (penalty->penalty < never_break && (pass.hyphenate || !penalty->flagged))) {
                at = Breakpoint{penalty->width, penalty->penalty, penalty->flagged, forced};
            }
        }
        if (!at) {
            continue;
        }
        try_break(i, *at, params, pass);
        if (active_ == no_item) {
            return LineBreakOutcome::Infeasible;
        }
    }

    // Only nodes at the last break remain active.
    std::uint32_t best = active_;
    for (std::uint32_t a = nodes_[active_].next; a != no_item; a = nodes_[a].next) {
        if (nodes_[a].demerits < nodes_[best].demerits) {
            best = a;
        }
    }
    for (std::uint32_t node = best; nodes_[node].item != no_item; node = nodes_[node].previous) {
        lines.push_back(LineBreak{nodes_[node].item, nodes_[node].ratio});
    }
    std::reverse(lines.begin(), lines.end());
    return LineBreakOutcome::Found;
}

std::size_t KnuthPlass::break_lines(std::span<const BreakItem> items, const LineBreakParams& params,
                                    std::span<const BreakPass> passes,
                                    std::vector<LineBreak>& lines) {
    for (std::size_t i = 0; i < passes.size(); ++i) {
        if (break_lines(items, params, passes[i], lines) == LineBreakOutcome::Found) {
            return i;
        }
    }
    return passes.size();
}

}  // namespace lorp
