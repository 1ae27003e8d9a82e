/*
 * Turns a run of adjacent space-specifiers into one resolved space in up to three passes over the
 * same span. The first pass sums the forced specifiers and returns early if there are any. The
 * second pass picks the winning precedence and optimum. The third pass narrows minimum and maximum
 * among the specifiers matching both. The edge decides, through one predicate, which specifiers
 * count at all.
 */
#include "layout/paged/space_resolution.h"

#include <algorithm>
#include <limits>

#include "layout/engine/saturating.h"

namespace lorp {

ResolvedSpace resolve_spaces(std::span<const SpaceSpecifier> specifiers, SpaceEdge edge) {
    // At a break only non-conditional specifiers count; inside a page all of them do.
    const auto counts = [edge](const SpaceSpecifier& s) {
        return edge == SpaceEdge::Inside || !s.conditional;
    };

    ResolvedSpace forced_sum;
    bool any_forced = false;
    for (const SpaceSpecifier& s : specifiers) {
        if (counts(s) && s.forced) {
            any_forced = true;
            // The sums saturate, so many large forced spaces stop at the int32 limit rather than
            // wrapping.
            forced_sum.minimum = sat_add(forced_sum.minimum, s.minimum);
            forced_sum.optimum = sat_add(forced_sum.optimum, s.optimum);
            forced_sum.maximum = sat_add(forced_sum.maximum, s.maximum);
        }
    }
    if (any_forced) {
        return forced_sum;
    }

    bool any = false;
    std::int32_t precedence = std::numeric_limits<std::int32_t>::min();
    std::int32_t optimum = std::numeric_limits<std::int32_t>::min();
    for (const SpaceSpecifier& s : specifiers) {
        if (!counts(s)) {
            continue;
        }
        // The first counted specifier always sets the pair; after that, a higher precedence, or an
        // equal one with a greater optimum, replaces it. E.g. precedence 1 with optimum 6000 and
        // precedence 2 with optimum 4000 pick 4000.
        if (!any || s.precedence > precedence ||
            (s.precedence == precedence && s.optimum > optimum)) {
            precedence = s.precedence;
            optimum = s.optimum;
        }
        any = true;
    }
    if (!any) {
        return ResolvedSpace{};
    }
    // Starts at the widest range so the first matching specifier sets both ends. E.g. two ties
    // with minima 3000 and 5000 give 5000, then clamped to an optimum of 4000.
    ResolvedSpace out{std::numeric_limits<std::int32_t>::min(), optimum,
                      std::numeric_limits<std::int32_t>::max()};
    for (const SpaceSpecifier& s : specifiers) {
        if (counts(s) && s.precedence == precedence && s.optimum == optimum) {
            out.minimum = std::max(out.minimum, s.minimum);
            out.maximum = std::min(out.maximum, s.maximum);
        }
    }
    // A minimum past the optimum (or a maximum below it) is read as the optimum.
    out.minimum = std::min(out.minimum, optimum);
    out.maximum = std::max(out.maximum, optimum);
    return out;
}

}  // namespace lorp
