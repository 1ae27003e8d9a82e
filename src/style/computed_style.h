#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "properties/keyword_lookup.h"
#include "types/color.h"
#include "types/length.h"
#include "types/length_percent.h"

namespace lorp {

// line-height: "normal", a factor of the font size (which children inherit
// as the factor, to apply to their own size), or a length.
struct LineHeight {
    enum class Kind : std::uint8_t { Normal, Factor, Length };

    // "normal" is this many times the font size.
    static constexpr double kNormalFactor = 1.2;

    Kind kind = Kind::Normal;
    double factor = 0;  // Kind::Factor
    Length length;      // Kind::Length

    static constexpr LineHeight normal() { return LineHeight{}; }
    static constexpr LineHeight of_factor(double factor) {
        return LineHeight{Kind::Factor, factor, Length::zero()};
    }
    static constexpr LineHeight of_length(Length length) {
        return LineHeight{Kind::Length, 0, length};
    }

    Length resolve(Length font_size) const;

    friend bool operator==(const LineHeight&, const LineHeight&) = default;
};

// A length-range: what layout may choose between when it stretches or
// shrinks, and what it prefers.
struct LengthRange {
    LengthPercent minimum;
    LengthPercent optimum;
    LengthPercent maximum;

    static constexpr LengthRange exactly(LengthPercent value) {
        return LengthRange{value, value, value};
    }

    friend bool operator==(const LengthRange&, const LengthRange&) = default;
};

// space-before or space-after. Documents give only the whole value (the
// catalogue has no component names), so precedence and conditionality keep
// their initial values unless a margin sets the space.
struct Space {
    LengthRange range;
    bool forced = false;          // precedence "force"
    std::int32_t precedence = 0;  // when not forced
    keyword::Conditionality conditionality = keyword::Conditionality::Discard;

    friend bool operator==(const Space&, const Space&) = default;
};

// One component of a keep: no keep, a whole-number strength, or always.
struct KeepStrength {
    enum class Kind : std::uint8_t { Auto, Integer, Always };

    Kind kind = Kind::Auto;
    std::int32_t strength = 0;  // Kind::Integer

    friend bool operator==(const KeepStrength&, const KeepStrength&) = default;
};

// keep-together, keep-with-next or keep-with-previous. A whole value sets
// all three components.
struct Keep {
    KeepStrength within_line;
    KeepStrength within_column;
    KeepStrength within_page;

    friend bool operator==(const Keep&, const Keep&) = default;
};

// The sides of a box relative to the writing mode, as array indexes.
enum class RelativeSide : std::uint8_t { Before, After, Start, End };
inline constexpr std::size_t kRelativeSides = 4;

template <class T>
using PerSide = std::array<T, kRelativeSides>;

template <class T>
constexpr T& at(PerSide<T>& sides, RelativeSide side) {
    return sides[static_cast<std::size_t>(side)];
}
template <class T>
constexpr const T& at(const PerSide<T>& sides, RelativeSide side) {
    return sides[static_cast<std::size_t>(side)];
}

// The padding and border of one side.
struct BoxSide {
    LengthPercent padding;
    keyword::Conditionality padding_conditionality = keyword::Conditionality::Discard;
    // Zero whenever the style draws no border (none or hidden).
    Length border_width;
    keyword::BorderStyle border_style = keyword::BorderStyle::None;
    Color border_color;
    keyword::Conditionality border_conditionality = keyword::Conditionality::Discard;

    friend bool operator==(const BoxSide&, const BoxSide&) = default;
};

// The lines text-decoration draws under, over and through the text of a
// node, those of its ancestors included.
struct TextDecorationLines {
    bool underline = false;
    bool overline = false;
    bool line_through = false;
    bool blink = false;

    friend bool operator==(const TextDecorationLines&, const TextDecorationLines&) = default;
};

// content-width or content-height: a keyword, or a size given as a length or
// as a share of the graphic's intrinsic size.
struct ContentSize {
    keyword::ContentSize keyword = keyword::ContentSize::Auto;
    std::optional<LengthPercent> size;  // given: the keyword is Auto and unused

    friend bool operator==(const ContentSize&, const ContentSize&) = default;
};

// baseline-shift: a keyword, or a shift given as a length or as a share of
// the line height.
struct BaselineShift {
    keyword::BaselineShift keyword = keyword::BaselineShift::Baseline;
    std::optional<LengthPercent> shift;  // given: the keyword is Baseline and unused

    friend bool operator==(const BaselineShift&, const BaselineShift&) = default;
};

// The font family names of a style, in order of preference. The names view
// the StyleArena that made the style.
struct FontFamilyNames {
    std::span<const std::string_view> names;

    friend bool operator==(const FontFamilyNames& a, const FontFamilyNames& b) {
        return std::ranges::equal(a.names, b.names);
    }
};

// The typed style of one node: every value computed once, lengths with em
// and calc() resolved, percentages resolved where style knows the reference
// (font-size against the parent's size, line-height against the font size)
// and kept as LengthPercent where layout does (the containing block), and
// keywords as enums. Inherited values are the parent's computed values.
//
// Nodes styled alike share one record, so it holds nothing particular to a
// node; a node's id is FoTree::id_of.
struct ComputedStyle {
    // Font.
    FontFamilyNames font_families;
    Length font_size = Length::from_millipoints(12000);
    std::uint16_t font_weight = 400;  // 100 to 900 in hundreds
    keyword::FontStyle font_style = kInitialKeyword<PropertyId::FontStyle>;
    keyword::FontVariant font_variant = kInitialKeyword<PropertyId::FontVariant>;
    keyword::FontStretch font_stretch = kInitialKeyword<PropertyId::FontStretch>;
    Color color;
    Color background_color{0, 0, 0, 0};
    LineHeight line_height;

    // Lines and text.
    keyword::TextAlign text_align = kInitialKeyword<PropertyId::TextAlign>;
    keyword::TextAlignLast text_align_last = kInitialKeyword<PropertyId::TextAlignLast>;
    LengthPercent text_indent;
    LengthPercent last_line_end_indent;
    Length letter_spacing;  // "normal" is 0
    Length word_spacing;    // "normal" is 0
    TextDecorationLines text_decoration;
    keyword::TextTransform text_transform = kInitialKeyword<PropertyId::TextTransform>;
    bool white_space_collapse = true;
    keyword::LinefeedTreatment linefeed_treatment = kInitialKeyword<PropertyId::LinefeedTreatment>;
    keyword::WhiteSpaceTreatment white_space_treatment =
        kInitialKeyword<PropertyId::WhiteSpaceTreatment>;
    keyword::WrapOption wrap_option = kInitialKeyword<PropertyId::WrapOption>;
    bool hyphenate = false;
    std::int32_t hyphenation_push_character_count = 2;
    std::int32_t hyphenation_remain_character_count = 2;
    std::string_view hyphenation_character = "-";
    std::string_view language;  // empty: none
    std::string_view country;   // empty: none
    keyword::DisplayAlign display_align = kInitialKeyword<PropertyId::DisplayAlign>;
    BaselineShift baseline_shift;
    // Which of the parent's baselines an inline lines up with; vertical-align
    // sets it and baseline-shift where the element gives neither itself.
    keyword::AlignmentBaseline alignment_baseline = kInitialKeyword<PropertyId::AlignmentBaseline>;

    // The block box. Indents are measured from the containing reference
    // area's content edges; margins and sides follow the writing mode.
    LengthPercent start_indent;
    LengthPercent end_indent;
    PerSide<LengthPercent> margin{};
    PerSide<BoxSide> sides{};
    Space space_before;
    Space space_after;
    std::optional<LengthPercent> inline_progression_dimension;  // absent: auto
    std::optional<LengthPercent> block_progression_dimension;   // absent: auto
    keyword::Overflow overflow = kInitialKeyword<PropertyId::Overflow>;
    std::int32_t reference_orientation = 0;  // 0, 90, 180 or 270
    keyword::WritingMode writing_mode = kInitialKeyword<PropertyId::WritingMode>;
    keyword::Direction direction = kInitialKeyword<PropertyId::Direction>;
    keyword::Span span = kInitialKeyword<PropertyId::Span>;
    keyword::Float floating = kInitialKeyword<PropertyId::Float>;
    keyword::Clear clear = kInitialKeyword<PropertyId::Clear>;

    // Breaks and keeps.
    keyword::Break break_before = kInitialKeyword<PropertyId::BreakBefore>;
    keyword::Break break_after = kInitialKeyword<PropertyId::BreakAfter>;
    Keep keep_together;
    Keep keep_with_next;
    Keep keep_with_previous;
    std::int32_t widows = 2;
    std::int32_t orphans = 2;

    // Graphics.
    ContentSize content_width;
    ContentSize content_height;
    keyword::Scaling scaling = kInitialKeyword<PropertyId::Scaling>;

    // Leaders.
    keyword::LeaderPattern leader_pattern = kInitialKeyword<PropertyId::LeaderPattern>;
    std::optional<LengthPercent> leader_pattern_width;  // absent: use-font-metrics
    LengthRange leader_length{LengthPercent{}, LengthPercent::of(Length::from_millipoints(12000)),
                              LengthPercent::percent(1)};
    keyword::LeaderAlignment leader_alignment = kInitialKeyword<PropertyId::LeaderAlignment>;
    keyword::RuleStyle rule_style = kInitialKeyword<PropertyId::RuleStyle>;
    Length rule_thickness = Length::from_millipoints(1000);

    Length resolved_line_height() const { return line_height.resolve(font_size); }

    friend bool operator==(const ComputedStyle&, const ComputedStyle&) = default;
};

}  // namespace lorp
