/*
 * Checks the values set on an element before they are used. A sorted table gives some properties a
 * numeric range or a keyword list, with extra keywords allowed only in the Xsl11 dialect, and
 * font-size and line-height get checks by value kind. validate_properties walks the slots in
 * order, skips Auto, None, Inherit and, in Xsl11, expressions, and returns the first failure. Each
 * failure names the property, shows the value and usually ends with a suggestion.
 */
#include "properties/property_validation.h"

#include <string>
#include <string_view>

#include "properties/property_catalogue.h"
#include "types/number_text.h"

namespace lorp {

namespace {

struct RangeRule {
    // The bounds are inclusive on both ends and are compared with the number from range_number.
    double minimum;
    double maximum;
    // Completes "…between {min} and {max}" style hints; empty when the hint
    // has no numbers.
    std::string_view hint_prefix;
    // When this is empty, only the prefix is printed. With all three parts, column-count gives
    // "Column count must be between 1 and 255 columns".
    std::string_view hint_middle;
    std::string_view hint_suffix;
};

struct AllowedRule {
    // These keywords are valid in every dialect, and they appear first in messages, in this order.
    std::span<const std::string_view> allowed;
    // What XSL 1.1 adds, allowed in the Xsl11 dialect only.
    std::span<const std::string_view> xsl11_allowed = {};
    // Of the rules below, only text-align sets this flag.
    bool xsl11_quoted_string = false;  // a string literal in quotes: text-align="'.'"
};

struct Rule {
    PropertyId id;
    const RangeRule* range;  // exactly one of range and allowed is set
    const AllowedRule* allowed;
};

constexpr RangeRule kOpacity{
    0, 1, "Use a value between 0.0 (fully transparent) and 1.0 (fully opaque)", "", ""};
constexpr RangeRule kColumnCount{1, 255, "Column count must be between ", " and ", " columns"};
constexpr RangeRule kOrphans{1, 999, "Orphans must be between ", " and ",
                             " lines at the bottom of a page"};
constexpr RangeRule kWidows{1, 999, "Widows must be between ", " and ",
                            " lines at the top of a page"};
// With an empty suffix, the hint ends right after the maximum: "between -999999 and 999999".
constexpr RangeRule kZIndex{-999999, 999999, "Z-index must be between ", " and ", ""};

constexpr std::string_view kTextAlignValues[] = {"start",   "end",  "center",
                                                 "justify", "left", "right"};
constexpr std::string_view kOverflowValues[] = {"visible", "hidden", "scroll", "auto"};
constexpr std::string_view kBorderStyleValues[] = {"none",   "solid", "dashed", "dotted", "double",
                                                   "groove", "ridge", "inset",  "outset"};
constexpr std::string_view kBreakValues[] = {"auto", "column", "page", "even-page", "odd-page"};
constexpr std::string_view kXsl11TextAlignValues[] = {"inside", "outside"};
constexpr std::string_view kXsl11OverflowValues[] = {"error-if-overflow", "repeat"};
constexpr std::string_view kXsl11BorderStyleValues[] = {"hidden"};

constexpr AllowedRule kTextAlign{kTextAlignValues, kXsl11TextAlignValues, true};
constexpr AllowedRule kOverflow{kOverflowValues, kXsl11OverflowValues};
constexpr AllowedRule kBorderStyle{kBorderStyleValues, kXsl11BorderStyleValues};
// Break properties get no additions in Xsl11.
constexpr AllowedRule kBreak{kBreakValues};

// Sorted by id; at most one rule per property.
constexpr Rule kRules[] = {
    {PropertyId::BorderAfterStyle, nullptr, &kBorderStyle},
    {PropertyId::BorderBeforeStyle, nullptr, &kBorderStyle},
    {PropertyId::BorderBottomStyle, nullptr, &kBorderStyle},
    {PropertyId::BorderEndStyle, nullptr, &kBorderStyle},
    {PropertyId::BorderLeftStyle, nullptr, &kBorderStyle},
    {PropertyId::BorderRightStyle, nullptr, &kBorderStyle},
    {PropertyId::BorderStartStyle, nullptr, &kBorderStyle},
    {PropertyId::BorderStyle, nullptr, &kBorderStyle},
    {PropertyId::BorderTopStyle, nullptr, &kBorderStyle},
    {PropertyId::BreakAfter, nullptr, &kBreak},
    {PropertyId::BreakBefore, nullptr, &kBreak},
    {PropertyId::ColumnCount, &kColumnCount, nullptr},
    {PropertyId::Orphans, &kOrphans, nullptr},
    {PropertyId::Overflow, nullptr, &kOverflow},
    {PropertyId::TextAlign, nullptr, &kTextAlign},
    {PropertyId::Widows, &kWidows, nullptr},
    {PropertyId::ZIndex, &kZIndex, nullptr},
    {PropertyId::Opacity, &kOpacity, nullptr},
};

// The check runs at compile time, and because the order must be strict it also rules out two rules
// for one id.
constexpr bool rules_sorted() {
    for (std::size_t i = 1; i < std::size(kRules); ++i) {
        if (!(kRules[i - 1].id < kRules[i].id)) {
            return false;
        }
    }
    return true;
}
static_assert(rules_sorted());

const Rule* rule_for(PropertyId id) {
    // A linear scan; the sorted order is checked but not used to search.
    for (const Rule& rule : kRules) {
        if (rule.id == id) {
            return &rule;
        }
    }
    return nullptr;
}

ConversionError failure(PropertyId id, const PropertyValue& value, std::string message) {
    // Every failure carries the attribute name, the displayed value and the message.
    return ConversionError::property_validation(std::string(property_name(id)), display(value),
                                                std::move(message));
}

std::string with_hint(std::string message, std::string_view hint) {
    // No period comes before the suggestion, for example "Line height 0 must be positive
    // Suggestion: …".
    message += " Suggestion: ";
    message += hint;
    return message;
}

// The texts the rule allows in the dialect, joined with ", ".
void append_allowed(std::string& out, const AllowedRule& rule, Dialect dialect) {
    // The separator is set only after the first text, so the list has no leading comma: "auto,
    // column, page, even-page, odd-page".
    const char* separator = "";
    for (std::string_view text : rule.allowed) {
        out += separator;
        out += text;
        separator = ", ";
    }
    // In Xsl11 the list for text-align reads "start, end, center, justify, left, right, inside,
    // outside, or a quoted string".
    if (dialect == Dialect::Xsl11) {
        for (std::string_view text : rule.xsl11_allowed) {
            out += separator;
            out += text;
        }
        if (rule.xsl11_quoted_string) {
            out += ", or a quoted string";
        }
    }
}

bool is_quoted(std::string_view text) {
    // The text needs at least two characters and the same quote character at both ends, so "'" and
    // "'a\"" both fail.
    return text.size() >= 2 && (text.front() == '\'' || text.front() == '"') &&
           text.back() == text.front();
}

// The number a range rule compares: lengths in points, percentages as fractions.
std::optional<double> range_number(const PropertyValue& value) {
    // Lengths are compared in points and percentages as fractions, so an opacity of 50% is checked
    // as 0.5 and passes.
    if (const Length* length = value.length()) {
        return length->points();
    }
    if (const std::int32_t* integer = value.integer()) {
        return *integer;
    }
    if (const double* number = value.number()) {
        return *number;
    }
    if (const double* fraction = value.percentage()) {
        return *fraction;
    }
    return std::nullopt;
}

Status check_range(PropertyId id, const PropertyValue& value, const RangeRule& rule) {
    std::optional<double> number = range_number(value);
    if (!number) {
        // A keyword or other value with no number fails before any bounds are compared.
        return failure(id, value, "Expected numeric value for range validation");
    }
    // NaN compares false both ways; it cannot come from the value parsers.
    if (*number >= rule.minimum && *number <= rule.maximum) {
        return ok_status();
    }
    // For example, column-count 300 gives "Value 300 is out of range (must be 1-255) Suggestion:
    // Column count must be between 1 and 255 columns".
    std::string message = "Value ";
    append_shortest(message, *number);
    message += " is out of range (must be ";
    append_shortest(message, rule.minimum);
    message += '-';
    append_shortest(message, rule.maximum);
    message += ") Suggestion: ";
    message += rule.hint_prefix;
    if (!rule.hint_middle.empty()) {
        append_shortest(message, rule.minimum);
        message += rule.hint_middle;
        append_shortest(message, rule.maximum);
        message += rule.hint_suffix;
    }
    return failure(id, value, std::move(message));
}

Status check_allowed(PropertyId id, const PropertyValue& value, const AllowedRule& rule,
                     Dialect dialect) {
    const std::string* text = value.string();
    // A value that is not a string, such as an Enum or an Integer, fails with only the list of
    // allowed texts.
    if (!text) {
        std::string message = "Expected one of: ";
        append_allowed(message, rule, dialect);
        return failure(id, value, std::move(message));
    }
    for (std::string_view allowed : rule.allowed) {
        // The comparison is exact and case-sensitive, so "Center" fails.
        if (*text == allowed) {
            return ok_status();
        }
    }
    if (dialect == Dialect::Xsl11) {
        for (std::string_view allowed : rule.xsl11_allowed) {
            if (*text == allowed) {
                return ok_status();
            }
        }
        // A quoted literal is accepted only in Xsl11 and only where the rule allows one, which is
        // text-align.
        if (rule.xsl11_quoted_string && is_quoted(*text)) {
            return ok_status();
        }
    }
    // For example, text-align "middle" in the Simple dialect gives "'middle' is not a valid value
    // Suggestion: Use one of: start, end, center, justify, left, right".
    std::string message = "'" + *text + "' is not a valid value Suggestion: Use one of: ";
    append_allowed(message, rule, dialect);
    return failure(id, value, std::move(message));
}

Status check_font_size(const PropertyValue& value) {
    switch (value.kind()) {
        case ValueKind::Length:
            // A zero or negative size such as 0pt is rejected.
            if (value.length()->millipoints() <= 0) {
                std::string message = "Length value ";
                append_shortest(message, value.length()->points());
                message += " must be positive";
                return failure(PropertyId::FontSize, value,
                               with_hint(std::move(message), "Font size must be greater than 0"));
            }
            return ok_status();
        // Relative keywords, percentages and expressions pass here, since they depend on the
        // parent or on layout.
        case ValueKind::Percentage:
        case ValueKind::RelativeFontSize:
        case ValueKind::Expression:
        case ValueKind::Auto:
        case ValueKind::None:
        case ValueKind::Inherit:
            return ok_status();
        // These kinds all end in the plain "Expected length value" failure, without a suggestion.
        case ValueKind::Color:
        case ValueKind::Gradient:
        case ValueKind::Enum:
        case ValueKind::String:
        case ValueKind::Integer:
        case ValueKind::Number:
        case ValueKind::Boolean:
        case ValueKind::List:
        case ValueKind::Pair:
            break;
    }
    return failure(PropertyId::FontSize, value, "Expected length value");
}

Status check_line_height(const PropertyValue& value, Dialect dialect) {
    constexpr std::string_view kGeneralHint = "Use a positive length, positive number, or 'normal'";
    switch (value.kind()) {
        case ValueKind::Length:
            if (value.length()->millipoints() <= 0) {
                std::string message = "Line height ";
                append_shortest(message, value.length()->points());
                message += " must be positive";
                return failure(PropertyId::LineHeight, value,
                               with_hint(std::move(message), kGeneralHint));
            }
            return ok_status();
        case ValueKind::Percentage:
            // A percentage of zero or less fails.
            if (!(*value.percentage() > 0)) {
                std::string message = "Line height percentage ";
                append_shortest_percent(message, *value.percentage());
                message += "% must be positive";
                return failure(
                    PropertyId::LineHeight, value,
                    with_hint(std::move(message), "Use a positive percentage (e.g., 150%)"));
            }
            return ok_status();
        case ValueKind::Integer:
            // In the Simple dialect an Integer reaches the generic failure, so "2" fails while
            // "2.0" passes.
            if (dialect == Dialect::Simple) {
                break;  // a whole multiplier must be written as a real: 2.0
            }
            [[fallthrough]];
        case ValueKind::Number: {
            // An Integer arrives here only in Xsl11 and is checked as a real: 2 becomes 2.0 and
            // passes.
            const double multiplier = value.integer() ? *value.integer() : *value.number();
            if (!(multiplier > 0)) {
                std::string message = "Line height multiplier ";
                append_shortest(message, multiplier);
                message += " must be positive";
                return failure(
                    PropertyId::LineHeight, value,
                    with_hint(std::move(message),
                              "Use a positive number (e.g., 1.5 for 150% of font size)"));
            }
            return ok_status();
        }
        case ValueKind::String:
            // No string other than "normal" is accepted.
            if (*value.string() == "normal") {
                return ok_status();
            }
            break;
        case ValueKind::Auto:
        case ValueKind::None:
        case ValueKind::Inherit:
            return ok_status();
        case ValueKind::Color:
        case ValueKind::Gradient:
        case ValueKind::Enum:
        case ValueKind::Boolean:
        case ValueKind::List:
        case ValueKind::Pair:
        case ValueKind::RelativeFontSize:
        // These kinds fail even though font-size accepts them; in Xsl11 an expression never gets
        // here because validate_properties skips it first.
        case ValueKind::Expression:
            break;
    }
    return failure(PropertyId::LineHeight, value,
                   with_hint("Invalid line-height value", kGeneralHint));
}

}  // namespace

std::span<const std::string_view> allowed_keywords(PropertyId id) {
    // Only the base keywords are returned, without the Xsl11 additions; range rules and ids with
    // no rule give an empty span.
    const Rule* rule = rule_for(id);
    return rule != nullptr && rule->allowed != nullptr ? rule->allowed->allowed
                                                       : std::span<const std::string_view>();
}

Status validate_properties(std::span<const PropertySlot> slots, Dialect dialect) {
    for (const PropertySlot& slot : slots) {
        const PropertyValue& value = slot.value;
        // Values that defer to the initial or parent value are never checked.
        if (value.is_auto() || value.is_none() || value.is_inherit()) {
            continue;
        }
        if (dialect == Dialect::Xsl11 && value.kind() == ValueKind::Expression) {
            continue;  // known only once layout evaluates it
        }
        // FontSize and LineHeight have no entry in kRules, so a property gets either a table check
        // or a kind check, never both.
        if (const Rule* rule = rule_for(slot.id)) {
            Status status = rule->range ? check_range(slot.id, value, *rule->range)
                                        : check_allowed(slot.id, value, *rule->allowed, dialect);
            if (!status) {
                // Checking stops at the first failing slot in slot order; later slots are not
                // examined.
                return status;
            }
        }
        if (slot.id == PropertyId::FontSize) {
            if (Status status = check_font_size(value); !status) {
                return status;
            }
        } else if (slot.id == PropertyId::LineHeight) {
            if (Status status = check_line_height(value, dialect); !status) {
                return status;
            }
        }
    }
    return ok_status();
}

}  // namespace lorp
