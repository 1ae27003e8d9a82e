/*
 * Turns the keeps and break keywords of computed styles into the page breaker's rules. An auto
 * keep leaves the gap Free, an integer keep makes it Kept, and always makes it Forbidden.
 */
#include "layout/paged/break_rules.h"

#include <algorithm>

namespace lorp {

BreakRule rule_of(const KeepStrength& strength) {
    switch (strength.kind) {
        case KeepStrength::Kind::Auto:
            return BreakRule::Free;
        case KeepStrength::Kind::Integer:
            return BreakRule::Kept;
        case KeepStrength::Kind::Always:
            return BreakRule::Forbidden;
    }
    return BreakRule::Free;
}

BreakRule rule_of(const Keep& keep) {
    // Either keep can hold the gap, so the greater of the two rules, in BreakRule's own order, is
    // taken.
    return std::max(rule_of(keep.within_page), rule_of(keep.within_column));
}

std::optional<BreakTarget> target_of(keyword::Break value) {
    switch (value) {
        case keyword::Break::Auto:
            return std::nullopt;
        case keyword::Break::Column:
            return BreakTarget::Column;
        case keyword::Break::Page:
            return BreakTarget::AnyPage;
        case keyword::Break::EvenPage:
            return BreakTarget::EvenPage;
        case keyword::Break::OddPage:
            return BreakTarget::OddPage;
    }
    return std::nullopt;
}

}  // namespace lorp
