#include "properties/parse/attribute_pass.h"

#include "properties/parse/value_parser.h"
#include "properties/property_catalogue.h"
#include "properties/shorthand/shorthand.h"

namespace lorp {

namespace {
// Attributes the tree builder reads itself; they are never properties.
bool is_builder_attribute(std::string_view name) {
    for (std::string_view builder :
         {"id", "src", "ref-id", "flow-name", "master-name", "odd-or-even", "page-position",
          "maximum-repeats", "master-reference", "marker-class-name", "retrieve-position",
          "blank-or-not-blank", "retrieve-class-name", "internal-destination",
          "external-destination"}) {
        if (name == builder) {
            return true;
        }
    }
    return false;
}
// Under the XSL 1.1 reading a component of a compound property sets the
// whole property when it is the part layout reads: the optimum of a space or
// a length range ("space-before.optimum"), a keep within a page or column
// ("keep-with-next.within-page") and the length of a padding or a border
// width ("padding-start.length"). Other components are not kept.
PropertyId component_target(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return property_id(name);
    }
    const std::string_view component = name.substr(dot + 1);
    for (std::string_view read : {"optimum", "within-page", "within-column", "length"}) {
        if (component == read) {
            const PropertyId whole = property_id(name.substr(0, dot));
            return is_shorthand(whole) ? property_id(name) : whole;
        }
    }
    return property_id(name);
}

}  // namespace

Status apply_attributes(PropertyList& list, std::span<const AttributeText> attributes,
                        Dialect dialect) {
    for (const AttributeText& attribute : attributes) {
        if (is_builder_attribute(attribute.name)) {
            continue;
        }
        PropertyId id = dialect == Dialect::Xsl11 ? component_target(attribute.name)
                                                  : property_id(attribute.name);
        if (!is_catalogued(id)) {
            continue;
        }
        PropertyValue value = parse_value(id, attribute.value, dialect);
        if (is_shorthand(id)) {
            expand_shorthand(list, id, value, attribute.value);
        } else {
            list.set(id, std::move(value));
        }
    }
    return ok_status();
}

}  // namespace lorp
