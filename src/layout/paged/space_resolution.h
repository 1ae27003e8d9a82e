#pragma once

#include <cstdint>
#include <span>

namespace lorp {

// One space-before or space-after taking part in a resolution, its lengths
// already resolved to millipoints.
struct SpaceSpecifier {
    std::int32_t minimum = 0;
    std::int32_t optimum = 0;
    std::int32_t maximum = 0;
    bool forced = false;          // precedence "force"
    std::int32_t precedence = 0;  // when not forced
    bool conditional = true;      // conditionality "discard"

    static constexpr SpaceSpecifier fixed(std::int32_t length) {
        return SpaceSpecifier{length, length, length, false, 0, true};
    }
};

// What a run of adjacent space-specifiers comes to.
struct ResolvedSpace {
    std::int32_t minimum = 0;
    std::int32_t optimum = 0;
    std::int32_t maximum = 0;

    friend bool operator==(const ResolvedSpace&, const ResolvedSpace&) = default;
};

// Where a run of adjacent specifiers sits relative to a page break: inside
// the page, or leading or trailing it. Conditional specifiers that lead or
// trail a page are dropped first.
enum class SpaceEdge : std::uint8_t { Inside, AtBreak };

// Resolves adjacent space-specifiers (no border, padding or content between
// them) into one space: the forced ones add up when there are any;
// otherwise those of the highest precedence count, and of them the greatest
// optimum wins, with the greatest minimum and least maximum among the
// specifiers of that optimum. Nothing left gives a space of 0.
ResolvedSpace resolve_spaces(std::span<const SpaceSpecifier> specifiers, SpaceEdge edge);

}  // namespace lorp
