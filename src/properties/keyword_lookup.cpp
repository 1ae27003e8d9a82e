/*
 * Answers keyword lookups from the generated tables of keywords.inc. Each set owns one range of
 * kKeywordTexts and kSortedCodes, and the codes of a range are ordered by their text, so a binary
 * search finds a text. Property sets are ordered by id for a second binary search. The
 * static_asserts check table sizes and that order when the code is compiled.
 */
#include "properties/keyword_lookup.h"

#include <algorithm>
#include <iterator>

namespace lorp {

namespace {

struct KeywordRange {
    std::uint16_t first;
    // Being a uint8_t, the count caps a set at 255 keywords.
    std::uint8_t count;
};

struct PropertyKeywordSet {
    PropertyId id;
    KeywordSet set;
};

#include "properties/keywords.inc"

static_assert(std::size(kKeywordRanges) == kKeywordSetCount);
static_assert(std::size(kSortedCodes) == std::size(kKeywordTexts));

constexpr bool property_sets_sorted() {
    for (std::size_t i = 1; i < std::size(kPropertySets); ++i) {
        // The order must be strict, so a repeated id also fails the build.
        if (!(kPropertySets[i - 1].id < kPropertySets[i].id)) {
            return false;
        }
    }
    return true;
}
static_assert(property_sets_sorted());

const KeywordRange& range_of(KeywordSet set) {
    return kKeywordRanges[static_cast<std::size_t>(set)];
}

}  // namespace

std::optional<std::uint8_t> keyword_code(KeywordSet set, std::string_view text) {
    const KeywordRange& range = range_of(set);
    // Codes index texts from the range's start, and lower_bound compares the sorted codes by their
    // texts.
    const std::string_view* texts = kKeywordTexts + range.first;
    const std::uint8_t* first = kSortedCodes + range.first;
    const std::uint8_t* last = first + range.count;
    const std::uint8_t* found = std::lower_bound(
        first, last, text,
        [texts](std::uint8_t code, std::string_view t) { return texts[code] < t; });
    if (found != last && texts[*found] == text) {
        return *found;
    }
    return std::nullopt;
}

std::string_view keyword_text(KeywordSet set, std::uint8_t code) {
    const KeywordRange& range = range_of(set);
    // Codes at or beyond the set's count give an empty view instead of reading another set's
    // texts.
    return code < range.count ? kKeywordTexts[range.first + code] : std::string_view();
}

std::optional<KeywordSet> property_keyword_set(PropertyId id) {
    const auto* found = std::lower_bound(
        std::begin(kPropertySets), std::end(kPropertySets), id,
        [](const PropertyKeywordSet& entry, PropertyId key) { return entry.id < key; });
    if (found != std::end(kPropertySets) && found->id == id) {
        return found->set;
    }
    return std::nullopt;
}

}  // namespace lorp
