/*
 * Turns an element's attributes into a filled, validated PropertyList, stopping at the first step
 * that fails.
 */
#include "fo/element_properties.h"

#include "properties/property_list.h"
#include "properties/property_validation.h"

namespace lorp {

Status ElementPropertyParser::fill(PropertyList& list, std::span<const XmlAttribute> attributes) {
    // Clearing keeps the buffer's capacity but drops the previous element's pairs.
    texts_.clear();
    for (const XmlAttribute& a : attributes) {
        texts_.push_back({a.name, a.value});
    }
    if (Status applied = apply_attributes(list, texts_, dialect_); !applied) {
        return applied;
    }
    return validate_properties(list.slots(), dialect_);
}

}  // namespace lorp
