/*
 * Reads a value written in the XSL expression language into a PropertyValue. read_expressions
 * first filters texts that cannot compute, then lexes them and hands the tokens to Reader. Reader
 * reads items separated by white space, using recursive descent (additive, multiplicative, unary,
 * primary). Constants fold as Operands while reading, and only parts that cannot fold are written
 * as ExpressionNodes into expression_, which is fresh for each item. The result is null unless at
 * least one item needed computing, so values without arithmetic or calls are left to the caller's
 * usual reading.
 */
#include "properties/parse/expression_reader.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "properties/parse/expression_lexer.h"
#include "properties/property_catalogue.h"
#include "types/expression_function.h"
#include "types/length.h"
#include "types/real_number.h"

namespace lorp {

namespace {

// A value met while reading an item: a constant not yet written into the
// tree, a node of the tree, or a token that can only stand alone (a keyword,
// a string, a "#" colour, a number with a unit nobody knows). A product of
// lengths, such as the 5cm * 1cm of (5cm * 1cm) div 2cm, is a Power: a
// constant in millipoints raised to `power`, which only a further product or
// quotient may bring back to a length or a number.
struct Operand {
    // Plain marks a lone keyword, string, colour literal or number with an unknown unit; sum and
    // product reject it, and only a one-token item may consist of it.
    enum class Form : std::uint8_t { Number, Length, Percentage, Em, Color, Node, Plain, Power };
    Form form = Form::Plain;
    double number = 0;  // Number; Percentage (the fraction); Em (the multiple); Power
    // dimensioned_product turns power 0 into a Number and power 1 into a Length, so a Power always
    // keeps some other exponent.
    int power = 0;      // Power: never 0 or 1
    Length length;
    Color color;
    ExpressionNodeId node = 0;
    // add refuses any depth beyond kMaxExpressionDepth, so this value is bounded.
    int depth = 0;  // of the node's subtree: 0 for a leaf

    static Operand of(Form form, double number) {
        Operand operand;
        operand.form = form;
        operand.number = number;
        return operand;
    }
    static Operand of(Length length) {
        Operand operand;
        operand.form = Form::Length;
        operand.length = length;
        return operand;
    }
    static Operand of(Color color) {
        Operand operand;
        operand.form = Form::Color;
        operand.color = color;
        return operand;
    }

    // A number, a length, a percentage or an em multiple, still unwritten.
    bool constant() const {
        return form == Form::Number || form == Form::Length || form == Form::Percentage ||
               form == Form::Em;
    }
    // Takes part in arithmetic.
    bool numeric() const { return constant() || form == Form::Node; }
    // A number, a length or a power of a length: what products of constants
    // keep whole.
    bool dimensioned() const {
        // Percentages and em multiples are left out, so they never enter unit arithmetic; for
        // example, 10% * 2pt fails.
        return form == Form::Number || form == Form::Length || form == Form::Power;
    }
};

using Form = Operand::Form;
using Read = std::optional<Operand>;

// A recursive-descent reader over the tokens of one value. Every level of
// nesting (parentheses, a unary minus, a function's arguments) and every
// node's subtree is bounded by kMaxExpressionDepth, so neither the reading
// nor a later walk of the tree goes deeper than that.
class Reader {
public:
    explicit Reader(std::span<const ExpressionToken> tokens) : tokens_(tokens) {}

    // plain turns one token's text into a value and is called only once the whole text has read
    // successfully with some computed item.
    std::optional<PropertyValue> run(PropertyValue (*plain)(std::string_view)) {
        // Plain items are read only once some item proved computed.
        struct Item {
            const ExpressionToken* plain;
            PropertyValue value;
        };
        std::vector<Item> items;
        bool computed = false;
        while (at_ < tokens_.size()) {
            // Items after the first must be preceded by white space, so "(1pt)(2pt)" fails.
            if (!items.empty() && !tokens_[at_].spaced) {
                return std::nullopt;
            }
            // Each item starts an empty Expression, so its node ids count from zero.
            expression_ = Expression{};
            const std::size_t first = at_;
            Read item = additive(0);
            if (!item) {
                return std::nullopt;
            }
            // An item of a single token, such as "bold" or "12pt", is kept as the token and its
            // Operand is dropped; plain reads it at the end.
            if (at_ - first == 1) {
                items.push_back({&tokens_[first], {}});
                continue;
            }
            std::optional<PropertyValue> value = value_of(*item);
            if (!value) {
                return std::nullopt;
            }
            items.push_back({nullptr, std::move(*value)});
            computed = true;
        }
        // Without any computed item, for example "1pt -2pt" (two one-token numbers), the caller
        // reads the value its usual way.
        if (!computed) {
            return std::nullopt;
        }
        std::vector<PropertyValue> values;
        values.reserve(items.size());
        for (Item& item : items) {
            values.push_back(item.plain ? plain(item.plain->text) : std::move(item.value));
        }
        // One item is returned as it is; only several items become a List.
        if (values.size() == 1) {
            return std::move(values.front());
        }
        return PropertyValue::list(std::move(values));
    }

private:
    bool next_is(ExpressionTokenKind kind) const {
        return at_ < tokens_.size() && tokens_[at_].kind == kind;
    }
    bool take(ExpressionTokenKind kind) {
        if (!next_is(kind)) {
            return false;
        }
        ++at_;
        return true;
    }

    Read additive(int depth) {
        Read left = multiplicative(depth);
        // The loop is left-associative: "1pt - 2pt + 3pt" is (1pt - 2pt) + 3pt. A failed right
        // side makes left null, which also ends the loop.
        while (left &&
               (next_is(ExpressionTokenKind::Plus) || next_is(ExpressionTokenKind::Minus))) {
            const bool minus = tokens_[at_++].kind == ExpressionTokenKind::Minus;
            Read right = multiplicative(depth);
            left = right ? sum(*left, *right, minus) : std::nullopt;
        }
        return left;
    }

    Read multiplicative(int depth) {
        Read left = unary(depth);
        while (left && (next_is(ExpressionTokenKind::Times) || next_is(ExpressionTokenKind::Div) ||
                        next_is(ExpressionTokenKind::Mod))) {
            const ExpressionTokenKind op = tokens_[at_++].kind;
            Read right = unary(depth);
            left = right ? product(*left, *right, op) : std::nullopt;
        }
        return left;
    }

    Read unary(int depth) {
        // Depth grows only through a unary minus, parentheses and calls, and the check here bounds
        // all three.
        if (depth > kMaxExpressionDepth) {
            return std::nullopt;
        }
        if (take(ExpressionTokenKind::Minus)) {
            Read operand = unary(depth + 1);
            if (!operand || !operand->numeric()) {
                return std::nullopt;
            }
            // A unary minus multiplies by -1, which folds a constant and wraps a node in a Mul
            // node.
            return scaled(*operand, ExpressionKind::Mul, -1.0);
        }
        return primary(depth);
    }

    Read primary(int depth) {
        if (at_ == tokens_.size()) {
            return std::nullopt;
        }
        const ExpressionToken& token = tokens_[at_++];
        switch (token.kind) {
            case ExpressionTokenKind::Numeric:
                return numeric(token.text);
            case ExpressionTokenKind::Name:
            case ExpressionTokenKind::Literal:
                // Names and literals read as Plain operands: they are accepted alone, and
                // arithmetic with them fails.
                return Operand{};
            case ExpressionTokenKind::Open: {
                // Each parenthesis nests one level deeper; a missing ")" fails the item.
                Read inner = additive(depth + 1);
                if (!inner || !take(ExpressionTokenKind::Close)) {
                    return std::nullopt;
                }
                return inner;
            }
            case ExpressionTokenKind::Function:
                return call(token.text, depth + 1);
            case ExpressionTokenKind::Plus:
            case ExpressionTokenKind::Minus:
            case ExpressionTokenKind::Times:
            case ExpressionTokenKind::Div:
            case ExpressionTokenKind::Mod:
            case ExpressionTokenKind::Close:
            case ExpressionTokenKind::Comma:
                break;
        }
        return std::nullopt;
    }

    // "12pt", "-1.5", "50%", "1.2em"; an unknown unit leaves a plain token.
    static Read numeric(std::string_view text) {
        std::size_t end = 0;
        // The lexer keeps a sign inside a Numeric token, so it is parsed here as part of the
        // number.
        if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
            ++end;
        }
        // Only digits and dots are scanned; parse_real decides whether they form a number, so
        // "1.2.3" fails.
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) {
            ++end;
        }
        const std::optional<double> number = parse_real(text.substr(0, end));
        if (!number) {
            return std::nullopt;
        }
        const std::string_view unit = text.substr(end);
        if (unit.empty()) {
            return Operand::of(Form::Number, *number);
        }
        if (unit == "%") {
            // A percentage is stored as its fraction: 50% becomes 0.5.
            return Operand::of(Form::Percentage, *number / 100.0);
        }
        // The whole text, sign included, goes to the length parser; an em unit gives an EmMultiple
        // whose factor becomes an Em operand.
        if (std::optional<LengthToken> length = parse_length_token(text, LengthUnits::WithPica)) {
            if (const auto* em = std::get_if<EmMultiple>(&*length)) {
                return Operand::of(Form::Em, em->factor);
            }
            return Operand::of(std::get<Length>(*length));
        }
        // A number with an unknown unit, such as "3xy", reads as Plain, like a keyword.
        return Operand{};
    }

    Read sum(const Operand& a, const Operand& b, bool minus) {
        if (!a.numeric() || !b.numeric()) {
            return std::nullopt;
        }
        if (a.constant() && b.constant()) {
            // Constants of one form fold at once: 1pt + 2pt is 3pt, and 10% + 5% is 0.15.
            if (a.form == b.form) {
                if (a.form == Form::Length) {
                    return Operand::of(minus ? a.length - b.length : a.length + b.length);
                }
                return Operand::of(a.form, minus ? a.number - b.number : a.number + b.number);
            }
            // A plain number never mixes with another form. Other mixes, such as 10pt + 5%, become
            // an Add or Sub node for layout to resolve.
            if (a.form == Form::Number || b.form == Form::Number) {
                return std::nullopt;  // a plain number and a length do not add up
            }
        }
        ExpressionNode node;
        node.kind = minus ? ExpressionKind::Sub : ExpressionKind::Add;
        node.left = write(a);
        node.right = write(b);
        // A node's depth is one more than its deeper operand, and a constant leaf counts as 0.
        return add(node, std::max(depth_of(a), depth_of(b)) + 1);
    }

    Read product(const Operand& a, const Operand& b, ExpressionTokenKind op) {
        // Times and div with a length or a power on either side fold by units. For example, 2pt *
        // 3 gives power 1 and value 6000, which is 6pt, and 6 div 2pt stays a Power.
        if (op != ExpressionTokenKind::Mod && a.dimensioned() && b.dimensioned() &&
            (a.form != Form::Number || b.form != Form::Number)) {
            return dimensioned_product(a, b, op == ExpressionTokenKind::Div);
        }
        if (!a.numeric() || !b.numeric()) {
            return std::nullopt;
        }
        switch (op) {
            case ExpressionTokenKind::Times:
                // Only a plain-number factor on either side scales the other operand: 2 * 10% is
                // 0.2, while a node times 3 becomes a Mul node.
                if (b.form == Form::Number) {
                    return scaled(a, ExpressionKind::Mul, b.number);
                }
                if (a.form == Form::Number) {
                    return scaled(b, ExpressionKind::Mul, a.number);
                }
                return std::nullopt;
            case ExpressionTokenKind::Div:
                // The divisor must be a plain number other than zero; dividing by a percentage or
                // a node fails.
                if (b.form != Form::Number || b.number == 0) {
                    return std::nullopt;
                }
                return scaled(a, ExpressionKind::Div, b.number);
            case ExpressionTokenKind::Mod:
                if (a.form != Form::Number || b.form != Form::Number || b.number == 0) {
                    return std::nullopt;
                }
                // fmod keeps the sign of the dividend: 7 mod -3 is 1, and -7 mod 3 is -1.
                return Operand::of(Form::Number, std::fmod(a.number, b.number));
            default:
                return std::nullopt;
        }
    }

    // A product or quotient of constants of which one at least has a unit:
    // the units' powers add up (or subtract), and the result is a number, a
    // length or a power that must meet another factor before it is used.
    static Read dimensioned_product(const Operand& a, const Operand& b, bool divide) {
        // Each factor splits into a magnitude and a power of length: a Length is its millipoints
        // to power 1, and a Number is power 0.
        const auto split = [](const Operand& o) -> std::pair<double, int> {
            switch (o.form) {
                case Form::Length:
                    return {static_cast<double>(o.length.millipoints()), 1};
                case Form::Power:
                    return {o.number, o.power};
                default:
                    return {o.number, 0};
            }
        };
        const auto [x, px] = split(a);
        const auto [y, py] = split(b);
        if (divide && y == 0) {
            return std::nullopt;
        }
        // For example, (10pt * 4pt) div 2pt reads as 10000 * 4000 = 4e7 at power 2, then 4e7 /
        // 2000 = 20000 at power 1, which is 20pt.
        const double value = divide ? x / y : x * y;
        const int power = divide ? px - py : px + py;
        // Overflow to infinity and runaway powers such as a long chain of lengths multiplied
        // together are rejected.
        if (!std::isfinite(value) || power < -kMaxExpressionDepth || power > kMaxExpressionDepth) {
            return std::nullopt;
        }
        if (power == 1) {
            return Operand::of(Length::from_real_millipoints(value));
        }
        // Power 0 is a plain number: 6pt div 2pt gives 3.
        Operand out = Operand::of(power == 0 ? Form::Number : Form::Power, value);
        out.power = power;
        return out;
    }

    // a * number (Mul) or a div number (Div, number not 0).
    Read scaled(const Operand& a, ExpressionKind kind, double number) {
        const bool divide = kind == ExpressionKind::Div;
        switch (a.form) {
            case Form::Length: {
                const double millipoints = a.length.millipoints();
                // A length scales through its millipoints as a real, then turns back into a
                // Length.
                return Operand::of(Length::from_real_millipoints(divide ? millipoints / number
                                                                        : millipoints * number));
            }
            case Form::Number:
            case Form::Percentage:
            case Form::Em:
                return Operand::of(a.form, divide ? a.number / number : a.number * number);
            case Form::Node: {
                ExpressionNode node;
                node.kind = kind;
                node.left = a.node;
                // A Mul or Div node keeps its factor in number and uses only left.
                node.number = number;
                return add(node, a.depth + 1);
            }
            case Form::Color:
            case Form::Plain:
            case Form::Power:
                break;
        }
        return std::nullopt;
    }

    // After the "(" of a call.
    Read call(std::string_view name, int depth) {
        if (depth > kMaxExpressionDepth) {
            return std::nullopt;
        }
        // rgb is read before the function table and always yields a Color constant or fails.
        if (name == "rgb") {
            return rgb(depth);
        }
        const std::optional<ExpressionFunction> function = find_function(name);
        if (!function) {
            return std::nullopt;
        }
        Operand arguments[2];
        std::size_t count = 0;
        switch (function_arguments(*function)) {
            case FunctionArguments::None:
                break;
            case FunctionArguments::OptionalProperty:
                // The optional argument must be a single property name. A name that is not
                // catalogued fails the call, and any other token leaves the argument out.
                if (next_is(ExpressionTokenKind::Name)) {
                    const PropertyId id = property_id(tokens_[at_++].text);
                    if (!is_catalogued(id)) {
                        return std::nullopt;
                    }
                    ExpressionNode node;
                    node.kind = ExpressionKind::Property;
                    node.code = static_cast<std::uint16_t>(id);
                    Read property = add(node, 0);
                    arguments[count++] = *property;
                }
                break;
            case FunctionArguments::Numeric:
            case FunctionArguments::TwoNumeric: {
                // Numeric arguments are full expressions at the call's depth, separated by commas,
                // and each must be numeric.
                const std::size_t wanted =
                    function_arguments(*function) == FunctionArguments::Numeric ? 1 : 2;
                for (std::size_t i = 0; i < wanted; ++i) {
                    if (i > 0 && !take(ExpressionTokenKind::Comma)) {
                        return std::nullopt;
                    }
                    Read argument = additive(depth);
                    if (!argument || !argument->numeric()) {
                        return std::nullopt;
                    }
                    arguments[count++] = *argument;
                }
                break;
            }
        }
        // A missing ")" or an extra argument fails the call here.
        if (!take(ExpressionTokenKind::Close)) {
            return std::nullopt;
        }
        // A call whose arguments are constants and whose function folds returns its result as a
        // constant, with no node.
        if (Read folded = fold(*function, std::span(arguments, count))) {
            return folded;
        }
        ExpressionNode node;
        node.kind = ExpressionKind::Call;
        node.code = static_cast<std::uint16_t>(*function);
        // A Call node refers to its arguments by range: left is the index of the first one in
        // expression_.arguments, and right is their count.
        node.left = static_cast<std::uint32_t>(expression_.arguments.size());
        node.right = static_cast<std::uint32_t>(count);
        // Starting at -1 gives a call without arguments depth 0, like a leaf.
        int depth_below = -1;
        for (const Operand& argument : std::span(arguments, count)) {
            expression_.arguments.push_back(write(argument));
            depth_below = std::max(depth_below, depth_of(argument));
        }
        return add(node, depth_below + 1);
    }

    // The numeric functions of constants.
    static Read fold(ExpressionFunction function, std::span<const Operand> arguments) {
        switch (function) {
            case ExpressionFunction::Abs:
                // A length's sign is read through Length comparison and negation; other constants
                // use their number.
                if (arguments[0].form == Form::Length) {
                    const Length length = arguments[0].length;
                    return Operand::of(length < Length::zero() ? -length : length);
                }
                if (arguments[0].constant()) {
                    return Operand::of(arguments[0].form, std::fabs(arguments[0].number));
                }
                return std::nullopt;
            case ExpressionFunction::Ceiling:
            case ExpressionFunction::Floor:
            case ExpressionFunction::Round: {
                // Rounding folds only plain numbers; a length or percentage argument is left to a
                // Call node.
                if (arguments[0].form != Form::Number) {
                    return std::nullopt;
                }
                const double n = arguments[0].number;
                const double result = function == ExpressionFunction::Ceiling ? std::ceil(n)
                                      : function == ExpressionFunction::Floor
                                          ? std::floor(n)
                                          : std::floor(n + 0.5);  // halves round up
                return Operand::of(Form::Number, result);
            }
            case ExpressionFunction::Max:
            case ExpressionFunction::Min: {
                const Operand& a = arguments[0];
                const Operand& b = arguments[1];
                // min and max fold only two constants of the same form: min(1pt, 2pt) is 1pt,
                // while min(1pt, 10%) stays a Call.
                if (!a.constant() || a.form != b.form) {
                    return std::nullopt;
                }
                const bool a_less =
                    a.form == Form::Length ? a.length < b.length : a.number < b.number;
                return (function == ExpressionFunction::Min) == a_less ? a : b;
            }
            case ExpressionFunction::BodyStart:
            case ExpressionFunction::LabelEnd:
            case ExpressionFunction::FromNearestSpecifiedValue:
            case ExpressionFunction::FromPageMasterRegion:
            case ExpressionFunction::FromParent:
            case ExpressionFunction::FromTableColumn:
            case ExpressionFunction::InheritedPropertyValue:
            case ExpressionFunction::MergePropertyValues:
            case ExpressionFunction::ProportionalColumnWidth:
                // These functions depend on context at layout, so they never fold and always
                // become Call nodes.
                break;
        }
        return std::nullopt;
    }

    // rgb(red, green, blue) of numbers from 0 to 255 or percentages; values
    // beyond the range clamp to it.
    Read rgb(int depth) {
        std::uint8_t channels[3];
        for (std::size_t i = 0; i < 3; ++i) {
            if (i > 0 && !take(ExpressionTokenKind::Comma)) {
                return std::nullopt;
            }
            Read argument = additive(depth);
            if (!argument ||
                (argument->form != Form::Number && argument->form != Form::Percentage)) {
                return std::nullopt;
            }
            const double value =
                argument->form == Form::Number ? argument->number : argument->number * 255.0;
            // Out-of-range channels clamp, so 300 gives 255 and -5 gives 0. Alpha is always 255.
            channels[i] = static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0, 255.0));
        }
        if (!take(ExpressionTokenKind::Close)) {
            return std::nullopt;
        }
        return Operand::of(Color{channels[0], channels[1], channels[2], 255});
    }

    static int depth_of(const Operand& operand) {
        return operand.form == Form::Node ? operand.depth : 0;
    }

    Read add(const ExpressionNode& node, int depth) {
        // This bounds the depth of every subtree, so later walks of the tree stay within
        // kMaxExpressionDepth.
        if (depth > kMaxExpressionDepth) {
            return std::nullopt;
        }
        expression_.nodes.push_back(node);
        Operand operand;
        operand.form = Form::Node;
        // A node's id is its index in nodes. Children are written before their parent, so a
        // finished item's root is the last node.
        operand.node = static_cast<ExpressionNodeId>(expression_.nodes.size() - 1);
        operand.depth = depth;
        return operand;
    }

    // The node of an operand, writing a constant as a leaf. Only numeric
    // operands get here.
    ExpressionNodeId write(const Operand& operand) {
        // Constants become leaf nodes; an operand that is already a node is returned unchanged.
        ExpressionNode node;
        switch (operand.form) {
            case Form::Node:
                return operand.node;
            case Form::Length:
                node.kind = ExpressionKind::Literal;
                node.length = operand.length;
                break;
            case Form::Number:
            case Form::Percentage:
            case Form::Em:
                node.kind = operand.form == Form::Number       ? ExpressionKind::Number
                            : operand.form == Form::Percentage ? ExpressionKind::Percentage
                                                               : ExpressionKind::Em;
                node.number = operand.number;
                break;
            case Form::Color:
            case Form::Plain:
            case Form::Power:
                break;
        }
        expression_.nodes.push_back(node);
        return static_cast<ExpressionNodeId>(expression_.nodes.size() - 1);
    }

    // The value of a computed item: constants as plain values, an em multiple
    // and every node as an Expression whose root is the last node.
    std::optional<PropertyValue> value_of(const Operand& item) {
        switch (item.form) {
            case Form::Number:
                return PropertyValue::number(item.number);
            case Form::Length:
                return PropertyValue::length(item.length);
            case Form::Percentage:
                return PropertyValue::percentage(item.number);
            case Form::Color:
                return PropertyValue::color(item.color);
            case Form::Em:
                // An em multiple needs the font size at layout, so it is written as a one-node
                // Expression rather than a constant.
                write(item);
                return PropertyValue::expression(std::move(expression_));
            case Form::Node:
                // An item is accepted only when its root is the last node written; otherwise the
                // item fails.
                if (item.node + 1 != expression_.nodes.size()) {
                    return std::nullopt;
                }
                return PropertyValue::expression(std::move(expression_));
            case Form::Plain:
            case Form::Power:
                break;
        }
        return std::nullopt;
    }

    std::span<const ExpressionToken> tokens_;
    std::size_t at_ = 0;
    // Reset for each item in run and moved out by value_of.
    Expression expression_;  // of the item being read
};

// Whether the text could hold an operator or a call at all; most values
// ("12pt", "bold", "#336699") are turned away here without lexing.
bool may_compute(std::string_view text) {
    // This test uses substrings only, so "modern" passes here; it is then lexed as one name, and
    // as a one-token item it yields null.
    return text.find_first_of("(+-*") != std::string_view::npos ||
           text.find("div") != std::string_view::npos || text.find("mod") != std::string_view::npos;
}

}  // namespace

std::optional<PropertyValue> read_expressions(std::string_view text,
                                              PropertyValue (*plain)(std::string_view token)) {
    if (!may_compute(text)) {
        return std::nullopt;
    }
    std::vector<ExpressionToken> tokens;
    // A character that fits no token, such as "/", ends reading with null.
    if (!lex_expression(text, tokens)) {
        return std::nullopt;
    }
    return Reader(tokens).run(plain);
}

}  // namespace lorp
