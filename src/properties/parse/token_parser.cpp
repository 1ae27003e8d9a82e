/*
 * Reads one token of an attribute value as a PropertyValue by trying readings in a fixed order,
 * keeping the first that fits and falling back to a String of the token. parse_xsl11_token handles
 * em and pc lengths itself and passes every other token to parse_token, which uses column_width
 * for proportional-column-width(n).
 */
#include "properties/parse/token_parser.h"

#include <optional>
#include <string>

#include "types/color.h"
#include "types/expression.h"
#include "types/gradient.h"
#include "types/length.h"
#include "types/percentage.h"
#include "types/real_number.h"
#include "types/white_space.h"

namespace lorp {

namespace {
constexpr std::string_view kColumnWidthPrefix = "proportional-column-width(";

// proportional-column-width(n) as a Number; nothing when n does not read.
std::optional<PropertyValue> column_width(std::string_view token) {
    // The size check keeps the substr below from running negative. A token such as
    // proportional-column-width( 2 ) passes it, and its inner text " 2 " trims to 2, giving
    // Number(2.0).
    if (token.size() < kColumnWidthPrefix.size() + 1 || !token.starts_with(kColumnWidthPrefix) ||
        !token.ends_with(')')) {
        return std::nullopt;
    }
    std::string_view inner =
        token.substr(kColumnWidthPrefix.size(), token.size() - kColumnWidthPrefix.size() - 1);
    std::optional<double> number = parse_real(trim_white_space(inner));
    if (!number) {
        return std::nullopt;
    }
    return PropertyValue::number(*number);
}
}  // namespace

PropertyValue parse_token(std::string_view token) {
    if (token == "inherit") {
        return PropertyValue::inherit();
    }
    if (token == "auto") {
        return PropertyValue::auto_value();
    }
    if (token == "none") {
        return PropertyValue::none();
    }
    if (std::optional<PropertyValue> width = column_width(token)) {
        return std::move(*width);
    }
    // Only the start is compared, so any text after label-end() or body-start() is kept in the
    // String as well.
    if (token.starts_with("label-end()") || token.starts_with("body-start()")) {
        return PropertyValue::string(std::string(token));
    }
    // A token ending in % that parse_percentage rejects goes on to the later rules rather than
    // failing here.
    if (token.ends_with('%')) {
        if (Result<double> fraction = parse_percentage(token); fraction.ok()) {
            return PropertyValue::percentage(*fraction);
        }
    }
    if (std::optional<LengthToken> length = parse_length_token(token)) {
        // An em length keeps only its factor, as a Percentage, so at this point an em length and a
        // percentage give the same kind of value.
        if (const auto* em = std::get_if<EmMultiple>(&*length)) {
            return PropertyValue::percentage(em->factor);
        }
        return PropertyValue::length(*std::get_if<Length>(&*length));
    }
    if (token.find("gradient(") != std::string_view::npos) {
        if (std::optional<Gradient> gradient = parse_gradient(token)) {
            return PropertyValue::gradient(std::move(*gradient));
        }
    }
    if (std::optional<Color> color = parse_color(token)) {
        return PropertyValue::color(*color);
    }
    // Integers are tried before reals, so 12 gives Integer and 12.5 gives Number.
    if (std::optional<std::int32_t> integer = parse_int32(token)) {
        return PropertyValue::integer(*integer);
    }
    if (std::optional<double> number = parse_real(token)) {
        return PropertyValue::number(*number);
    }
    if (token.size() > 4 && token.starts_with("calc(")) {
        if (Result<Expression> expression = parse_calc(token); expression.ok()) {
            return PropertyValue::expression(std::move(expression).value());
        }
    }
    return PropertyValue::string(std::string(token));
}

PropertyValue parse_xsl11_token(std::string_view token) {
    // No rule that parse_token tries before lengths reads an em or pc length.
    if (std::optional<LengthToken> length = parse_length_token(token, LengthUnits::WithPica)) {
        // An em length becomes an Expression of one Em node that holds the factor, instead of the
        // Percentage that parse_token would give.
        if (const auto* em = std::get_if<EmMultiple>(&*length)) {
            ExpressionNode node;
            node.kind = ExpressionKind::Em;
            node.number = em->factor;
            Expression expression;
            expression.nodes.push_back(node);
            return PropertyValue::expression(std::move(expression));
        }
        // Of the lengths, only pc is kept here. Any other unit, such as pt or cm, is left to
        // parse_token, which reads it without the pica unit.
        if (token.ends_with("pc")) {
            return PropertyValue::length(std::get<Length>(*length));
        }
    }
    return parse_token(token);
}

}  // namespace lorp
