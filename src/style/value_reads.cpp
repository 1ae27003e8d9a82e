#include "style/value_reads.h"

#include <cmath>
#include <limits>

namespace lorp {

namespace {

bool is_unitless_zero(const PropertyValue& value) {
    const std::int32_t* integer = value.integer();
    const double* number = value.number();
    return (integer != nullptr && *integer == 0) || (number != nullptr && *number == 0);
}

}  // namespace

std::optional<Length> length_value(const PropertyValue& value, Length em) {
    return length_value(value, em, ExpressionScope{});
}

std::optional<LengthPercent> length_percent_value(const PropertyValue& value, Length em) {
    return length_percent_value(value, em, ExpressionScope{});
}

std::optional<Length> length_value(const PropertyValue& value, Length em,
                                   ExpressionScope functions) {
    if (const Length* length = value.length()) {
        return *length;
    }
    if (const double* multiple = value.percentage()) {
        return em.scaled(*multiple);
    }
    if (const Expression* expression = value.expression()) {
        functions.font_size = em.millipoints();
        return evaluate(*expression, functions).resolve(em);
    }
    if (is_unitless_zero(value)) {
        return Length::zero();
    }
    return std::nullopt;
}

std::optional<LengthPercent> length_percent_value(const PropertyValue& value, Length em,
                                                  ExpressionScope functions) {
    if (const Length* length = value.length()) {
        return LengthPercent::of(*length);
    }
    if (const double* fraction = value.percentage()) {
        return LengthPercent::percent(*fraction);
    }
    if (const Expression* expression = value.expression()) {
        functions.font_size = em.millipoints();
        return evaluate(*expression, functions);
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
        if (std::trunc(*number) == *number &&
            std::abs(*number) <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(*number);
        }
    }
    return std::nullopt;
}

std::optional<std::uint8_t> keyword_code_of(KeywordSet set, const PropertyValue& value) {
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
