/*
 * Tests the keyword tables. Each keyword set maps small numeric codes to keyword texts and back.
 * Typed helpers read and name keywords for a single enum. Each property has its own keyword set,
 * and every keyword that validation allows for a property must be in that set, so layout can read
 * it back.
 */
#include "properties/keyword_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "properties/property_catalogue.h"
#include "properties/property_validation.h"

namespace lorp {
namespace {

TEST(Keywords, EveryKeywordOfEverySetReadsBackToItsCode) {
    // Codes run from 0 with no gaps: the inner loop walks codes until keyword_text returns empty
    // text, which marks the end of the set.
    for (std::size_t raw = 0; raw < kKeywordSetCount; ++raw) {
        const auto set = static_cast<KeywordSet>(raw);
        std::uint8_t code = 0;
        for (; !keyword_text(set, code).empty(); ++code) {
            const std::string_view text = keyword_text(set, code);
            EXPECT_EQ(keyword_code(set, text), code) << "set " << raw << " " << text;
            // The text with a trailing space must not match, so lookup compares the whole text and
            // is not a prefix match.
            EXPECT_EQ(keyword_code(set, std::string(text) + " "), std::nullopt) << text;
        }
        // After the loop code is the number of keywords in the set; zero would mean the set has
        // none.
        EXPECT_GT(code, 0) << "set " << raw << " is empty";
        EXPECT_EQ(keyword_code(set, ""), std::nullopt);
    }
}

TEST(Keywords, TypedReadsAreExactAndNamesRoundTrip) {
    EXPECT_EQ(parse_keyword<keyword::Break>("even-page"), keyword::Break::EvenPage);
    // Reads are case-sensitive, and a text that is not in the Break set gives no value.
    EXPECT_EQ(parse_keyword<keyword::Break>("Even-page"), std::nullopt);
    EXPECT_EQ(parse_keyword<keyword::Break>("always"), std::nullopt);
    EXPECT_EQ(parse_keyword<keyword::WritingMode>("tb-lr-in-lr-pairs"),
              keyword::WritingMode::TbLrInLrPairs);
    EXPECT_EQ(parse_keyword<keyword::Overflow>("error-if-overflow"),
              keyword::Overflow::ErrorIfOverflow);
    EXPECT_EQ(keyword_name(keyword::BorderStyle::Hidden), "hidden");
    EXPECT_EQ(keyword_name(keyword::LinefeedTreatment::TreatAsZeroWidthSpace),
              "treat-as-zero-width-space");
    EXPECT_EQ(kInitialKeyword<PropertyId::TextAlignLast>, keyword::TextAlignLast::Relative);
    EXPECT_EQ(property_keyword_set(PropertyId::BorderEndStyle), KeywordSet::BorderStyle);
    EXPECT_EQ(property_keyword_set(PropertyId::Color), std::nullopt);
}

// Every keyword validation lets through must be one layout can read.
TEST(Keywords, EveryKeywordValidationAllowsIsInItsPropertysSet) {
    int rules = 0;
    // Property ids start at 1, so the loop runs up to and including kPropertyCount.
    for (std::uint16_t raw = 1; raw <= kPropertyCount; ++raw) {
        const auto id = static_cast<PropertyId>(raw);
        const std::span<const std::string_view> allowed = allowed_keywords(id);
        if (allowed.empty()) {
            continue;
        }
        ++rules;
        const std::optional<KeywordSet> set = property_keyword_set(id);
        // A property whose validation lists keywords must have a keyword set, or layout could not
        // read the allowed texts.
        ASSERT_TRUE(set) << property_name(id) << " has no keyword set";
        for (std::string_view text : allowed) {
            EXPECT_TRUE(keyword_code(*set, text)) << property_name(id) << ": " << text;
        }
    }
    EXPECT_EQ(rules, 13);  // nine border styles, two breaks, overflow, text-align
}

}  // namespace
}  // namespace lorp
