/*
 * Assigns graphics states for area opacities and merges alphas that agree within the double
 * epsilon. An ordered multimap is searched over that window. register_opacity_states walks the
 * arena in id order with a fresh registry, so the indices of new states follow first use.
 */
#include "render/pdf/opacity_states.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lorp {

void OpacityStates::note(AreaId id, const Area& area, std::vector<PdfExtGState>& states,
                         std::unordered_map<AreaId, std::size_t>& state_of_area) {
    constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
    const std::optional<double>& opacity = area.traits->opacity;
    // An area gets no state when its opacity is missing or within the epsilon of 1. A NaN opacity
    // also fails the comparison and is skipped.
    if (!opacity || !(std::fabs(*opacity - 1) > kEpsilon)) {
        return;
    }
    const double alpha = *opacity;
    // If nothing matches, found keeps states.size(), which is exactly the index the new state
    // receives.
    std::size_t found = states.size();
    for (auto it = by_alpha_.lower_bound(alpha - kEpsilon);
         it != by_alpha_.end() && it->first <= alpha + kEpsilon; ++it) {
        found = std::min(found, it->second);  // the earliest matching state
    }
    if (found == states.size()) {
        states.push_back(PdfExtGState{alpha, alpha});
        by_alpha_.emplace(alpha, found);
    }
    state_of_area.emplace(id, found);
}

void register_opacity_states(const AreaTree& tree, std::vector<PdfExtGState>& states,
                             std::unordered_map<AreaId, std::size_t>& state_of_area) {
    OpacityStates registry;
    for (AreaId id = 0; id < tree.size(); ++id) {
        registry.note(id, tree.get(id), states, state_of_area);
    }
}

}  // namespace lorp
