#pragma once

#include <optional>
#include <string_view>

#include "properties/property_value.h"

namespace lorp {

// Reads a trimmed value as a white-space separated sequence of XSL
// expressions, for the Xsl11 dialect. Items that are a single token (12pt,
// solid, #ff0000, 'x') are handed to `plain`, as the token parser reads them;
// items with an operator, parentheses or a function call are computed:
// - constants fold: 10pt + 2pt is Length(12pt), 1 + 1 is Number(2.0),
//   10% * 2 is Percentage(20%), rgb(255, 0, 0) is a Color;
// - the rest stays an Expression for layout to evaluate, with percentages,
//   em multiples, property functions and their property-name arguments as
//   nodes: (100% - 2cm) div 2, from-parent(font-size) * 0.8, label-end(),
//   proportional-column-width(2);
// - lengths multiply and divide as quantities with a unit: (5cm * 1cm) div
//   2cm is Length(2.5cm), 2cm div 1cm is Number(2.0).
// One item gives its value, several a List. Nothing when the text is no such
// sequence, when no item is computed (the caller keeps its own reading), or
// when an item breaks a rule: an unknown function, a product without a plain
// number on one side (unless both are constants), a quotient whose divisor
// is not a non-zero number (or a non-zero constant length), an item whose
// unit is a power of a length other than 1, a
// sum of a plain number and a length, nesting deeper than
// kMaxExpressionDepth.
std::optional<PropertyValue> read_expressions(std::string_view text,
                                              PropertyValue (*plain)(std::string_view token));

}  // namespace lorp
