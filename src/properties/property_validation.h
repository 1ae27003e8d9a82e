#pragma once

#include <span>
#include <string_view>

#include "error/result.h"
#include "properties/dialect.h"
#include "properties/property_list.h"

namespace lorp {

// Checks the explicitly set values of one element, in ascending id order, and
// returns the first failure as a property-validation error. Auto, None and
// Inherit are never checked. The checked properties are opacity, column-count,
// orphans, widows and z-index (numeric ranges), text-align, overflow, the
// border styles and break-before/after (allowed keywords), and the font-size
// and line-height value forms.
//
// The Xsl11 dialect also accepts what XSL 1.1 adds: text-align inside,
// outside and a quoted string ('.'), overflow error-if-overflow and repeat,
// border style hidden, and a whole number as line-height; Expression values
// are left for layout to evaluate and are not checked here.
Status validate_properties(std::span<const PropertySlot> slots, Dialect dialect = Dialect::Simple);

// The keywords the checks allow for a property, in the order messages list
// them; empty for a property without a keyword check.
std::span<const std::string_view> allowed_keywords(PropertyId id);

}  // namespace lorp
