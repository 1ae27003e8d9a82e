#pragma once

#include "properties/property_list.h"
#include "style/computed_style.h"
#include "style/font_families.h"

namespace lorp {

// The computed style of an element from its property list and its parent's
// computed style (null for an element without a parent to inherit from).
// Values a property cannot take fall back to its initial value. Font family
// lists are kept in `families`.
ComputedStyle compute_style(const PropertyList& list, const ComputedStyle* parent,
                            FontFamilies& families);

}  // namespace lorp
