/*
 * Computes the box part of a ComputedStyle: per-side margins, padding and borders, start and end
 * indents, before and after spaces, and the two progression dimensions. The writing mode maps each
 * relative side to an absolute one. Each side is then read from its absolute properties and, for
 * padding and borders, its relative ones too, with StyleSources::either choosing between the two.
 * A margin given on a side overrides that side's indent or space. compute_box reads
 * style.writing_mode, style.font_size and style.color, so these must be computed before it runs;
 * em lengths resolve against that font size.
 */
#include "style/box_style.h"

#include <algorithm>
#include <cstddef>

#include "properties/compound_value.h"
#include "style/parent_functions.h"
#include "style/value_reads.h"

namespace lorp {

namespace {

// The enumerator order is used to index kAbsolute.
enum class AbsoluteSide : std::uint8_t { Top, Right, Bottom, Left };

AbsoluteSide opposite(AbsoluteSide side) {
    switch (side) {
        case AbsoluteSide::Top:
            return AbsoluteSide::Bottom;
        case AbsoluteSide::Right:
            return AbsoluteSide::Left;
        case AbsoluteSide::Bottom:
            return AbsoluteSide::Top;
        case AbsoluteSide::Left:
            return AbsoluteSide::Right;
    }
    // Reached only for a value outside the four enumerators.
    return side;
}

// Where lines start (the start side) and where the first line sits (the
// before side) in a writing mode. The alternating and inverting modes start
// as their first line does.
struct Progressions {
    AbsoluteSide inline_start;
    AbsoluteSide block_start;
};

// Example: TbRl runs lines top to bottom with the first line on the right, so its start side is
// Top and its before side is Right.
Progressions progressions(keyword::WritingMode mode) {
    using keyword::WritingMode;
    switch (mode) {
        case WritingMode::LrTb:
        case WritingMode::Lr:
        case WritingMode::LrAlternatingRlTb:
        case WritingMode::LrInvertingRlTb:
            return {AbsoluteSide::Left, AbsoluteSide::Top};
        case WritingMode::RlTb:
        case WritingMode::Rl:
            return {AbsoluteSide::Right, AbsoluteSide::Top};
        case WritingMode::TbRl:
        case WritingMode::Tb:
            return {AbsoluteSide::Top, AbsoluteSide::Right};
        case WritingMode::TbLr:
        case WritingMode::TbLrInLrPairs:
            return {AbsoluteSide::Top, AbsoluteSide::Left};
        case WritingMode::BtLr:
            return {AbsoluteSide::Bottom, AbsoluteSide::Left};
        case WritingMode::BtRl:
            return {AbsoluteSide::Bottom, AbsoluteSide::Right};
        case WritingMode::LrBt:
        case WritingMode::LrAlternatingRlBt:
        case WritingMode::LrInvertingRlBt:
            return {AbsoluteSide::Left, AbsoluteSide::Bottom};
        case WritingMode::RlBt:
            return {AbsoluteSide::Right, AbsoluteSide::Bottom};
    }
    // Fallback for a value outside the enumeration; it matches LrTb.
    return {AbsoluteSide::Left, AbsoluteSide::Top};
}

// The properties of one absolute side.
struct AbsoluteIds {
    PropertyId margin;
    PropertyId padding;
    PropertyId border_width;
    PropertyId border_style;
    PropertyId border_color;
};

// In AbsoluteSide order.
constexpr AbsoluteIds kAbsolute[] = {
    {PropertyId::MarginTop, PropertyId::PaddingTop, PropertyId::BorderTopWidth,
     PropertyId::BorderTopStyle, PropertyId::BorderTopColor},
    {PropertyId::MarginRight, PropertyId::PaddingRight, PropertyId::BorderRightWidth,
     PropertyId::BorderRightStyle, PropertyId::BorderRightColor},
    {PropertyId::MarginBottom, PropertyId::PaddingBottom, PropertyId::BorderBottomWidth,
     PropertyId::BorderBottomStyle, PropertyId::BorderBottomColor},
    {PropertyId::MarginLeft, PropertyId::PaddingLeft, PropertyId::BorderLeftWidth,
     PropertyId::BorderLeftStyle, PropertyId::BorderLeftColor},
};

// The writing-mode-relative properties of one relative side.
struct RelativeIds {
    PropertyId padding;
    PropertyId border_width;
    PropertyId border_style;
    PropertyId border_color;
};

// In RelativeSide order.
constexpr RelativeIds kRelative[] = {
    {PropertyId::PaddingBefore, PropertyId::BorderBeforeWidth, PropertyId::BorderBeforeStyle,
     PropertyId::BorderBeforeColor},
    {PropertyId::PaddingAfter, PropertyId::BorderAfterWidth, PropertyId::BorderAfterStyle,
     PropertyId::BorderAfterColor},
    {PropertyId::PaddingStart, PropertyId::BorderStartWidth, PropertyId::BorderStartStyle,
     PropertyId::BorderStartColor},
    {PropertyId::PaddingEnd, PropertyId::BorderEndWidth, PropertyId::BorderEndStyle,
     PropertyId::BorderEndColor},
};

// Lists each relative side once, so compute_box covers all four in one loop.
constexpr RelativeSide kSides[] = {RelativeSide::Before, RelativeSide::After, RelativeSide::Start,
                                   RelativeSide::End};

const AbsoluteIds& absolute_ids(AbsoluteSide side) {
    // Indexing by the enum's value works only while kAbsolute's rows stay in AbsoluteSide order;
    // relative_ids relies on the same for kRelative.
    return kAbsolute[static_cast<std::size_t>(side)];
}

const RelativeIds& relative_ids(RelativeSide side) {
    return kRelative[static_cast<std::size_t>(side)];
}

// The widths "thin", "medium" and "thick" stand for.
Length keyword_width(keyword::BorderWidth width) {
    switch (width) {
        case keyword::BorderWidth::Thin:
            return Length::from_millipoints(500);
        case keyword::BorderWidth::Medium:
            return Length::from_millipoints(1000);
        case keyword::BorderWidth::Thick:
            return Length::from_millipoints(2000);
    }
    // Thin is 0.5pt, medium 1pt and thick 2pt; a value outside the three keywords falls back to
    // medium.
    return Length::from_millipoints(1000);
}

Length border_width_of(const PropertyValue& value, Length font_size) {
    // A keyword is checked before any length reading. An em length resolves against font_size, and
    // anything unreadable takes the width of the initial border-top-width keyword.
    if (const auto width = keyword_value<keyword::BorderWidth>(value)) {
        return keyword_width(*width);
    }
    return length_value(value, font_size)
        .value_or(keyword_width(kInitialKeyword<PropertyId::BorderTopWidth>));
}

bool draws_border(keyword::BorderStyle style) {
    // None and hidden draw nothing, and compute_box sets the width of such a side to zero.
    return style != keyword::BorderStyle::None && style != keyword::BorderStyle::Hidden;
}

// The length of a padding or border width: its whole value or its length
// component.
const PropertyValue* length_part(const PropertyValue& value) {
    // A value with no length component falls back to its whole value, which may be null; callers
    // skip a null result.
    const PropertyValue* length = component_of(value, "length");
    return length != nullptr ? length : whole_of(value);
}

keyword::Conditionality conditionality_part(const PropertyValue& value) {
    const PropertyValue* c = component_of(value, "conditionality");
    // Gives Discard when there is no conditionality component or when it is not a Conditionality
    // keyword.
    return c != nullptr ? keyword_value<keyword::Conditionality>(*c).value_or(
                              keyword::Conditionality::Discard)
                        : keyword::Conditionality::Discard;
}

void compute_side(BoxSide& side, const AbsoluteIds& absolute, const RelativeIds& relative,
                  const ComputedStyle& style, const StyleSources& from) {
    // Each group is set only when the element gives a value; otherwise the side keeps what it
    // already held. An unreadable padding becomes a default LengthPercent, and any given padding
    // also resets the conditionality, to Discard if none is named.
    if (const PropertyValue* v = from.either(relative.padding, absolute.padding)) {
        if (const PropertyValue* length = length_part(*v)) {
            side.padding = length_percent_value(*length, style.font_size).value_or(LengthPercent{});
        }
        side.padding_conditionality = conditionality_part(*v);
    }
    if (const PropertyValue* v = from.either(relative.border_style, absolute.border_style)) {
        side.border_style = keyword_value<keyword::BorderStyle>(*v).value_or(
            kInitialKeyword<PropertyId::BorderTopStyle>);
    }
    // The width is kept here even when the style draws nothing; compute_box sets it to zero once
    // the side's final style is known.
    if (const PropertyValue* v = from.either(relative.border_width, absolute.border_width)) {
        if (const PropertyValue* length = length_part(*v)) {
            side.border_width = border_width_of(*length, style.font_size);
        }
        side.border_conditionality = conditionality_part(*v);
    }
    // A border colour the element does not give is its text colour.
    if (!from.given(relative.border_color) && !from.given(absolute.border_color)) {
        side.border_color = style.color;
    } else if (const PropertyValue* v = from.either(relative.border_color, absolute.border_color)) {
        // A given value that is not a colour also falls back to the text colour.
        side.border_color = v->color() != nullptr ? *v->color() : style.color;
    }
}

// A margin sets the space on its side: the whole range, forced, kept at
// breaks.
Space space_of_margin(LengthPercent margin) {
    return Space{LengthRange::exactly(margin), true, 0, keyword::Conditionality::Retain};
}

// A whole value sets the range exactly; components given one by one refine
// it. Of a range given by parts, a missing minimum is 0 and a missing
// maximum the optimum, and the minimum never exceeds the optimum nor the
// maximum falls short of it.
Space space_of(const PropertyValue& value, Length font_size, const ComputedStyle& parent,
               PropertyId property) {
    // Length functions in the value are given the parent style and this property's id.
    const ParentValues values{&parent, property};
    const auto length = [&](const PropertyValue* v) -> std::optional<Length> {
        return v != nullptr ? length_value(*v, font_size, parent_functions(values)) : std::nullopt;
    };
    const PropertyValue* whole = whole_of(value);
    // Example: a plain "6pt" makes minimum, optimum and maximum all 6pt, and the component branch
    // does not run.
    const std::optional<Length> given = length(whole);
    Length optimum = given.value_or(Length::zero());
    Length minimum = optimum;
    Length maximum = optimum;
    Space space;
    if (is_component_list(value)) {
        // With only an optimum of 4pt and no whole value, the range becomes 0, 4pt, 4pt. With a
        // whole 6pt and an optimum of 8pt, it becomes 6pt, 8pt, 8pt.
        if (const std::optional<Length> o = length(component_of(value, "optimum"))) {
            optimum = *o;
            minimum = given ? std::min(minimum, optimum) : Length::zero();
            maximum = given ? std::max(maximum, optimum) : optimum;
        }
        // Explicit minimum and maximum components replace those values and are then clamped: a
        // minimum of 10pt with an optimum of 4pt ends as 4pt.
        minimum = length(component_of(value, "minimum")).value_or(minimum);
        maximum = length(component_of(value, "maximum")).value_or(maximum);
        minimum = std::min(minimum, optimum);
        maximum = std::max(maximum, optimum);
        // An integer sets the precedence. Any other value leaves the precedence alone and forces
        // the space only when it is the string "force".
        if (const PropertyValue* p = component_of(value, "precedence")) {
            if (const std::optional<std::int32_t> n = integer_value(*p)) {
                space.precedence = *n;
            } else {
                space.forced = p->string() != nullptr && *p->string() == "force";
            }
        }
        if (const PropertyValue* c = component_of(value, "conditionality")) {
            space.conditionality = keyword_value<keyword::Conditionality>(*c).value_or(
                keyword::Conditionality::Discard);
        }
    }
    // The range is built from plain lengths only.
    space.range = LengthRange{LengthPercent::of(minimum), LengthPercent::of(optimum),
                              LengthPercent::of(maximum)};
    return space;
}

std::optional<LengthPercent> dimension_of(const PropertyValue& value, Length em) {
    return length_percent_value(value, em);  // auto and anything unreadable: absent
}

}  // namespace

void compute_box(ComputedStyle& style, const ComputedStyle& parent, const StyleSources& from) {
    // Entries follow RelativeSide order: before, after, start, end. For LrTb that is Top, Bottom,
    // Left, Right; for TbRl it is Right, Left, Top, Bottom.
    const Progressions progression = progressions(style.writing_mode);
    const PerSide<AbsoluteSide> absolute = {
        progression.block_start, opposite(progression.block_start), progression.inline_start,
        opposite(progression.inline_start)};

    for (RelativeSide side : kSides) {
        const AbsoluteIds& ids = absolute_ids(at(absolute, side));
        // Margins have only absolute properties. A margin that cannot be read becomes a default
        // LengthPercent.
        if (const PropertyValue* v = from(ids.margin)) {
            at(style.margin, side) =
                length_percent_value(*v, style.font_size).value_or(LengthPercent{});
        }
        BoxSide& box = at(style.sides, side);
        compute_side(box, ids, relative_ids(side), style, from);
        // This runs after compute_side, so a none or hidden style, whether given now or already in
        // style, always leaves a zero width, which then adds nothing to the indent below.
        if (!draws_border(box.border_style)) {
            box.border_width = Length::zero();
        }
    }

    // A margin on the corresponding side turns into an indent: the
    // inherited indent plus the margin, padding and border of that side.
    // Without one, the indent is given or inherited.
    const auto indent = [&](RelativeSide side, PropertyId indent_id, LengthPercent inherited,
                            LengthPercent& out) {
        // A given margin wins over a given indent. Example: an inherited start indent of 10pt with
        // a 5pt margin, 2pt padding and a 1pt border gives 18pt. This needs the loop above to have
        // set the margin, padding and border width already.
        if (from.given(absolute_ids(at(absolute, side)).margin)) {
            const BoxSide& box = at(style.sides, side);
            out = inherited + at(style.margin, side) + box.padding +
                  LengthPercent::of(box.border_width);
        } else if (const PropertyValue* v = from(indent_id)) {
            const ParentValues values{&parent, indent_id};
            out = length_percent_value(*v, style.font_size, parent_functions(values))
                      .value_or(LengthPercent{});
        }
    };
    indent(RelativeSide::Start, PropertyId::StartIndent, parent.start_indent, style.start_indent);
    indent(RelativeSide::End, PropertyId::EndIndent, parent.end_indent, style.end_indent);

    // Likewise a margin on the before or after side sets that space.
    const auto space = [&](RelativeSide side, PropertyId space_id, Space& out) {
        // As with indents, a given margin overrides a given space-before or space-after; the space
        // uses the margin value computed in the loop.
        if (from.given(absolute_ids(at(absolute, side)).margin)) {
            out = space_of_margin(at(style.margin, side));
        } else if (const PropertyValue* v = from(space_id)) {
            out = space_of(*v, style.font_size, parent, space_id);
        }
    };
    space(RelativeSide::Before, PropertyId::SpaceBefore, style.space_before);
    space(RelativeSide::After, PropertyId::SpaceAfter, style.space_after);

    // The inline dimension is the width where lines run across the page.
    const bool horizontal = progression.inline_start == AbsoluteSide::Left ||
                            progression.inline_start == AbsoluteSide::Right;
    // Example: TbRl starts lines at Top, so it is not horizontal, and height becomes the inline
    // dimension while width becomes the block dimension.
    const PropertyId inline_absolute = horizontal ? PropertyId::Width : PropertyId::Height;
    const PropertyId block_absolute = horizontal ? PropertyId::Height : PropertyId::Width;
    if (const PropertyValue* v =
            from.either(PropertyId::InlineProgressionDimension, inline_absolute)) {
        // A given auto or unreadable value clears any dimension set before; the same holds for the
        // block dimension below.
        style.inline_progression_dimension = dimension_of(*v, style.font_size);
    }
    if (const PropertyValue* v =
            from.either(PropertyId::BlockProgressionDimension, block_absolute)) {
        style.block_progression_dimension = dimension_of(*v, style.font_size);
    }
}

}  // namespace lorp
