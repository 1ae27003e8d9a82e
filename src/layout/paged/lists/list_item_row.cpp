#include "layout/paged/lists/list_item_row.h"

#include <algorithm>
#include <string>

#include "layout/engine/saturating.h"
#include "layout/paged/paged_context.h"
#include "style/value_reads.h"
#include "types/expression.h"
#include "types/expression_function.h"

namespace lorp {

namespace {

// How far up an inherited list property is looked for: lists nest far
// less deep than this in documents people write, and the walk stays bounded.
constexpr std::size_t kMaxLookup = 64;

// The values label-end() and body-start() stand for in one list block;
// label-end() is a share of the reference width less a length.
struct ListPositions {
    LengthPercent label_end;
    LengthPercent body_start;
};

LengthPercent resolve_list_function(const void* context, const Expression& expression,
                                    ExpressionNodeId id) {
    const auto& positions = *static_cast<const ListPositions*>(context);
    const ExpressionNode& node = expression.node(id);
    if (node.kind == ExpressionKind::Call) {
        switch (static_cast<ExpressionFunction>(node.code)) {
            case ExpressionFunction::LabelEnd:
                return positions.label_end;
            case ExpressionFunction::BodyStart:
                return positions.body_start;
            default:
                break;
        }
    }
    return LengthPercent{};
}

// The indent a label or body gives itself, its list functions resolved;
// nothing when it gives none (it inherits the style's).
std::optional<LengthPercent> own_indent(const PropertyValue* value, Length em,
                                        const ListPositions& positions) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (const Expression* expression = value->expression()) {
        ExpressionScope scope;
        scope.font_size = em.millipoints();
        scope.resolve = resolve_list_function;
        scope.context = &positions;
        return evaluate(*expression, scope);
    }
    if (const std::string* text = value->string()) {
        if (text->starts_with("label-end()")) {
            return positions.label_end;
        }
        if (text->starts_with("body-start()")) {
            return positions.body_start;
        }
    }
    return length_percent_value(*value, em);
}

// An inherited list property: the nearest value given on the item or
// above it, else `fallback`.
Length inherited_length(const PagedRun& run, NodeId item, PropertyId id, Length fallback) {
    const FoTree& fo = run.fo();
    std::size_t steps = 0;
    for (std::optional<NodeId> node = item; node && steps < kMaxLookup;
         node = fo.node(*node).parent(), ++steps) {
        const FoElementData* element = fo.node(*node).element();
        const PropertyList* list = element != nullptr ? element->properties() : nullptr;
        if (const PropertyValue* own = list != nullptr ? list->own(id) : nullptr) {
            return length_value(*own, run.style(*node).font_size).value_or(fallback);
        }
    }
    return fallback;
}

}  // namespace

RowSpec list_item_row(const PagedRun& run, NodeId item, std::int32_t ref_start,
                      std::int32_t ref_width, IndentFix fix) {
    const FoTree& fo = run.fo();
    const Length ref = Length::from_millipoints(ref_width);
    const ComputedStyle& item_style = run.style(item);
    // The distances are inherited: the nearest list block's.
    const std::int32_t distance =
        inherited_length(run, item, PropertyId::ProvisionalDistanceBetweenStarts,
                         Length::from_millipoints(24000))
            .millipoints();
    const std::int32_t separation =
        inherited_length(run, item, PropertyId::ProvisionalLabelSeparation,
                         Length::from_millipoints(6000))
            .millipoints();
    // The functions measure from the item's start-indent, which is the list
    // block's unless the item gives its own.
    const std::int32_t list_start =
        sat_add(item_style.start_indent.resolve(ref).millipoints(), fix.start);
    ListPositions positions;
    positions.label_end = LengthPercent{
        Length::from_millipoints(-sat_add(list_start, sat_sub(distance, separation))), 1.0};
    positions.body_start =
        LengthPercent::of(Length::from_millipoints(sat_add(list_start, distance)));

    RowSpec spec;
    spec.width = ref_width;
    spec.rows.push_back(RowLine{});
    spec.keep_with_previous = BreakRule::Free;
    for (std::optional<NodeId> child = fo.node(item).first_child(); child;
         child = fo.node(*child).next_sibling()) {
        const FoElementData* element = fo.node(*child).element();
        if (element == nullptr || (element->kind() != FoElement::ListItemLabel &&
                                   element->kind() != FoElement::ListItemBody)) {
            continue;
        }
        const ComputedStyle& style = run.style(*child);
        const PropertyList* list = element->properties();
        const std::int32_t style_start = style.start_indent.resolve(ref).millipoints();
        const std::int32_t style_end = style.end_indent.resolve(ref).millipoints();
        const auto indent = [&](PropertyId id, std::int32_t fallback) {
            const PropertyValue* own = list != nullptr ? list->own(id) : nullptr;
            const std::optional<LengthPercent> given = own_indent(own, style.font_size, positions);
            return given ? given->resolve(ref).millipoints() : fallback;
        };
        // What the label or body inherits is corrected as the item's is.
        const std::int32_t start = indent(PropertyId::StartIndent, sat_add(style_start, fix.start));
        const std::int32_t end = indent(PropertyId::EndIndent, sat_add(style_end, fix.end));
        RowCell cell;
        cell.node = *child;
        cell.x = sat_add(ref_start, start);
        cell.width = std::max(0, sat_sub(sat_sub(ref_width, start), end));
        // The content measures from the item's reference; the indents it
        // inherits, computed with the list functions read as nothing, are
        // corrected by the difference.
        cell.ref_start = sat_sub(0, start);
        cell.ref_width = sat_add(cell.width, sat_add(start, end));
        cell.fix = IndentFix{sat_sub(start, style_start), sat_sub(end, style_end)};
        spec.cells.push_back(cell);
    }
    return spec;
}

}  // namespace lorp
