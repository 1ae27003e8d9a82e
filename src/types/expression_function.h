#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lorp {

// The functions of the XSL property-value expression language that an
// expression tree can hold as a call, for layout to evaluate. rgb() does not
// appear here: the reader folds it into a colour.
enum class ExpressionFunction : std::uint8_t {
    Abs,
    Ceiling,
    Floor,
    Max,
    Min,
    Round,
    BodyStart,
    LabelEnd,
    FromNearestSpecifiedValue,
    FromPageMasterRegion,
    FromParent,
    FromTableColumn,
    InheritedPropertyValue,
    MergePropertyValues,
    ProportionalColumnWidth,
};

// What a function takes.
enum class FunctionArguments : std::uint8_t {
    None,              // label-end(), body-start()
    Numeric,           // one numeric expression
    TwoNumeric,        // two numeric expressions (min, max)
    OptionalProperty,  // nothing, or one property name (from-parent(font-size))
};

// The function's name as written ("from-parent").
std::string_view function_name(ExpressionFunction function);

FunctionArguments function_arguments(ExpressionFunction function);

// Exact, case-sensitive lookup of a name written before "(".
std::optional<ExpressionFunction> find_function(std::string_view name);

}  // namespace lorp
