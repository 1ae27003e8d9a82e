/*
 * Keeps the components of a compound property as a List of (name, value) Pairs, each named by a
 * string. is_component_list is the test the other three functions rely on. component_of and
 * whole_of read entries by name, with the whole value under the empty name. with_component builds
 * a fresh list from the current value rather than editing it.
 */
#include "properties/compound_value.h"

#include <utility>
#include <vector>

namespace lorp {

namespace {

// Null for anything that is not a Pair with a string as its first item.
const std::string* name_of(const PropertyValue& entry) {
    const auto* pair = entry.pair();
    return pair != nullptr ? pair->first.string() : nullptr;
}

}  // namespace

bool is_component_list(const PropertyValue& value) {
    const std::vector<PropertyValue>* items = value.list();
    // An empty list is no component list, so whole_of hands it back as a whole value.
    if (items == nullptr || items->empty()) {
        return false;
    }
    for (const PropertyValue& item : *items) {
        if (name_of(item) == nullptr) {
            return false;
        }
    }
    return true;
}

const PropertyValue* component_of(const PropertyValue& value, std::string_view name) {
    if (!is_component_list(value)) {
        return nullptr;
    }
    for (const PropertyValue& item : *value.list()) {
        if (*name_of(item) == name) {
            return &item.pair()->second;
        }
    }
    return nullptr;
}

const PropertyValue* whole_of(const PropertyValue& value) {
    return is_component_list(value) ? component_of(value, "") : &value;
}

PropertyValue with_component(const PropertyValue* current, std::string_view name,
                             PropertyValue component) {
    std::vector<PropertyValue> items;
    if (current != nullptr) {
        if (is_component_list(*current)) {
            for (const PropertyValue& item : *current->list()) {
                // Every earlier entry of this name is dropped and the new one goes last; other
                // entries keep their order.
                if (*name_of(item) != name) {
                    items.push_back(item);
                }
            }
        } else {
            // A plain current value such as 12pt becomes the unnamed entry: setting "minimum"
            // gives [("", 12pt), ("minimum", component)].
            items.push_back(PropertyValue::pair(PropertyValue::string(""), *current));
        }
    }
    items.push_back(
        PropertyValue::pair(PropertyValue::string(std::string(name)), std::move(component)));
    return PropertyValue::list(std::move(items));
}

}  // namespace lorp
