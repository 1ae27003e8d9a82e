#pragma once

#include "properties/property_id.h"
#include "style/computed_style.h"
#include "types/expression.h"

namespace lorp {

// What from-parent(), inherited-property-value() and
// from-nearest-specified-value() read in a node's expressions: the parent's
// computed value of the property they name, or of `property` (the one being
// computed) when they name none. The inherited values stand for the nearest
// specified ones. Properties without a length in the computed style read as
// nothing.
struct ParentValues {
    const ComputedStyle* parent = nullptr;
    PropertyId property{};
};

// A scope answering those functions from `values`, which must outlive it.
ExpressionScope parent_functions(const ParentValues& values);

}  // namespace lorp
