/*
 * Reads one specified PropertyValue as a length, a length-or-percentage, a whole number or a
 * keyword code, answering nullopt when the value's kind cannot be read that way. Expressions are
 * evaluated in a scope whose font size is em in millipoints. When a parent style is given, the
 * scope's resolve callback also reads the parent's computed lengths for the property functions.
 * length_value settles every share against em, while length_percent_value leaves percentages for
 * layout to resolve.
 */
#include "style/value_reads.h"

#include <cmath>
#include <limits>

#include "properties/property_id.h"
#include "style/computed_style.h"
#include "types/expression.h"
#include "types/expression_function.h"

namespace lorp {

namespace {

// Integer 0 and Number 0.0 qualify, and -0.0 too, since it compares equal to zero; any other
// unitless number is not a length.
bool is_unitless_zero(const PropertyValue& value) {
    const std::int32_t* integer = value.integer();
    const double* number = value.number();
    return (integer != nullptr && *integer == 0) || (number != nullptr && *number == 0);
}

// The parent's computed value that from-parent(), inherited-property-value()
// and from-nearest-specified-value() name, for the lengths a style keeps;
// zero for the rest. The nearest specified value is taken as the parent's,
// which is where it comes from whenever the element gives none itself.
LengthPercent parent_value(const void* context, const Expression& expression, ExpressionNodeId id) {
    const ExpressionNode& node = expression.node(id);
    // A call without arguments names no property here, so it counts as zero.
    if (node.kind != ExpressionKind::Call || node.right == 0) {
        return {};
    }
    switch (static_cast<ExpressionFunction>(node.code)) {
        case ExpressionFunction::FromParent:
        case ExpressionFunction::InheritedPropertyValue:
        case ExpressionFunction::FromNearestSpecifiedValue:
            break;
        default:
            return {};
    }
    const ExpressionNode& argument = expression.node(expression.arguments[node.left]);
    if (argument.kind != ExpressionKind::Property) {
        return {};
    }
    // scope_of installs this callback only with a non-null parent, so the context always points at
    // a ComputedStyle.
    const ComputedStyle& parent = *static_cast<const ComputedStyle*>(context);
    switch (static_cast<PropertyId>(argument.code)) {
        case PropertyId::FontSize:
            return LengthPercent::of(parent.font_size);
        case PropertyId::LineHeight:
            return LengthPercent::of(parent.resolved_line_height());
        case PropertyId::StartIndent:
            return parent.start_indent;
        case PropertyId::EndIndent:
            return parent.end_indent;
        case PropertyId::TextIndent:
            return parent.text_indent;
        case PropertyId::LastLineEndIndent:
            return parent.last_line_end_indent;
        case PropertyId::SpaceBefore:
            return parent.space_before.range.optimum;
        case PropertyId::SpaceAfter:
            return parent.space_after.range.optimum;
        case PropertyId::LetterSpacing:
            return LengthPercent::of(parent.letter_spacing);
        case PropertyId::WordSpacing:
            return LengthPercent::of(parent.word_spacing);
        default:
            return {};
    }
}

// Without a parent, resolve is left as ExpressionScope sets it by default, which is how the
// property functions come to count as zero.
ExpressionScope scope_of(Length em, const ComputedStyle* parent) {
    ExpressionScope scope;
    scope.font_size = em.millipoints();
    if (parent != nullptr) {
        scope.resolve = parent_value;
        scope.context = parent;
    }
    return scope;
}

}  // namespace

std::optional<Length> length_value(const PropertyValue& value, Length em,
                                   const ComputedStyle* parent) {
    if (const Length* length = value.length()) {
        return *length;
    }
    if (const double* multiple = value.percentage()) {
        // em.scaled multiplies em by the stored value, so with em at 12pt a value stored as 1.5
        // gives 18pt.
        return em.scaled(*multiple);
    }
    if (const Expression* expression = value.expression()) {
        // The evaluated result may still hold a percentage share; resolve(em) settles it against
        // em, so calc() shares also count as multiples of the font size.
        return evaluate(*expression, scope_of(em, parent)).resolve(em);
    }
    if (is_unitless_zero(value)) {
        return Length::zero();
    }
    return std::nullopt;
}

std::optional<LengthPercent> length_percent_value(const PropertyValue& value, Length em,
                                                  const ComputedStyle* parent) {
    if (const Length* length = value.length()) {
        return LengthPercent::of(*length);
    }
    if (const double* fraction = value.percentage()) {
        return LengthPercent::percent(*fraction);
    }
    if (const Expression* expression = value.expression()) {
        // Unlike length_value, the result is returned unresolved, keeping any percentage share.
        return evaluate(*expression, scope_of(em, parent));
    }
    if (is_unitless_zero(value)) {
        return LengthPercent{};
    }
    return std::nullopt;
}

std::optional<std::int32_t> integer_value(const PropertyValue& value) {
    if (const std::int32_t* integer = value.integer()) {
        return *integer;
    }
    if (const double* number = value.number()) {
        // Only exact whole numbers within range pass: 3.0 gives 3, while 2.5, NaN, infinities and
        // 3e10 give nothing. The bound is checked by magnitude, so -2147483648.0 is refused as
        // well.
        if (std::trunc(*number) == *number &&
            std::abs(*number) <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(*number);
        }
    }
    return std::nullopt;
}

std::optional<std::uint8_t> keyword_code_of(KeywordSet set, const PropertyValue& value) {
    // Auto and None are looked up by the words "auto" and "none", so they are keywords only in
    // sets that define those words. Every other kind reads as no keyword.
    switch (value.kind()) {
        case ValueKind::String:
            return keyword_code(set, *value.string());
        case ValueKind::Auto:
            return keyword_code(set, "auto");
        case ValueKind::None:
            return keyword_code(set, "none");
        case ValueKind::Length:
        case ValueKind::Color:
        case ValueKind::Gradient:
        case ValueKind::Enum:
        case ValueKind::Percentage:
        case ValueKind::Integer:
        case ValueKind::Number:
        case ValueKind::Boolean:
        case ValueKind::List:
        case ValueKind::Pair:
        case ValueKind::RelativeFontSize:
        case ValueKind::Expression:
        case ValueKind::Inherit:
            break;
    }
    return std::nullopt;
}

}  // namespace lorp
