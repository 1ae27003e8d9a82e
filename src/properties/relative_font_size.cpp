/*
 * One table gives each RelativeFontSize its document keyword, diagnostic name and fixed size,
 * indexed directly by enum value. The static_assert keeps table order equal to enum order. Keyword
 * lookup is an exact linear scan. font_size_under returns the fixed size, or scales the parent's
 * size for Larger and Smaller.
 */
#include "properties/relative_font_size.h"

#include <cmath>

namespace lorp {

namespace {

// A zero millipoints field is what absolute_font_size uses to tell parent-relative keywords apart.
struct KeywordInfo {
    RelativeFontSize size;
    std::string_view keyword;
    std::string_view name;
    std::int32_t millipoints;  // 0 for the keywords relative to the parent
};

// In RelativeFontSize order.
constexpr KeywordInfo kKeywords[] = {
    {RelativeFontSize::Larger, "larger", "Larger", 0},
    {RelativeFontSize::Smaller, "smaller", "Smaller", 0},
    {RelativeFontSize::XxSmall, "xx-small", "XxSmall", 9000},
    {RelativeFontSize::XSmall, "x-small", "XSmall", 10000},
    {RelativeFontSize::Small, "small", "Small", 13000},
    {RelativeFontSize::Medium, "medium", "Medium", 16000},
    {RelativeFontSize::Large, "large", "Large", 18000},
    {RelativeFontSize::XLarge, "x-large", "XLarge", 24000},
    {RelativeFontSize::XxLarge, "xx-large", "XxLarge", 32000},
};

// Evaluated at compile time, so reordering the table or the enum fails the build instead of
// mislabelling sizes.
constexpr bool keywords_in_enum_order() {
    for (std::size_t i = 0; i < std::size(kKeywords); ++i) {
        if (static_cast<std::size_t>(kKeywords[i].size) != i) {
            return false;
        }
    }
    return true;
}
static_assert(keywords_in_enum_order());

const KeywordInfo& info(RelativeFontSize size) {
    return kKeywords[static_cast<std::size_t>(size)];
}

}  // namespace

std::optional<RelativeFontSize> relative_font_size_from_keyword(std::string_view text) {
    for (const KeywordInfo& k : kKeywords) {
        if (k.keyword == text) {
            return k.size;
        }
    }
    return std::nullopt;
}

std::string_view relative_font_size_keyword(RelativeFontSize size) {
    return info(size).keyword;
}

std::string_view relative_font_size_name(RelativeFontSize size) {
    return info(size).name;
}

std::optional<Length> absolute_font_size(RelativeFontSize size) {
    std::int32_t millipoints = info(size).millipoints;
    if (millipoints == 0) {
        return std::nullopt;
    }
    return Length::from_millipoints(millipoints);
}

// Worked example: under a 10000 millipoint parent, Larger gives 12000 and Smaller gives 10000 /
// 1.2 = 8333.33, truncated to 8333.
Length font_size_under(RelativeFontSize size, Length parent) {
    if (std::optional<Length> fixed = absolute_font_size(size)) {
        return *fixed;
    }
    double millipoints = parent.millipoints();
    millipoints = size == RelativeFontSize::Larger ? millipoints * kRelativeFontSizeStep
                                                   : millipoints / kRelativeFontSizeStep;
    return Length::from_real_millipoints(std::trunc(millipoints));
}

}  // namespace lorp
