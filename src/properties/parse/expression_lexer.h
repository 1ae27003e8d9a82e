#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lorp {

enum class ExpressionTokenKind : std::uint8_t {
    Numeric,   // a number with optional sign and unit, as written: 12pt, -1.5, 50%, 2pc
    Name,      // an NCName: solid, font-size
    Function,  // an NCName directly followed by "(", which belongs to the token
    Literal,   // a quoted string or a "#" colour: operands that take no part in arithmetic
    Plus,
    Minus,
    Times,
    Div,
    Mod,
    Open,
    Close,
    Comma,
};

struct ExpressionToken {
    ExpressionTokenKind kind;
    bool spaced;            // white space stands right before the token
    std::string_view text;  // as written; for a Function, the name without "("
};

// Splits a value into the tokens of the XSL expression language, appending
// them to `tokens`. White space is XSL's (blank, tab, carriage return, line
// feed). "div" and "mod" are operators, and "*" a product, after an operand.
// A sign directly before a digit is part of the number where an operand is
// due, and also after an operand when white space stands before the sign and
// none after it: "1pt -2pt" is two numbers, "1pt - 2pt" and "1pt-2pt" are
// differences. False when a character fits no token (the caller then reads
// the value another way).
bool lex_expression(std::string_view text, std::vector<ExpressionToken>& tokens);

}  // namespace lorp
