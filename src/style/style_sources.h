#pragma once

#include "properties/property_id.h"
#include "properties/property_list.h"
#include "properties/property_value.h"

namespace lorp {

// Where the computed values of one element come from: its own values, its
// parent's computed values, or the initial values.
class StyleSources {
public:
    // has_parent: whether the element has a parent style to inherit from.
    StyleSources(const PropertyList& list, bool has_parent)
        : list_(list), has_parent_(has_parent) {}

    // The value to compute a property from: the element's own value, or the
    // initial value when it gives none and the property is not inherited.
    // Null when the element keeps its parent's computed value: for "inherit"
    // and for a property that XSL inherits and the element does not give. At
    // the root, what would come from the parent is the initial value.
    const PropertyValue* operator()(PropertyId id) const;

    // Whether the element gives the property itself ("inherit" included).
    bool given(PropertyId id) const { return list_.own(id) != nullptr; }

    // The element's own value unless it is "inherit", else null.
    const PropertyValue* own(PropertyId id) const;

    // Of a writing-mode-relative property and its absolute counterpart, the
    // relative one wins when the element gives it: its source, else the
    // absolute property's.
    const PropertyValue* either(PropertyId relative, PropertyId absolute) const {
        return given(relative) ? (*this)(relative) : (*this)(absolute);
    }

    // Whether the source is the property's initial value.
    static bool is_initial(PropertyId id, const PropertyValue* value);

private:
    const PropertyList& list_;
    bool has_parent_;
};

}  // namespace lorp
