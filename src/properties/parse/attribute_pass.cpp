#include "properties/parse/attribute_pass.h"

#include "properties/compound_value.h"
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
// The compound properties whose readers take their components one by one
// (compound_value.h): spaces, keeps, and paddings and border widths.
bool takes_components(PropertyId id) {
    switch (id) {
        case PropertyId::SpaceBefore:
        case PropertyId::SpaceAfter:
        case PropertyId::KeepTogether:
        case PropertyId::KeepWithNext:
        case PropertyId::KeepWithPrevious:
        case PropertyId::PaddingBefore:
        case PropertyId::PaddingAfter:
        case PropertyId::PaddingStart:
        case PropertyId::PaddingEnd:
        case PropertyId::PaddingTop:
        case PropertyId::PaddingBottom:
        case PropertyId::PaddingLeft:
        case PropertyId::PaddingRight:
        case PropertyId::BorderBeforeWidth:
        case PropertyId::BorderAfterWidth:
        case PropertyId::BorderStartWidth:
        case PropertyId::BorderEndWidth:
        case PropertyId::BorderTopWidth:
        case PropertyId::BorderBottomWidth:
        case PropertyId::BorderLeftWidth:
        case PropertyId::BorderRightWidth:
            return true;
        default:
            return false;
    }
}

// Under the XSL 1.1 reading, stores a component of a compound property
// ("space-before.minimum"); answers false for a name that is no component.
// Properties whose readers take components keep each; others take the
// component layout reads (an optimum, a length) as their whole value.
bool apply_component(PropertyList& list, const AttributeText& attribute, Dialect dialect) {
    const std::size_t dot = attribute.name.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const PropertyId whole = property_id(attribute.name.substr(0, dot));
    if (!is_catalogued(whole) || is_shorthand(whole)) {
        return false;
    }
    const std::string_view component = attribute.name.substr(dot + 1);
    PropertyValue value = parse_value(whole, attribute.value, dialect);
    if (takes_components(whole)) {
        list.set(whole, with_component(list.own(whole), component, std::move(value)));
    } else if (component == "optimum" || component == "length") {
        list.set(whole, std::move(value));
    }
    return true;
}

}  // namespace

Status apply_attributes(PropertyList& list, std::span<const AttributeText> attributes,
                        Dialect dialect) {
    for (const AttributeText& attribute : attributes) {
        if (is_builder_attribute(attribute.name)) {
            continue;
        }
        if (dialect == Dialect::Xsl11 && apply_component(list, attribute, dialect)) {
            continue;
        }
        PropertyId id = property_id(attribute.name);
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
