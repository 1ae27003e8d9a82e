#pragma once

#include "types/length.h"

namespace lorp {

// A length plus a share of a reference length that only layout knows (the
// width of a containing block, say): length + fraction × reference. A
// percentage is a LengthPercent without length, a calc() mixing the two has
// both, a plain length has no share.
struct LengthPercent {
    Length length;
    double fraction = 0;  // 50% is 0.5

    static constexpr LengthPercent of(Length length) { return LengthPercent{length, 0}; }
    static constexpr LengthPercent percent(double fraction) {
        return LengthPercent{Length::zero(), fraction};
    }

    bool has_percent() const { return fraction != 0; }
    // The length against a reference, rounded like Length::scaled.
    Length resolve(Length reference) const { return length + reference.scaled(fraction); }

    friend LengthPercent operator+(LengthPercent a, LengthPercent b) {
        return LengthPercent{a.length + b.length, a.fraction + b.fraction};
    }
    friend bool operator==(const LengthPercent&, const LengthPercent&) = default;
};

}  // namespace lorp
