/*
 * Picks the source of each computed value of one element: its own value, null to keep the parent's
 * value, or the shared initial value.
 */
#include "style/style_sources.h"

#include "properties/initial_value.h"
#include "properties/property_catalogue.h"

namespace lorp {

const PropertyValue* StyleSources::operator()(PropertyId id) const {
    const PropertyValue* own = list_.own(id);
    if (own != nullptr && !own->is_inherit()) {
        return own;
    }
    // At the root, "inherit" and inherited properties fall through to the initial value.
    if (has_parent_ && (own != nullptr || is_inherited_in_xsl(id))) {
        return nullptr;
    }
    return &initial_value(id);
}

const PropertyValue* StyleSources::own(PropertyId id) const {
    const PropertyValue* own = list_.own(id);
    return own != nullptr && !own->is_inherit() ? own : nullptr;
}

bool StyleSources::is_initial(PropertyId id, const PropertyValue* value) {
    return value == &initial_value(id);
}

}  // namespace lorp
