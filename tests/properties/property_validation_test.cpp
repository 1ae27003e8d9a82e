/*
 * Tests validate_properties by putting one value into a fresh PropertyList and comparing the
 * displayed error text, or an empty string when the value passes. The case tables cover numeric
 * ranges, allowed keyword lists, the font-size and line-height checks, and the Simple and Xsl11
 * dialects side by side. Expression values in the dialect test come from parse_value in the Xsl11
 * dialect, so they have the shape the parser builds. A final test sets several failing properties
 * at once and shows that only the first failure in property id order is reported.
 */
#include "properties/property_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "properties/parse/value_parser.h"
#include "properties/property_catalogue.h"

namespace lorp {
namespace {

// Wraps a point count as a Length value; the expected messages show it as Length(Length(Npt)).
PropertyValue pt(double points) {
    return PropertyValue::length(Length::from_points(points));
}
PropertyValue str(const char* text) {
    return PropertyValue::string(text);
}

// "" when the value passes, else the error's message.
std::string check(PropertyId id, PropertyValue value, Dialect dialect = Dialect::Simple) {
    // A new list for each call holds only this one slot, so a failure can only come from the value
    // under test.
    PropertyList list;
    list.set(id, std::move(value));
    // The dialect defaults to Simple, so every table except the dialect test checks only the
    // Simple rules.
    Status status = validate_properties(list.slots(), dialect);
    // display renders the whole "Property validation error for <name>: <value> - <reason>" text,
    // so each case pins both the value's display form and the reason.
    return status.ok() ? "" : display(status.error());
}

// Range bounds are inclusive: 1 and 255 pass for column-count while 0 and 300 fail. Only the range
// is checked, not whether the value is whole, so Number(3.5) passes and 255.5 fails. A Length is
// read as its point count, so 1.5pt passes as 1.5. Percentage(0.5) passes for opacity's 0-1 range,
// while 1.2 fails and the message gives 1.2 rather than 120%. Strings and lists are not unwrapped
// and fail with "Expected numeric value".
TEST(PropertyValidation, RangeRules) {
    struct Case {
        PropertyId id;
        PropertyValue value;
        std::string expected;
    };
    // Shared prefix of every column-count message; the property's hyphenated name follows "for".
    const std::string column_count = "Property validation error for column-count: ";
    const Case cases[] = {
        {PropertyId::ColumnCount, PropertyValue::integer(300),
         column_count + "Integer(300) - Value 300 is out of range (must be 1-255) Suggestion: "
                        "Column count must be between 1 and 255 columns"},
        {PropertyId::ColumnCount, PropertyValue::integer(0),
         column_count + "Integer(0) - Value 0 is out of range (must be 1-255) Suggestion: Column "
                        "count must be between 1 and 255 columns"},
        {PropertyId::ColumnCount, PropertyValue::integer(255), ""},
        {PropertyId::ColumnCount, PropertyValue::integer(1), ""},
        {PropertyId::ColumnCount, PropertyValue::number(3.5), ""},
        {PropertyId::ColumnCount, PropertyValue::number(255.5),
         column_count + "Number(255.5) - Value 255.5 is out of range (must be 1-255) Suggestion: "
                        "Column count must be between 1 and 255 columns"},
        {PropertyId::ColumnCount, pt(1.5), ""},  // a length counts in points
        {PropertyId::ColumnCount, str("two"),
         column_count + "String(\"two\") - Expected numeric value for range validation"},
        {PropertyId::ZIndex, PropertyValue::integer(-999999), ""},
        {PropertyId::ZIndex, PropertyValue::integer(1000000),
         "Property validation error for z-index: Integer(1000000) - Value 1000000 is out of range "
         "(must be -999999-999999) Suggestion: Z-index must be between -999999 and 999999"},
        {PropertyId::Orphans, PropertyValue::integer(1000),
         "Property validation error for orphans: Integer(1000) - Value 1000 is out of range (must "
         "be 1-999) Suggestion: Orphans must be between 1 and 999 lines at the bottom of a page"},
        {PropertyId::Widows, PropertyValue::integer(0),
         "Property validation error for widows: Integer(0) - Value 0 is out of range (must be "
         "1-999) Suggestion: Widows must be between 1 and 999 lines at the top of a page"},
        {PropertyId::Opacity, PropertyValue::number(1.5),
         "Property validation error for opacity: Number(1.5) - Value 1.5 is out of range (must be "
         "0-1) Suggestion: Use a value between 0.0 (fully transparent) and 1.0 (fully opaque)"},
        {PropertyId::Opacity, PropertyValue::percentage(0.5), ""},
        {PropertyId::Opacity, PropertyValue::percentage(1.2),
         "Property validation error for opacity: Percentage(Percentage(120%)) - Value 1.2 is out "
         "of range (must be 0-1) Suggestion: Use a value between 0.0 (fully transparent) and 1.0 "
         "(fully opaque)"},
        {PropertyId::Opacity, PropertyValue::integer(0), ""},
        {PropertyId::Opacity, PropertyValue::list({PropertyValue::number(0.5)}),
         "Property validation error for opacity: List([Number(0.5)]) - Expected numeric value for "
         "range validation"},
    };
    // Streaming the value's display names the failing case, because several cases share a
    // property.
    for (const Case& c : cases) {
        EXPECT_EQ(check(c.id, c.value), c.expected) << display(c.value);
    }
}

// Keyword matching is case-sensitive, so "Center" fails. A List gets the shorter "Expected one of"
// message with no Suggestion. Inherit, auto and none pass where the property allows them. The
// empty string is checked like any other keyword and fails. page-break-after and color accept any
// string, because no keyword rule applies to them.
TEST(PropertyValidation, AllowedKeywordRules) {
    // The suggestion text used for text-align; only the "Center" case reaches it.
    const std::string text_align = "Use one of: start, end, center, justify, left, right";
    struct Case {
        std::string_view property;
        PropertyValue value;
        std::string expected;
    };
    const Case cases[] = {
        {"text-align", str("center"), ""},
        {"text-align", str("Center"),
         "Property validation error for text-align: String(\"Center\") - 'Center' is not a valid "
         "value Suggestion: " +
             text_align},
        {"text-align", PropertyValue::list({str("left"), str("right")}),
         "Property validation error for text-align: List([String(\"left\"), String(\"right\")]) - "
         "Expected one of: start, end, center, justify, left, right"},
        {"text-align", PropertyValue::inherit(), ""},
        {"overflow", PropertyValue::auto_value(), ""},
        {"overflow", str("hidden"), ""},
        {"overflow", str("clip"),
         "Property validation error for overflow: String(\"clip\") - 'clip' is not a valid value "
         "Suggestion: Use one of: visible, hidden, scroll, auto"},
        {"border-style", PropertyValue::none(), ""},
        {"border-end-style", str("groove"), ""},
        {"border-top-style", pt(1),
         "Property validation error for border-top-style: Length(Length(1pt)) - Expected one of: "
         "none, solid, dashed, dotted, double, groove, ridge, inset, outset"},
        {"border-left-style", str(""),
         "Property validation error for border-left-style: String(\"\") - '' is not a valid value "
         "Suggestion: Use one of: none, solid, dashed, dotted, double, groove, ridge, inset, "
         "outset"},
        {"break-before", str("even-page"), ""},
        {"break-after", str("always"),
         "Property validation error for break-after: String(\"always\") - 'always' is not a valid "
         "value Suggestion: Use one of: auto, column, page, even-page, odd-page"},
        {"page-break-after", str("always"), ""},  // not validated
        {"color", str("no-such-colour"), ""},
    };
    for (const Case& c : cases) {
        // property_id turns the hyphenated names into ids, so each case names its property exactly
        // as the message does.
        EXPECT_EQ(check(property_id(c.property), c.value), c.expected) << c.property;
    }
}

// font-size needs a length above 0: 0pt and -1.5pt fail, and 0.001pt passes. Integers and strings
// fail as "Expected length value". Relative sizes, percentages (even negative ones) and
// expressions are not checked. line-height accepts a number, exactly "normal", or a positive
// percentage or length. Integer(2) and RelativeFontSize fail in Simple with the general message.
// Number(0) is displayed as "Number(0.0)", but the reason gives it as 0.
TEST(PropertyValidation, FontSizeAndLineHeightChecks) {
    const std::string font_size = "Property validation error for font-size: ";
    const std::string line_height = "Property validation error for line-height: ";
    // General suggestion appended to line-height failures that have no more specific advice;
    // percentage and multiplier failures carry their own suggestion.
    const std::string general = " Suggestion: Use a positive length, positive number, or 'normal'";
    struct Case {
        PropertyId id;
        PropertyValue value;
        std::string expected;
    };
    const Case cases[] = {
        {PropertyId::FontSize, pt(0),
         font_size + "Length(Length(0pt)) - Length value 0 must be positive Suggestion: Font size "
                     "must be greater than 0"},
        {PropertyId::FontSize, pt(-1.5),
         font_size + "Length(Length(-1.5pt)) - Length value -1.5 must be positive Suggestion: "
                     "Font size must be greater than 0"},
        {PropertyId::FontSize, pt(0.001), ""},
        {PropertyId::FontSize, PropertyValue::integer(12),
         font_size + "Integer(12) - Expected length value"},
        {PropertyId::FontSize, str("large"),
         font_size + "String(\"large\") - Expected length value"},
        {PropertyId::FontSize, PropertyValue::relative_font_size(RelativeFontSize::Larger), ""},
        {PropertyId::FontSize, PropertyValue::percentage(1.2), ""},
        {PropertyId::FontSize, PropertyValue::percentage(-1.2), ""},
        {PropertyId::FontSize, PropertyValue::expression(Expression{}), ""},
        {PropertyId::LineHeight, PropertyValue::number(1.5), ""},
        {PropertyId::LineHeight, PropertyValue::integer(2),
         line_height + "Integer(2) - Invalid line-height value" + general},
        {PropertyId::LineHeight, str("normal"), ""},
        {PropertyId::LineHeight, str("Normal"),
         line_height + "String(\"Normal\") - Invalid line-height value" + general},
        {PropertyId::LineHeight, PropertyValue::percentage(0),
         line_height + "Percentage(Percentage(0%)) - Line height percentage 0% must be positive "
                       "Suggestion: Use a positive percentage (e.g., 150%)"},
        {PropertyId::LineHeight, PropertyValue::percentage(1.5), ""},
        {PropertyId::LineHeight, pt(-2),
         line_height + "Length(Length(-2pt)) - Line height -2 must be positive" + general},
        {PropertyId::LineHeight, pt(14), ""},
        {PropertyId::LineHeight, PropertyValue::number(0),
         line_height + "Number(0.0) - Line height multiplier 0 must be positive Suggestion: Use a "
                       "positive number (e.g., 1.5 for 150% of font size)"},
        {PropertyId::LineHeight, PropertyValue::relative_font_size(RelativeFontSize::Large),
         line_height + "RelativeFontSize(Large) - Invalid line-height value" + general},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check(c.id, c.value), c.expected) << display(c.value);
    }
}

// Every value is checked twice, under Simple and then Xsl11. Xsl11 adds the border style hidden,
// the overflow value error-if-overflow, and for text-align inside, outside and quoted strings. A
// string with mismatched quotes such as '." is still rejected. Xsl11 accepts an integer
// line-height, so 2 passes and 0 fails as a multiplier. Expressions pass under Xsl11 and fail
// under Simple. Range and font-size rules are the same in both dialects.
TEST(PropertyValidation, Xsl11DialectAcceptsWhatXsl11Defines) {
    const std::string prefix = "Property validation error for ";
    const std::string border_styles =
        "none, solid, dashed, dotted, double, groove, ridge, inset, outset";
    const std::string text_aligns = "start, end, center, justify, left, right";
    // Xsl11's text-align suggestion lists the extra values after the Simple ones.
    const std::string xsl11_text_aligns = text_aligns + ", inside, outside, or a quoted string";
    const std::string general = " Suggestion: Use a positive length, positive number, or 'normal'";
    // Expressions as the Xsl11 value reading makes them.
    auto xsl11 = [](PropertyId id, std::string_view text) {
        // Parses `text` with the Xsl11 rules; a function call or an em length comes back as an
        // Expression value.
        return parse_value(id, text, Dialect::Xsl11);
    };
    struct Case {
        std::string_view property;
        PropertyValue value;
        std::string simple;
        std::string xsl11;
    };
    const Case cases[] = {
        {"border-top-style", str("hidden"),
         prefix +
             "border-top-style: String(\"hidden\") - 'hidden' is not a valid value "
             "Suggestion: Use one of: " +
             border_styles,
         ""},
        {"overflow", str("error-if-overflow"),
         prefix + "overflow: String(\"error-if-overflow\") - 'error-if-overflow' is not a valid "
                  "value Suggestion: Use one of: visible, hidden, scroll, auto",
         ""},
        {"overflow", str("clip"),
         prefix + "overflow: String(\"clip\") - 'clip' is not a valid value Suggestion: Use one "
                  "of: visible, hidden, scroll, auto",
         prefix + "overflow: String(\"clip\") - 'clip' is not a valid value Suggestion: Use one "
                  "of: visible, hidden, scroll, auto, error-if-overflow, repeat"},
        {"text-align", str("inside"),
         prefix +
             "text-align: String(\"inside\") - 'inside' is not a valid value Suggestion: Use "
             "one of: " +
             text_aligns,
         ""},
        {"text-align", str("'.'"),
         prefix +
             "text-align: String(\"'.'\") - ''.'' is not a valid value Suggestion: Use one "
             "of: " +
             text_aligns,
         ""},
        {"text-align", str("'.\""),
         prefix +
             "text-align: String(\"'.\\\"\") - ''.\"' is not a valid value Suggestion: "
             "Use one of: " +
             text_aligns,
         prefix +
             "text-align: String(\"'.\\\"\") - ''.\"' is not a valid value Suggestion: "
             "Use one of: " +
             xsl11_text_aligns},
        {"text-align", PropertyValue::list({str("left"), str("right")}),
         prefix + "text-align: List([String(\"left\"), String(\"right\")]) - Expected one of: " +
             text_aligns,
         prefix + "text-align: List([String(\"left\"), String(\"right\")]) - Expected one of: " +
             xsl11_text_aligns},
        {"break-before", str("even-page"), "", ""},
        {"line-height", PropertyValue::integer(2),
         prefix + "line-height: Integer(2) - Invalid line-height value" + general, ""},
        {"line-height", PropertyValue::integer(0),
         prefix + "line-height: Integer(0) - Invalid line-height value" + general,
         prefix + "line-height: Integer(0) - Line height multiplier 0 must be positive Suggestion: "
                  "Use a positive number (e.g., 1.5 for 150% of font size)"},
        // Expressions wait for layout.
        {"text-align", xsl11(PropertyId::TextAlign, "from-table-column()"),
         prefix + "text-align: Expression(from-table-column()) - Expected one of: " + text_aligns,
         ""},
        {"column-count", xsl11(PropertyId::ColumnCount, "from-table-column()"),
         prefix + "column-count: Expression(from-table-column()) - Expected numeric value for "
                  "range validation",
         ""},
        {"line-height", xsl11(PropertyId::LineHeight, "1.2em"),
         prefix + "line-height: Expression(Em(1.2)) - Invalid line-height value" + general, ""},
        // What XSL 1.1 does not allow either fails alike.
        {"column-count", PropertyValue::integer(0),
         prefix + "column-count: Integer(0) - Value 0 is out of range (must be 1-255) Suggestion: "
                  "Column count must be between 1 and 255 columns",
         prefix + "column-count: Integer(0) - Value 0 is out of range (must be 1-255) Suggestion: "
                  "Column count must be between 1 and 255 columns"},
        {"font-size", pt(0),
         prefix + "font-size: Length(Length(0pt)) - Length value 0 must be positive Suggestion: "
                  "Font size must be greater than 0",
         prefix + "font-size: Length(Length(0pt)) - Length value 0 must be positive Suggestion: "
                  "Font size must be greater than 0"},
    };
    for (const Case& c : cases) {
        // The same value is checked against each dialect's expected text, and an empty string
        // means it passes.
        EXPECT_EQ(check(property_id(c.property), c.value), c.simple) << display(c.value);
        EXPECT_EQ(check(property_id(c.property), c.value, Dialect::Xsl11), c.xsl11)
            << display(c.value);
    }
}

// ZIndex 5000000 and ColumnCount 0 both fail, but column-count is the one reported, so the order
// is the id order and not the order of the set calls. The inherit and 12pt font-size entries pass.
TEST(PropertyValidation, ReportsTheFirstFailureInIdOrder) {
    PropertyList list;
    list.set(PropertyId::ZIndex, PropertyValue::integer(5000000));
    list.set(PropertyId::ColumnCount, PropertyValue::integer(0));
    list.set(PropertyId::BreakAfter, PropertyValue::inherit());
    list.set(PropertyId::FontSize, pt(12));
    Status status = validate_properties(list.slots());
    ASSERT_FALSE(status.ok());
    // 44 characters is exactly the length of "Property validation error for column-count: ", so
    // this compares only the property name in the prefix.
    EXPECT_EQ(display(status.error()).substr(0, 44),
              "Property validation error for column-count: ");
    // An empty slot range has nothing to fail and returns ok.
    EXPECT_TRUE(validate_properties({}).ok());
}

}  // namespace
}  // namespace lorp
