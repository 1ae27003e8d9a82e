#pragma once

#include <string_view>

#include "properties/property_value.h"

namespace lorp {

// The components of a compound property given one by one
// ("space-before.minimum", "keep-with-next.within-page"), kept as one value:
// a List of (name, value) Pairs. A whole value given before them stays in
// the list under the empty name, and the components refine it.

bool is_component_list(const PropertyValue& value);

// The component of that name, or null when the value names none (or is
// not a component list).
const PropertyValue* component_of(const PropertyValue& value, std::string_view name);

// The whole value a component list was given, or the value itself when it
// is no component list; null for a list without one.
const PropertyValue* whole_of(const PropertyValue& value);

// `current` (null for none) with the component set: a whole value becomes
// the list's unnamed entry, an earlier value of the component is replaced.
PropertyValue with_component(const PropertyValue* current, std::string_view name,
                             PropertyValue component);

}  // namespace lorp
