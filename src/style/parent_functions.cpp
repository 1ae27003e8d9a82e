/*
 * Builds an expression scope whose resolve callback answers from-parent(),
 * inherited-property-value() and from-nearest-specified-value() from the parent's computed style.
 * parent_functions stores the address of the ParentValues as the scope's context, and parent_value
 * casts it back on every call, so the ParentValues must stay alive and in place while the scope is
 * used.
 */
#include "style/parent_functions.h"

#include "types/expression_function.h"

namespace lorp {

namespace {

LengthPercent parent_value(const void* context, const Expression& expression, ExpressionNodeId id) {
    const auto& values = *static_cast<const ParentValues*>(context);
    const ExpressionNode& node = expression.node(id);
    // Any other node, any other function, or a root element without a parent style reads as an
    // empty LengthPercent.
    if (node.kind != ExpressionKind::Call || values.parent == nullptr) {
        return LengthPercent{};
    }
    switch (static_cast<ExpressionFunction>(node.code)) {
        case ExpressionFunction::FromParent:
        case ExpressionFunction::InheritedPropertyValue:
        case ExpressionFunction::FromNearestSpecifiedValue:
            break;
        default:
            return LengthPercent{};
    }
    PropertyId property = values.property;
    // With one argument (node.right) that is a property name, that property is read. With no
    // argument, or one that is not a property, the property being computed is read, so a bare
    // from-parent() inside start-indent gives the parent's start-indent.
    if (node.right == 1) {
        const ExpressionNode& argument = expression.node(expression.arguments[node.left]);
        if (argument.kind == ExpressionKind::Property) {
            property = static_cast<PropertyId>(argument.code);
        }
    }
    const ComputedStyle& parent = *values.parent;
    switch (property) {
        case PropertyId::FontSize:
            return LengthPercent::of(parent.font_size);
        case PropertyId::StartIndent:
            return parent.start_indent;
        case PropertyId::EndIndent:
            return parent.end_indent;
        case PropertyId::TextIndent:
            return parent.text_indent;
        case PropertyId::LastLineEndIndent:
            return parent.last_line_end_indent;
        case PropertyId::LineHeight:
            // Line height is taken resolved rather than as specified, and the spaces below give
            // only the optimum of their range.
            return LengthPercent::of(parent.resolved_line_height());
        case PropertyId::SpaceBefore:
            return parent.space_before.range.optimum;
        case PropertyId::SpaceAfter:
            return parent.space_after.range.optimum;
        case PropertyId::LetterSpacing:
            return LengthPercent::of(parent.letter_spacing);
        case PropertyId::WordSpacing:
            return LengthPercent::of(parent.word_spacing);
        default:
            return LengthPercent{};
    }
}

}  // namespace

ExpressionScope parent_functions(const ParentValues& values) {
    ExpressionScope scope;
    scope.resolve = parent_value;
    scope.context = &values;
    return scope;
}

}  // namespace lorp
