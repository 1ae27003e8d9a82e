/*
 * Builds the computed style of one element from a copy of the parent's style, or of the initial
 * style for an element without a parent, overwriting each field for which the StyleSources yield a
 * usable value. compute_style runs the groups in a set order: writing mode, font, text, box, flow,
 * graphics, leaders. Text, box, graphics and leaders read style.font_size as the em, so the font
 * group must come before them. Each helper turns one PropertyValue into its typed field, and in
 * most helpers a value the field cannot take falls back to an initial value, not the inherited
 * one. A null from the sources leaves the copied value untouched.
 */
#include "style/compute_style.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "properties/compound_value.h"
#include "properties/font_weight.h"
#include "properties/initial_value.h"
#include "properties/relative_font_size.h"
#include "style/box_style.h"
#include "style/parent_functions.h"
#include "style/style_sources.h"
#include "style/value_reads.h"
#include "types/real_number.h"

namespace lorp {

namespace {

// What an element without a parent inherits from: the initial values.
const ComputedStyle& initial_style() {
    // Built once on first use and shared by every call; its fields are ComputedStyle's member
    // defaults, which serve as the initial values.
    static const ComputedStyle style;
    return style;
}

template <PropertyId id, class Field>
void compute_keyword(Field& field, const StyleSources& from) {
    // No value leaves the field as copied from the parent or initial style.
    if (const PropertyValue* v = from(id)) {
        field = property_keyword<id>(*v);
    }
}

// Percentages, em and calc() shares of font-size are of the parent's size.
std::optional<Length> font_size_of(const PropertyValue& value, const ComputedStyle& parent) {
    // A relative keyword is resolved against the parent's font size by font_size_under.
    if (const RelativeFontSize* keyword = value.relative_font_size()) {
        return font_size_under(*keyword, parent.font_size);
    }
    // The em here is the parent's size, so 2em under a parent of 10000 millipoints gives 20000;
    // parent_functions gets the parent and the FontSize id for any functions inside the value.
    const ParentValues values{&parent, PropertyId::FontSize};
    const std::optional<Length> size =
        length_value(value, parent.font_size, parent_functions(values));
    // Zero or negative sizes are refused like unreadable ones, so the caller falls back to the
    // initial 12000 millipoints.
    return size && size->millipoints() > 0 ? size : std::nullopt;
}

std::optional<std::uint16_t> numeric_weight(const PropertyValue& value) {
    // A string value, when present, replaces whatever integer_value found.
    std::optional<std::int32_t> weight = integer_value(value);
    if (const std::string* text = value.string()) {
        weight = parse_int32(*text);  // the font shorthand keeps "700" as text
    }
    // Only 1 to 1000 counts as a number; anything else goes to the keyword path in font_weight_of.
    if (!weight || *weight < 1 || *weight > 1000) {
        return std::nullopt;
    }
    // Rounds to the nearest hundred with halves going up, then clamps to 100 to 900: 650 gives
    // 700/100 = 7, so 700; 1 gives 0, clamped to 100; 960 gives 10, clamped to 900.
    const std::int32_t hundreds = std::clamp((*weight + 50) / 100, 1, 9);
    return static_cast<std::uint16_t>(hundreds * 100);
}

std::uint16_t font_weight_of(const PropertyValue& value, std::uint16_t inherited) {
    if (const std::optional<std::uint16_t> weight = numeric_weight(value)) {
        return *weight;
    }
    // Not a usable number: keyword_font_weight maps the keyword and also receives the parent's
    // weight.
    return keyword_font_weight(property_keyword<PropertyId::FontWeight>(value), inherited);
}

// Numbers are factors of the font size; percentages, em and calc() shares
// are of the font size too, but computed here into a length.
LineHeight line_height_of(const PropertyValue& value, Length font_size) {
    // A positive number is kept as a factor, so 1.5 at 12000 millipoints later resolves to 18000;
    // zero or negative numbers fall through to the checks below.
    if (const double* number = value.number(); number != nullptr && *number > 0) {
        return LineHeight::of_factor(*number);
    }
    // An integer is taken as a factor the same way, so 2 means twice the font size.
    if (const std::int32_t* integer = value.integer(); integer != nullptr && *integer > 0) {
        return LineHeight::of_factor(*integer);
    }
    // Percentages and em resolve against this element's own font size into a fixed length, which a
    // child copying this style then keeps as that length.
    if (const std::optional<Length> length = length_value(value, font_size);
        length && length->millipoints() > 0) {
        return LineHeight::of_length(*length);
    }
    // Anything else, including zero or negative lengths and non-positive numbers, is normal.
    return LineHeight::normal();
}

// letter-spacing and word-spacing: "normal" adds nothing.
Length spacing_of(const PropertyValue& value, Length font_size) {
    // Any value that is not a length, the keyword included, gives zero.
    return length_value(value, font_size).value_or(Length::zero());
}

std::optional<Color> color_of(const PropertyValue& value) {
    const Color* color = value.color();
    // A value that is not a colour gives none, and the caller substitutes the initial colour.
    return color != nullptr ? std::optional<Color>(*color) : std::nullopt;
}

// The element's keywords on top of the decorations its ancestors draw:
// "none" adds nothing, and the "no-" keywords take a line away.
void decorate(TextDecorationLines& lines, const PropertyValue& value) {
    // Each token changes only its own line and leaves the other three as inherited; tokens that
    // are not decoration keywords are skipped.
    const auto apply = [&lines](const PropertyValue& token) {
        const auto keyword = keyword_value<keyword::TextDecoration>(token);
        if (!keyword) {
            return;
        }
        switch (*keyword) {
            case keyword::TextDecoration::None:
                break;
            case keyword::TextDecoration::Underline:
            case keyword::TextDecoration::NoUnderline:
                // The positive keyword turns the line on and its no- twin turns it off.
                lines.underline = *keyword == keyword::TextDecoration::Underline;
                break;
            case keyword::TextDecoration::Overline:
            case keyword::TextDecoration::NoOverline:
                lines.overline = *keyword == keyword::TextDecoration::Overline;
                break;
            case keyword::TextDecoration::LineThrough:
            case keyword::TextDecoration::NoLineThrough:
                lines.line_through = *keyword == keyword::TextDecoration::LineThrough;
                break;
            case keyword::TextDecoration::Blink:
            case keyword::TextDecoration::NoBlink:
                lines.blink = *keyword == keyword::TextDecoration::Blink;
                break;
        }
    };
    // A list applies token by token in order, so the last token touching a line decides it:
    // "underline no-underline" leaves the underline off.
    if (const std::vector<PropertyValue>* tokens = value.list()) {
        for (const PropertyValue& token : *tokens) {
            apply(token);
        }
    } else {
        apply(value);
    }
}

// The longhands the white-space shorthand stands for.
struct WhiteSpaceHandling {
    bool collapse;
    keyword::LinefeedTreatment linefeed;
    keyword::WhiteSpaceTreatment treatment;
    keyword::WrapOption wrap;
};

WhiteSpaceHandling white_space_handling(keyword::WhiteSpace white_space) {
    using keyword::LinefeedTreatment;
    using keyword::WhiteSpaceTreatment;
    using keyword::WrapOption;
    // Normal, and any value outside the cases, reaches the final return: spaces collapse,
    // linefeeds count as spaces, and lines wrap.
    switch (white_space) {
        case keyword::WhiteSpace::Normal:
            break;
        case keyword::WhiteSpace::Pre:
            return {false, LinefeedTreatment::Preserve, WhiteSpaceTreatment::Preserve,
                    WrapOption::NoWrap};
        case keyword::WhiteSpace::Nowrap:
            return {true, LinefeedTreatment::TreatAsSpace,
                    WhiteSpaceTreatment::IgnoreIfSurroundingLinefeed, WrapOption::NoWrap};
    }
    return {true, LinefeedTreatment::TreatAsSpace, WhiteSpaceTreatment::IgnoreIfSurroundingLinefeed,
            WrapOption::Wrap};
}

bool boolean_of(keyword::Boolean value) {
    return value == keyword::Boolean::True;
}

// A longhand the element gives wins over its own white-space shorthand,
// which wins over the longhands it inherits.
void compute_white_space(ComputedStyle& style, const StyleSources& from) {
    // The element's own white-space shorthand first sets all four longhands, so the longhand reads
    // below can still override it.
    const PropertyValue* shorthand = from.own(PropertyId::WhiteSpace);
    if (shorthand != nullptr) {
        const WhiteSpaceHandling handling =
            white_space_handling(property_keyword<PropertyId::WhiteSpace>(*shorthand));
        style.white_space_collapse = handling.collapse;
        style.linefeed_treatment = handling.linefeed;
        style.white_space_treatment = handling.treatment;
        style.wrap_option = handling.wrap;
    }
    const auto longhand = [&](PropertyId id) {
        // With an own shorthand, only longhands the element gives are read; without one, every
        // longhand goes through from() as elsewhere.
        return shorthand == nullptr || from.given(id) ? from(id) : nullptr;
    };
    if (const PropertyValue* v = longhand(PropertyId::WhiteSpaceCollapse)) {
        style.white_space_collapse =
            boolean_of(property_keyword<PropertyId::WhiteSpaceCollapse>(*v));
    }
    if (const PropertyValue* v = longhand(PropertyId::LinefeedTreatment)) {
        style.linefeed_treatment = property_keyword<PropertyId::LinefeedTreatment>(*v);
    }
    if (const PropertyValue* v = longhand(PropertyId::WhiteSpaceTreatment)) {
        style.white_space_treatment = property_keyword<PropertyId::WhiteSpaceTreatment>(*v);
    }
    if (const PropertyValue* v = longhand(PropertyId::WrapOption)) {
        style.wrap_option = property_keyword<PropertyId::WrapOption>(*v);
    }
}

std::int32_t count_of(const PropertyValue& value, std::int32_t initial) {
    // Non-integers and counts below 1 fall back to the caller's initial value, which is 2 for
    // widows, orphans and both hyphenation counts.
    const std::optional<std::int32_t> count = integer_value(value);
    return count && *count >= 1 ? *count : initial;
}

std::string_view text_of(const PropertyValue& value, std::string_view otherwise) {
    const std::string* text = value.string();
    // Empty text counts as absent; for language and country the fallback is itself empty.
    return text != nullptr && !text->empty() ? std::string_view(*text) : otherwise;
}

KeepStrength strength_of(const PropertyValue& value) {
    // Starts as Auto; an integer of any sign becomes an Integer strength, the keyword always
    // becomes Always, and everything else stays Auto.
    KeepStrength strength;
    if (const std::optional<std::int32_t> integer = integer_value(value)) {
        strength = KeepStrength{KeepStrength::Kind::Integer, *integer};
    } else if (keyword_value<keyword::Keep>(value) == keyword::Keep::Always) {
        strength.kind = KeepStrength::Kind::Always;
    }
    return strength;
}

// A whole value sets every component; components given one by one set theirs.
Keep keep_of(const PropertyValue& value) {
    // The whole value, if any, seeds all three components, and named components then overwrite
    // theirs: a whole 5 with within-page always gives line and column Integer 5 and page Always.
    // Without a whole value, components not named are Auto.
    const PropertyValue* whole = whole_of(value);
    const KeepStrength strength = whole != nullptr ? strength_of(*whole) : KeepStrength{};
    Keep keep{strength, strength, strength};
    for (auto [name, part] : {std::pair{"within-line", &keep.within_line},
                              std::pair{"within-column", &keep.within_column},
                              std::pair{"within-page", &keep.within_page}}) {
        if (const PropertyValue* v = component_of(value, name)) {
            *part = strength_of(*v);
        }
    }
    return keep;
}

// Quarter turns, as 0, 90, 180 or 270; any other angle is the initial 0.
std::int32_t orientation_of(const PropertyValue& value) {
    const std::optional<std::int32_t> angle = integer_value(value);
    // Only multiples of 90 from -270 to 270 count; adding 360 before the modulo maps negatives, so
    // -90 becomes 270 while 0 and 180 stay. 360 or 45 give 0.
    if (!angle || *angle % 90 != 0 || *angle < -270 || *angle > 270) {
        return 0;
    }
    return (*angle + 360) % 360;
}

ContentSize content_size_of(const PropertyValue& value, Length em) {
    // A length or percentage is a given size with the keyword Auto and unused; otherwise the
    // keyword, or content-width's initial keyword when none is readable, for both content-width
    // and content-height.
    if (const std::optional<LengthPercent> size = length_percent_value(value, em)) {
        return ContentSize{keyword::ContentSize::Auto, size};
    }
    return ContentSize{keyword_value<keyword::ContentSize>(value).value_or(
                           kInitialKeyword<PropertyId::ContentWidth>),
                       std::nullopt};
}

BaselineShift baseline_shift_of(const PropertyValue& value, Length em) {
    // A length or percentage shift uses this element's font size as the em; otherwise
    // property_keyword reads the keyword.
    if (const std::optional<LengthPercent> shift = length_percent_value(value, em)) {
        return BaselineShift{keyword::BaselineShift::Baseline, shift};
    }
    return BaselineShift{property_keyword<PropertyId::BaselineShift>(value), std::nullopt};
}

// What each vertical-align keyword stands for, in the keywords' order: an
// alignment-baseline, a baseline-shift, or both.
struct VerticalAlignParts {
    std::optional<keyword::AlignmentBaseline> align;
    std::optional<keyword::BaselineShift> shift;
};
// Indexed by the VerticalAlign value, so the rows must follow the enum's order; the static_assert
// below only checks the count.
constexpr VerticalAlignParts kVerticalAlignParts[] = {
    {keyword::AlignmentBaseline::Baseline, keyword::BaselineShift::Baseline},  // baseline
    {keyword::AlignmentBaseline::Middle, std::nullopt},                        // middle
    {std::nullopt, keyword::BaselineShift::Sub},                               // sub
    {std::nullopt, keyword::BaselineShift::Super},                             // super
    {keyword::AlignmentBaseline::TextBeforeEdge, std::nullopt},                // text-top
    {keyword::AlignmentBaseline::TextAfterEdge, std::nullopt},                 // text-bottom
    {keyword::AlignmentBaseline::BeforeEdge, std::nullopt},                    // top
    {keyword::AlignmentBaseline::AfterEdge, std::nullopt},                     // bottom
};
static_assert(static_cast<std::size_t>(keyword::VerticalAlign::Bottom) + 1 ==
              std::size(kVerticalAlignParts));

// vertical-align stands for alignment-baseline and baseline-shift together;
// each of those the element gives itself wins over it. A length or a
// percentage is a baseline shift.
void apply_vertical_align(ComputedStyle& style, const PropertyValue& value,
                          const StyleSources& from) {
    // Read before anything is written: baseline-shift and alignment-baseline that the element
    // gives itself, already computed in compute_text, must survive.
    const bool own_shift = from.given(PropertyId::BaselineShift);
    const bool own_align = from.given(PropertyId::AlignmentBaseline);
    // A length or percentage touches only the shift and returns, leaving alignment-baseline as
    // computed.
    if (const std::optional<LengthPercent> shift = length_percent_value(value, style.font_size)) {
        if (!own_shift) {
            style.baseline_shift = BaselineShift{keyword::BaselineShift::Baseline, shift};
        }
        return;
    }
    const std::optional<keyword::VerticalAlign> k = keyword_value<keyword::VerticalAlign>(value);
    if (!k) {
        return;
    }
    // The keyword picks a table row: middle sets only the alignment, sub and super only the shift,
    // baseline both.
    const VerticalAlignParts& parts = kVerticalAlignParts[static_cast<std::size_t>(*k)];
    if (parts.align && !own_align) {
        style.alignment_baseline = *parts.align;
    }
    if (parts.shift && !own_shift) {
        style.baseline_shift = BaselineShift{*parts.shift, std::nullopt};
    }
}

void compute_font(ComputedStyle& style, const ComputedStyle& parent, const StyleSources& from,
                  FontFamilies& families) {
    // families turns the value into names it keeps; a value that yields no names is replaced by
    // the initial family list.
    if (const PropertyValue* v = from(PropertyId::FontFamily)) {
        style.font_families.names = families.names(*v);
        if (style.font_families.names.empty()) {
            style.font_families.names = families.names(initial_value(PropertyId::FontFamily));
        }
    }
    if (const PropertyValue* v = from(PropertyId::FontSize)) {
        // Sizes relative to the parent resolve against parent.font_size; an unusable one takes the
        // initial size, not the parent's.
        style.font_size = font_size_of(*v, parent).value_or(initial_style().font_size);
    }
    if (const PropertyValue* v = from(PropertyId::FontWeight)) {
        // The parent's weight goes along for keyword weights.
        style.font_weight = font_weight_of(*v, parent.font_weight);
    }
    compute_keyword<PropertyId::FontStyle>(style.font_style, from);
    compute_keyword<PropertyId::FontVariant>(style.font_variant, from);
    compute_keyword<PropertyId::FontStretch>(style.font_stretch, from);
    if (const PropertyValue* v = from(PropertyId::Color)) {
        style.color = color_of(*v).value_or(initial_style().color);
    }
    if (const PropertyValue* v = from(PropertyId::BackgroundColor)) {
        style.background_color = color_of(*v).value_or(initial_style().background_color);
    }
    if (const PropertyValue* v = from(PropertyId::LineHeight)) {
        // Runs after font-size so em and percentages use the size just computed.
        style.line_height = line_height_of(*v, style.font_size);
    }
}

void compute_text(ComputedStyle& style, const StyleSources& from) {
    compute_keyword<PropertyId::TextAlign>(style.text_align, from);
    compute_keyword<PropertyId::TextAlignLast>(style.text_align_last, from);
    if (const PropertyValue* v = from(PropertyId::TextIndent)) {
        // An unusable indent becomes a default LengthPercent rather than the inherited indent.
        style.text_indent = length_percent_value(*v, style.font_size).value_or(LengthPercent{});
    }
    if (const PropertyValue* v = from(PropertyId::LastLineEndIndent)) {
        style.last_line_end_indent =
            length_percent_value(*v, style.font_size).value_or(LengthPercent{});
    }
    if (const PropertyValue* v = from(PropertyId::LetterSpacing)) {
        style.letter_spacing = spacing_of(*v, style.font_size);
    }
    if (const PropertyValue* v = from(PropertyId::WordSpacing)) {
        style.word_spacing = spacing_of(*v, style.font_size);
    }
    if (const PropertyValue* v = from(PropertyId::TextDecoration)) {
        decorate(style.text_decoration, *v);
    }
    compute_keyword<PropertyId::TextTransform>(style.text_transform, from);

    compute_white_space(style, from);

    if (const PropertyValue* v = from(PropertyId::Hyphenate)) {
        style.hyphenate = boolean_of(property_keyword<PropertyId::Hyphenate>(*v));
    }
    if (const PropertyValue* v = from(PropertyId::HyphenationPushCharacterCount)) {
        style.hyphenation_push_character_count =
            count_of(*v, initial_style().hyphenation_push_character_count);
    }
    if (const PropertyValue* v = from(PropertyId::HyphenationRemainCharacterCount)) {
        style.hyphenation_remain_character_count =
            count_of(*v, initial_style().hyphenation_remain_character_count);
    }
    if (const PropertyValue* v = from(PropertyId::HyphenationCharacter)) {
        style.hyphenation_character = text_of(*v, initial_style().hyphenation_character);
    }
    if (const PropertyValue* v = from(PropertyId::Language)) {
        style.language = text_of(*v, {});
    }
    if (const PropertyValue* v = from(PropertyId::Country)) {
        style.country = text_of(*v, {});
    }
    compute_keyword<PropertyId::DisplayAlign>(style.display_align, from);
    // baseline-shift and alignment-baseline are computed before vertical-align, which then
    // overwrites only those the element does not give itself.
    if (const PropertyValue* v = from(PropertyId::BaselineShift)) {
        style.baseline_shift = baseline_shift_of(*v, style.font_size);
    }
    compute_keyword<PropertyId::AlignmentBaseline>(style.alignment_baseline, from);
    // Only the element's own vertical-align is read, through own(), and split into the two
    // longhands.
    if (const PropertyValue* v = from.own(PropertyId::VerticalAlign)) {
        apply_vertical_align(style, *v, from);
    }
}

void compute_flow(ComputedStyle& style, const StyleSources& from) {
    compute_keyword<PropertyId::Overflow>(style.overflow, from);
    if (const PropertyValue* v = from(PropertyId::ReferenceOrientation)) {
        style.reference_orientation = orientation_of(*v);
    }
    compute_keyword<PropertyId::Direction>(style.direction, from);
    compute_keyword<PropertyId::Span>(style.span, from);
    compute_keyword<PropertyId::Float>(style.floating, from);
    compute_keyword<PropertyId::Clear>(style.clear, from);
    compute_keyword<PropertyId::BreakBefore>(style.break_before, from);
    compute_keyword<PropertyId::BreakAfter>(style.break_after, from);
    if (const PropertyValue* v = from(PropertyId::KeepTogether)) {
        style.keep_together = keep_of(*v);
    }
    if (const PropertyValue* v = from(PropertyId::KeepWithNext)) {
        style.keep_with_next = keep_of(*v);
    }
    if (const PropertyValue* v = from(PropertyId::KeepWithPrevious)) {
        style.keep_with_previous = keep_of(*v);
    }
    if (const PropertyValue* v = from(PropertyId::Widows)) {
        style.widows = count_of(*v, initial_style().widows);
    }
    if (const PropertyValue* v = from(PropertyId::Orphans)) {
        style.orphans = count_of(*v, initial_style().orphans);
    }
}

void compute_graphics(ComputedStyle& style, const StyleSources& from) {
    if (const PropertyValue* v = from(PropertyId::ContentWidth)) {
        style.content_width = content_size_of(*v, style.font_size);
    }
    if (const PropertyValue* v = from(PropertyId::ContentHeight)) {
        style.content_height = content_size_of(*v, style.font_size);
    }
    compute_keyword<PropertyId::Scaling>(style.scaling, from);
}

void compute_leader(ComputedStyle& style, const StyleSources& from) {
    compute_keyword<PropertyId::LeaderPattern>(style.leader_pattern, from);
    if (const PropertyValue* v = from(PropertyId::LeaderPatternWidth)) {
        style.leader_pattern_width =
            length_percent_value(*v, style.font_size);  // else use-font-metrics
    }
    // The catalogue's initial value is a plain zero; XSL's range is the
    // initial one.
    if (const PropertyValue* v = from(PropertyId::LeaderLength)) {
        // Example: the catalogue's zero yields minimum zero, optimum 12000 millipoints and maximum
        // LengthPercent::percent(1), not a range of zeros.
        const std::optional<LengthPercent> length =
            StyleSources::is_initial(PropertyId::LeaderLength, v)
                ? std::nullopt
                : length_percent_value(*v, style.font_size);
        // A usable length becomes a range whose minimum, optimum and maximum are all equal; an
        // unusable one also falls back to the initial range.
        style.leader_length =
            length ? LengthRange::exactly(*length) : initial_style().leader_length;
    }
    compute_keyword<PropertyId::LeaderAlignment>(style.leader_alignment, from);
    compute_keyword<PropertyId::RuleStyle>(style.rule_style, from);
    if (const PropertyValue* v = from(PropertyId::RuleThickness)) {
        // A non-length thickness falls back to the initial 1000 millipoints.
        style.rule_thickness =
            length_value(*v, style.font_size).value_or(initial_style().rule_thickness);
    }
}

}  // namespace

ComputedStyle compute_style(const PropertyList& list, const ComputedStyle* parent,
                            FontFamilies& families) {
    // An element without a parent inherits from the initial style, and StyleSources is told
    // whether a parent exists.
    const ComputedStyle& inherited = parent != nullptr ? *parent : initial_style();
    const StyleSources from(list, parent != nullptr);
    // Starting from a copy means every field the sources leave alone keeps the inherited value.
    ComputedStyle style = inherited;
    // The writing mode names the sides, the font size is the em, and the
    // colour is the border colour: those come first.
    compute_keyword<PropertyId::WritingMode>(style.writing_mode, from);
    // The font and box steps also receive the parent's style itself, since style is overwritten as
    // they go.
    compute_font(style, inherited, from, families);
    compute_text(style, from);
    compute_box(style, inherited, from);
    compute_flow(style, from);
    compute_graphics(style, from);
    compute_leader(style, from);
    return style;
}

}  // namespace lorp
