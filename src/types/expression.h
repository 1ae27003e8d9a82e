#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "error/result.h"
#include "types/length.h"
#include "types/length_percent.h"

namespace lorp {

// calc() trees use the first six kinds; trees read from XSL property
// expressions use them all.
enum class ExpressionKind : std::uint8_t {
    Literal,
    Percentage,
    Add,
    Sub,
    Mul,
    Div,
    Number,
    Em,
    Call,
    Property,
};

using ExpressionNodeId = std::uint32_t;

// One node of an expression tree. Which fields count depends on the kind:
//   Literal     length
//   Percentage  number (the fraction: 50% is 0.5)
//   Add, Sub    left, right
//   Mul, Div    left, number (the factor or the divisor, never 0 for Div)
//   Number      number (a plain number, without unit)
//   Em          number (the multiple of the font size: 1.5em holds 1.5)
//   Call        code (an ExpressionFunction); its arguments are
//               Expression::arguments[left, left + right)
//   Property    code (a property id: the argument of from-parent(font-size))
struct ExpressionNode {
    ExpressionKind kind = ExpressionKind::Literal;
    std::uint16_t code = 0;
    Length length;
    double number = 0;
    ExpressionNodeId left = 0;
    ExpressionNodeId right = 0;

    friend bool operator==(const ExpressionNode&, const ExpressionNode&) = default;
};

// An expression tree kept in an arena: children are added before their
// parents and the root is the last node. Copying copies the whole tree;
// destroying it never recurses.
struct Expression {
    std::vector<ExpressionNode> nodes;
    std::vector<ExpressionNodeId> arguments;  // the argument roots of the calls, call by call

    ExpressionNodeId root() const { return static_cast<ExpressionNodeId>(nodes.size() - 1); }
    const ExpressionNode& node(ExpressionNodeId id) const { return nodes[id]; }

    friend bool operator==(const Expression&, const Expression&) = default;
};

// Nesting deeper than this (parentheses or chained operators) is a parse error.
inline constexpr int kMaxExpressionDepth = 64;

// Reads "calc(<expression>)". Errors are of the parse kind.
Result<Expression> parse_calc(std::string_view text);

// Reads an expression without the calc() wrapper; `text` is trimmed first.
Result<Expression> parse_expression(std::string_view text);

// The name of a property id, for the display of Property nodes.
using PropertyNamer = std::string_view (*)(std::uint16_t id);

// What the XSL kinds of a tree refer to: the font size that em multiplies,
// and the values of property functions and from-parent() arguments, which
// only a layout engine knows. Without a resolver those count as zero.
struct ExpressionScope {
    std::int32_t font_size = 0;  // millipoints
    LengthPercent (*resolve)(const void* context, const Expression& expression,
                             ExpressionNodeId node) = nullptr;
    const void* context = nullptr;
};

// The value of the tree as a length plus a share of the reference that its
// percentages refer to: sums, differences and scalings keep that form. The
// length is rounded to whole millipoints once, at the end. A plain number
// counts as that many millipoints.
LengthPercent evaluate(const Expression& expression, const ExpressionScope& scope = {});

// The tree form quoted in messages, e.g.
// "Add(Literal(Length(10pt)), Mul(Percentage(Percentage(50%)), 2.0))";
// Number(2.0), Em(1.5), from-parent(Property(font-size)) and label-end() for
// the XSL kinds. Without a namer a property prints as its id.
std::string display(const Expression& expression, PropertyNamer namer = nullptr);

}  // namespace lorp
