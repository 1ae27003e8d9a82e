#pragma once

#include <span>
#include <vector>

#include "error/result.h"
#include "properties/dialect.h"
#include "properties/parse/attribute_pass.h"
#include "xml/attribute_list.h"

namespace lorp {

class PropertyList;

// Fills the new PropertyList of one XSL-FO element: the attribute pass over
// its decoded attributes, then validation of what was stored, both as the
// dialect reads values. The first validation failure is the result.
class ElementPropertyParser {
public:
    explicit ElementPropertyParser(Dialect dialect = Dialect::Simple) : dialect_(dialect) {}

    Status fill(PropertyList& list, std::span<const XmlAttribute> attributes);

private:
    std::vector<AttributeText> texts_;  // reused between elements
    Dialect dialect_;
};

}  // namespace lorp
