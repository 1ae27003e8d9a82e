/*
 * Tests the catalogue of formatting-object kinds and make_node_data, which turns an element name
 * and its attributes into FoElementData holding a typed attributes record chosen by kind and
 * dialect. The catalogue checks cover name round-trips, counts, text acceptance, which kinds keep
 * a property list, and each kind's character-data model. The factory checks cover unknown names,
 * required attributes, defaults, keyword fallbacks, numeric range limits and first-character
 * decoding. make adapts plain name and value pairs into XmlAttribute, and attributes_of builds an
 * element and extracts its record of a given type.
 */
#include "fo/element_factory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace lorp {
namespace {

// Owns both strings, so cases can be written as braced literals without lifetime concerns.
struct Attr {
    std::string name;
    std::string value;
};

Result<FoElementData> make(std::string_view name, const std::vector<Attr>& attrs = {},
                           Dialect dialect = Dialect::Simple) {
    // Converts each pair in order, so duplicate names reach the factory in the order written.
    std::vector<XmlAttribute> list;
    for (const Attr& a : attrs) {
        list.push_back({a.name, a.value});
    }
    return make_node_data(name, list, nullptr, dialect);
}

// On failure it records a failed expectation but still returns T{}, so the caller's checks run on
// defaults instead of dereferencing null.
template <class T>
T attributes_of(std::string_view name, const std::vector<Attr>& attrs,
                Dialect dialect = Dialect::Simple) {
    Result<FoElementData> data = make(name, attrs, dialect);
    EXPECT_TRUE(data) << display(data.error());
    const T* record = data->attributes<T>();
    EXPECT_NE(record, nullptr);
    return record ? *record : T{};
}

TEST(FoElementCatalogue, FiftyNineDistinctNamesRoundTrip) {
    std::set<std::string_view> names;
    std::size_t takes_text = 0;
    // Casting each index below kFoElementCount to FoElement enumerates every Simple kind.
    for (std::size_t i = 0; i < kFoElementCount; ++i) {
        const auto kind = static_cast<FoElement>(i);
        names.insert(element_name(kind));
        EXPECT_EQ(find_element(element_name(kind)), kind) << element_name(kind);
        takes_text += accepts_text(kind) ? 1 : 0;
    }
    // A set size of 59 shows the names are distinct, and the find_element round-trip shows each
    // name maps back to its own kind.
    EXPECT_EQ(names.size(), 59u);
    // In the Simple dialect only six kinds accept text.
    EXPECT_EQ(takes_text, 6u);
    // Among these three kinds, the end marker and fo:root keep no property list while the begin
    // marker does.
    EXPECT_FALSE(keeps_property_list(FoElement::Root));
    EXPECT_FALSE(keeps_property_list(FoElement::ChangeBarEnd));
    EXPECT_TRUE(keeps_property_list(FoElement::ChangeBarBegin));
}

TEST(FoElementCatalogue, Xsl11AddsTheRestOfXsl11) {
    std::set<std::string_view> names;
    // Indices from kFoElementCount up to kXsl11ElementCount are the kinds that only the Xsl11
    // dialect knows.
    for (std::size_t i = 0; i < kXsl11ElementCount; ++i) {
        const auto kind = static_cast<FoElement>(i);
        names.insert(element_name(kind));
        EXPECT_EQ(find_element(element_name(kind), Dialect::Xsl11), kind) << element_name(kind);
        // Under Xsl11 every kind keeps a property list, including the ones Simple excludes.
        EXPECT_TRUE(keeps_property_list(kind, Dialect::Xsl11)) << element_name(kind);
        if (i >= kFoElementCount) {
            EXPECT_EQ(find_element(element_name(kind)), std::nullopt) << element_name(kind);
        }
    }
    EXPECT_EQ(names.size(), kXsl11ElementCount);
    // Name lookup is case-sensitive in both dialects.
    EXPECT_EQ(find_element("Block", Dialect::Xsl11), std::nullopt);

    // Text follows the content models, not the Simple column.
    const std::pair<FoElement, CharacterData> text[] = {
        {FoElement::Block, CharacterData::Mixed},
        {FoElement::Leader, CharacterData::Mixed},
        {FoElement::Title, CharacterData::Mixed},
        {FoElement::FolioPrefix, CharacterData::Mixed},
        {FoElement::Flow, CharacterData::None},
        {FoElement::FootnoteBody, CharacterData::None},
        {FoElement::TableCell, CharacterData::None},
        {FoElement::PageNumber, CharacterData::None},
        {FoElement::Wrapper, CharacterData::Neutral},
        {FoElement::MultiCase, CharacterData::Neutral},
        {FoElement::MultiSwitch, CharacterData::Switch},
    };
    // character_data takes no dialect, so it describes the content model rather than Simple's text
    // column.
    for (auto [kind, content] : text) {
        EXPECT_EQ(character_data(kind), content) << element_name(kind);
    }
}

TEST(ElementFactory, Xsl11ElementsAndTheirAttributes) {
    const std::pair<const char*, const char*> required[] = {
        {"single-page-master-reference", "master-reference"},
        {"repeatable-page-master-reference", "master-reference"},
        {"retrieve-table-marker", "retrieve-class-name"},
        {"scaling-value-citation", "ref-id"},
        {"index-range-end", "ref-id"},
    };
    for (auto [element, attribute] : required) {
        // The same names are unknown under Simple, so the error comes from the catalogue before
        // any attribute is checked.
        EXPECT_EQ(display(make(element, {}).error()),
                  std::string("Invalid element: Unknown FO element: ") + element);
        Result<FoElementData> missing = make(element, {}, Dialect::Xsl11);
        ASSERT_FALSE(missing) << element;
        EXPECT_EQ(display(missing.error()), std::string("Missing required attribute ") + attribute +
                                                " on element " + element);
        // An empty value is enough: presence of the attribute is all that is required.
        EXPECT_TRUE(make(element, {{attribute, ""}}, Dialect::Xsl11)) << element;
    }

    EXPECT_EQ(attributes_of<MasterReferenceAttributes>(
                  "single-page-master-reference", {{"master-reference", "first"}}, Dialect::Xsl11)
                  .master_reference,
              "first");
    // The keyword no-limit maps to nullopt, while a number is stored as is.
    for (auto [text, expected] : {std::pair<const char*, std::optional<std::int32_t>>{"5", 5},
                                  {"no-limit", std::nullopt}}) {
        const auto repeatable = attributes_of<RepeatableReferenceAttributes>(
            "repeatable-page-master-reference",
            {{"master-reference", "rest"}, {"maximum-repeats", text}}, Dialect::Xsl11);
        EXPECT_EQ(repeatable.master_reference, "rest");
        EXPECT_EQ(repeatable.maximum_repeats, expected) << text;
    }

    using Position = RetrievePositionWithinTable;
    using Boundary = RetrieveBoundaryWithinTable;
    const struct {
        const char* position;
        const char* boundary;
        Position expected_position;
        Boundary expected_boundary;
    } markers[] = {
        {"last-ending", "page", Position::LastEnding, Boundary::Page},
        {"first-including-carryover", "table-fragment", Position::FirstIncludingCarryover,
         Boundary::TableFragment},
        {"last-starting", "table", Position::LastStarting, Boundary::Table},
        {"last", "Page", Position::FirstStarting, Boundary::Table},
    };
    for (const auto& m : markers) {
        const auto marker = attributes_of<RetrieveTableMarkerAttributes>(
            "retrieve-table-marker",
            {{"retrieve-class-name", "c"},
             {"retrieve-position-within-table", m.position},
             {"retrieve-boundary-within-table", m.boundary}},
            Dialect::Xsl11);
        EXPECT_EQ(marker.retrieve_class_name, "c");
        EXPECT_EQ(marker.retrieve_position_within_table, m.expected_position) << m.position;
        EXPECT_EQ(marker.retrieve_boundary_within_table, m.expected_boundary) << m.boundary;
    }

    const auto citation = attributes_of<ScalingCitationAttributes>(
        "scaling-value-citation", {{"ref-id", "img"}, {"scale-option", "height"}}, Dialect::Xsl11);
    EXPECT_EQ(citation.ref_id, "img");
    EXPECT_EQ(citation.scale_option, ScaleOption::Height);
    // Without scale-option the record defaults to Width.
    EXPECT_EQ(attributes_of<ScalingCitationAttributes>("scaling-value-citation", {{"ref-id", ""}},
                                                       Dialect::Xsl11)
                  .scale_option,
              ScaleOption::Width);
}

TEST(ElementFactory, NamesOutsideTheCatalogueAreInvalidElements) {
    // These names are known only to Xsl11, differ in case, or are invented, so Simple rejects each
    // with the same message.
    for (const char* name :
         {"title", "single-page-master-reference", "repeatable-page-master-reference",
          "retrieve-table-marker", "Block", "foo", ""}) {
        Result<FoElementData> data = make(name);
        ASSERT_FALSE(data) << name;
        EXPECT_EQ(display(data.error()),
                  std::string("Invalid element: Unknown FO element: ") + name);
    }
}

TEST(ElementFactory, RequiredAttributesMustBePresentButMayBeEmpty) {
    const std::pair<const char*, const char*> required[] = {
        {"simple-page-master", "master-name"},
        {"conditional-page-master-reference", "master-reference"},
        {"page-sequence", "master-reference"},
        {"flow", "flow-name"},
        {"static-content", "flow-name"},
        {"external-graphic", "src"},
        {"page-number-citation", "ref-id"},
        {"marker", "marker-class-name"},
        {"retrieve-marker", "retrieve-class-name"},
    };
    for (auto [element, attribute] : required) {
        // Other attributes, including id and a valid property, never stand in for the missing
        // required one.
        Result<FoElementData> missing = make(element, {{"id", "x"}, {"font-size", "12pt"}});
        ASSERT_FALSE(missing) << element;
        EXPECT_EQ(display(missing.error()), std::string("Missing required attribute ") + attribute +
                                                " on element " + element);
        EXPECT_TRUE(make(element, {{attribute, ""}})) << element;
    }
    // Not required: absent values take their defaults.
    for (const char* element : {"page-number-citation-last", "page-sequence-master",
                                "color-profile", "repeatable-page-master-alternatives"}) {
        // These kinds build with no attributes at all.
        EXPECT_TRUE(make(element)) << element;
    }
}

TEST(ElementFactory, TextAttributesAreKeptAsWrittenWithTheirDefaults) {
    // Text attributes keep surrounding spaces; nothing is trimmed.
    EXPECT_EQ(attributes_of<FlowAttributes>("flow", {{"flow-name", " xsl-region-body "}}).flow_name,
              " xsl-region-body ");
    const auto graphic = attributes_of<ExternalGraphicAttributes>(
        "external-graphic", {{"src", "url('a.png')"}, {"scaling", "uniform"}});
    EXPECT_EQ(graphic.src, "url('a.png')");
    EXPECT_EQ(graphic.scaling, "uniform");
    // An absent optional attribute yields an empty optional rather than an empty string.
    EXPECT_FALSE(graphic.content_width);

    const auto sequence = attributes_of<PageSequenceAttributes>(
        "page-sequence", {{"master-reference", "A4"}, {"grouping-separator", ""}});
    EXPECT_EQ(sequence.format, "1");
    // An empty grouping-separator yields no character, unlike the character attribute, which falls
    // back to U+FFFD.
    EXPECT_FALSE(sequence.grouping_separator);
    EXPECT_FALSE(sequence.grouping_size);

    // Records with no value given take the defaults checked here.
    EXPECT_EQ(attributes_of<CitationAttributes>("page-number-citation-last", {}).ref_id, "");
    EXPECT_EQ(attributes_of<MultiCaseAttributes>("multi-case", {}).starting_state, "visible");
    EXPECT_EQ(attributes_of<BidiOverrideAttributes>("bidi-override", {}).direction, "ltr");
    EXPECT_EQ(attributes_of<ChangeBarAttributes>("change-bar-end", {}).change_bar_class, "default");
    EXPECT_EQ(attributes_of<MasterNameAttributes>("page-sequence-master", {}).master_name, "");
    // The first of two attributes with the same name counts.
    EXPECT_EQ(attributes_of<LinkAttributes>(
                  "basic-link", {{"internal-destination", "a"}, {"internal-destination", "b"}})
                  .internal_destination,
              "a");
    // Kinds without element-specific attributes carry none.
    Result<FoElementData> block = make("block", {{"master-name", "x"}});
    // An attribute meant for another kind is ignored rather than rejected.
    ASSERT_TRUE(block);
    EXPECT_EQ(block->kind(), FoElement::Block);
    EXPECT_EQ(block->attributes<MasterNameAttributes>(), nullptr);
}

TEST(ElementFactory, KeywordsSelectTheirMemberAndEverythingElseTheFallback) {
    // The same value feeds all three keyword attributes, so a keyword for one attribute acts as an
    // unknown value for the others.
    auto position = [](const char* v) {
        return attributes_of<ConditionalReferenceAttributes>("conditional-page-master-reference",
                                                             {{"master-reference", "m"},
                                                              {"page-position", v},
                                                              {"odd-or-even", v},
                                                              {"blank-or-not-blank", v}});
    };
    EXPECT_EQ(position("first").page_position, PagePosition::First);
    EXPECT_EQ(position("last").page_position, PagePosition::Last);
    EXPECT_EQ(position("rest").page_position, PagePosition::Rest);
    EXPECT_EQ(position("only").page_position, PagePosition::Only);
    // Case changes, an empty value and a leading space all miss the keyword table and land on Any.
    for (const char* other : {"any", "middle", "FIRST", "", " first"}) {
        EXPECT_EQ(position(other).page_position, PagePosition::Any) << other;
    }
    EXPECT_EQ(position("odd").odd_or_even, OddOrEven::Odd);
    EXPECT_EQ(position("even").odd_or_even, OddOrEven::Even);
    EXPECT_EQ(position("Even").odd_or_even, OddOrEven::Any);
    EXPECT_EQ(position("blank").blank_or_not_blank, BlankOrNotBlank::Blank);
    EXPECT_EQ(position("not-blank").blank_or_not_blank, BlankOrNotBlank::NotBlank);
    // "first" is no blank-or-not-blank keyword, so that field falls back to Any.
    EXPECT_EQ(position("first").blank_or_not_blank, BlankOrNotBlank::Any);

    auto retrieve = [](const char* v) {
        return attributes_of<RetrieveMarkerAttributes>(
                   "retrieve-marker", {{"retrieve-class-name", "c"}, {"retrieve-position", v}})
            .retrieve_position;
    };
    EXPECT_EQ(retrieve("first-including-carryover"), RetrievePosition::FirstIncludingCarryover);
    EXPECT_EQ(retrieve("last-starting-within-page"), RetrievePosition::LastStartingWithinPage);
    EXPECT_EQ(retrieve("last-ending-within-page"), RetrievePosition::LastEndingWithinPage);
    // An unrecognised retrieve-position falls back to FirstStartingWithinPage rather than failing.
    EXPECT_EQ(retrieve("last"), RetrievePosition::FirstStartingWithinPage);
}

TEST(ElementFactory, NumbersAndCharactersFallBackInsteadOfFailing) {
    // Signed 32-bit parse: a leading + and leading zeros are accepted; spaces, a bare sign, two
    // signs and values outside range give nullopt. For example, 2147483648 is one past the largest
    // int32 and is rejected, while -2147483648 is accepted.
    const std::pair<const char*, std::optional<std::int32_t>> repeats[] = {
        {"no-limit", std::nullopt},
        {"-1", -1},
        {"", std::nullopt},
        {"+5", 5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"-2147483649", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (auto [text, expected] : repeats) {
        EXPECT_EQ(attributes_of<RepeatableAlternativesAttributes>(
                      "repeatable-page-master-alternatives", {{"maximum-repeats", text}})
                      .maximum_repeats,
                  expected)
            << text;
    }

    // Unsigned 64-bit parse: + is accepted but - is not, trailing characters are rejected, and
    // 18446744073709551616, one past UINT64_MAX, gives nullopt.
    const std::pair<const char*, std::optional<std::uint64_t>> sizes[] = {
        {"3", 3},
        {"+3", 3},
        {"-3", std::nullopt},
        {"", std::nullopt},
        {"3x", std::nullopt},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
    };
    for (auto [text, expected] : sizes) {
        EXPECT_EQ(attributes_of<PageSequenceAttributes>(
                      "page-sequence", {{"master-reference", "m"}, {"grouping-size", text}})
                      .grouping_size,
                  expected)
            << text;
    }

    // The first UTF-8 code point is decoded and the rest ignored; two-byte and four-byte sequences
    // yield the single code point shown, and an empty value yields U+FFFD.
    const std::pair<const char*, char32_t> characters[] = {
        {"", U'\uFFFD'},
        {"ab", U'a'},
        {"\xC3\xA9t\xC3\xA9", U'\u00E9'},
        {"\xF0\x9F\x98\x80!", U'\U0001F600'},
    };
    for (auto [text, expected] : characters) {
        EXPECT_EQ(attributes_of<CharacterAttributes>("character", {{"character", text}}).character,
                  expected)
            << text;
    }
    // An absent character attribute gets the same U+FFFD as an empty one.
    EXPECT_EQ(attributes_of<CharacterAttributes>("character", {}).character, U'\uFFFD');
    // Only the first code point, a three-byte sequence, is taken; the comma after it is ignored.
    EXPECT_EQ(
        attributes_of<PageSequenceAttributes>(
            "page-sequence", {{"master-reference", "m"}, {"grouping-separator", "\xE2\x80\x89,"}})
            .grouping_separator,
        U'\u2009');
}

}  // namespace
}  // namespace lorp
