#pragma once

#include <string_view>

#include "properties/property_value.h"

namespace lorp {

// The value of one token of an attribute value; the first reading that fits
// wins: inherit/auto/none, proportional-column-width(n), label-end() and
// body-start(), a percentage, a length ("em" as a Percentage), a gradient, a
// colour, a 32-bit whole number, a real number, calc(). Anything else, the
// empty text included, is a String holding the token as written.
PropertyValue parse_token(std::string_view token);

// The Xsl11 dialect's reading of one token: as parse_token, except that an em
// length is an Expression of one Em node, so that layout can tell 1.5em (of
// the font size) from 150% (of the property's own reference), and 2pc is a
// Length of 24pt.
PropertyValue parse_xsl11_token(std::string_view token);

}  // namespace lorp
