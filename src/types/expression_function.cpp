/*
 * Maps each ExpressionFunction to its written name and to the arguments it takes, through one
 * constant table. function_name and function_arguments index the table by the enumerator's value,
 * while find_function scans it for a name. The rows must therefore stay in enum order, and two
 * compile-time checks refuse a table that breaks this.
 */
#include "types/expression_function.h"

#include <array>

namespace lorp {
namespace {

struct FunctionFacts {
    ExpressionFunction function;
    std::string_view name;
    FunctionArguments arguments;
};

// One row per function, in enum order.
constexpr std::array<FunctionFacts, 15> kFunctions{{
    {ExpressionFunction::Abs, "abs", FunctionArguments::Numeric},
    {ExpressionFunction::Ceiling, "ceiling", FunctionArguments::Numeric},
    {ExpressionFunction::Floor, "floor", FunctionArguments::Numeric},
    {ExpressionFunction::Max, "max", FunctionArguments::TwoNumeric},
    {ExpressionFunction::Min, "min", FunctionArguments::TwoNumeric},
    {ExpressionFunction::Round, "round", FunctionArguments::Numeric},
    {ExpressionFunction::BodyStart, "body-start", FunctionArguments::None},
    {ExpressionFunction::LabelEnd, "label-end", FunctionArguments::None},
    {ExpressionFunction::FromNearestSpecifiedValue, "from-nearest-specified-value",
     FunctionArguments::OptionalProperty},
    {ExpressionFunction::FromPageMasterRegion, "from-page-master-region",
     FunctionArguments::OptionalProperty},
    {ExpressionFunction::FromParent, "from-parent", FunctionArguments::OptionalProperty},
    {ExpressionFunction::FromTableColumn, "from-table-column", FunctionArguments::OptionalProperty},
    {ExpressionFunction::InheritedPropertyValue, "inherited-property-value",
     FunctionArguments::OptionalProperty},
    {ExpressionFunction::MergePropertyValues, "merge-property-values",
     FunctionArguments::OptionalProperty},
    {ExpressionFunction::ProportionalColumnWidth, "proportional-column-width",
     FunctionArguments::Numeric},
}};

// Evaluated at compile time: row i must hold the enumerator whose value is i, otherwise the
// indexing lookups below would return another function's facts.
constexpr bool rows_in_enum_order() {
    for (std::size_t i = 0; i < kFunctions.size(); ++i) {
        if (static_cast<std::size_t>(kFunctions[i].function) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rows_in_enum_order(), "kFunctions must list every ExpressionFunction in enum order");
// Together with the order check, the last enumerator sitting on the last row means the enum and
// the table have the same count.
static_assert(static_cast<std::size_t>(ExpressionFunction::ProportionalColumnWidth) + 1 ==
              kFunctions.size());

}  // namespace

std::string_view function_name(ExpressionFunction function) {
    return kFunctions[static_cast<std::size_t>(function)].name;
}

FunctionArguments function_arguments(ExpressionFunction function) {
    return kFunctions[static_cast<std::size_t>(function)].arguments;
}

// Linear scan over the rows comparing whole names exactly, so "From-parent" or "rgb" find nothing.
std::optional<ExpressionFunction> find_function(std::string_view name) {
    for (const FunctionFacts& row : kFunctions) {
        if (row.name == name) {
            return row.function;
        }
    }
    return std::nullopt;
}

}  // namespace lorp
