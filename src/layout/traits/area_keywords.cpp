/*
 * Translates the parsed keyword enums into the area model's enums, one switch per trait, each with
 * a fallback return for a value outside the listed enumerators.
 */
#include "layout/traits/area_keywords.h"

namespace lorp {

BorderStyle area_border_style(std::optional<keyword::BorderStyle> style) {
    if (!style) {
        return BorderStyle::Solid;
    }
    switch (*style) {
        case keyword::BorderStyle::None:
            return BorderStyle::None;
        case keyword::BorderStyle::Hidden:
            return BorderStyle::Hidden;
        case keyword::BorderStyle::Dotted:
            return BorderStyle::Dotted;
        case keyword::BorderStyle::Dashed:
            return BorderStyle::Dashed;
        case keyword::BorderStyle::Solid:
            return BorderStyle::Solid;
        case keyword::BorderStyle::Double:
            return BorderStyle::Double;
        case keyword::BorderStyle::Groove:
            return BorderStyle::Groove;
        case keyword::BorderStyle::Ridge:
            return BorderStyle::Ridge;
        case keyword::BorderStyle::Inset:
            return BorderStyle::Inset;
        case keyword::BorderStyle::Outset:
            return BorderStyle::Outset;
    }
    return BorderStyle::Solid;
}

Overflow area_overflow(std::optional<keyword::Overflow> overflow) {
    if (!overflow) {
        return Overflow::Unset;
    }
    switch (*overflow) {
        case keyword::Overflow::Hidden:
            return Overflow::Hidden;
        case keyword::Overflow::Scroll:
            return Overflow::Scroll;
        case keyword::Overflow::Auto:
            return Overflow::Auto;
        // These three cases break out of the switch instead of returning, so they reach the same
        // Unset as a missing value; visible is therefore never recorded as an overflow.
        case keyword::Overflow::Visible:
        case keyword::Overflow::ErrorIfOverflow:
        case keyword::Overflow::Repeat:
            break;
    }
    return Overflow::Unset;
}

// Unlike the two above, this keyword arrives already parsed, so there is no missing case to map.
LeaderPattern area_leader_pattern(keyword::LeaderPattern pattern) {
    switch (pattern) {
        case keyword::LeaderPattern::Space:
            return LeaderPattern::Space;
        case keyword::LeaderPattern::Rule:
            return LeaderPattern::Rule;
        case keyword::LeaderPattern::Dots:
            return LeaderPattern::Dots;
        case keyword::LeaderPattern::UseContent:
            return LeaderPattern::UseContent;
    }
    // Only a value outside the four enumerators gets here, and it falls back to Space.
    return LeaderPattern::Space;
}

RuleStyle area_rule_style(keyword::RuleStyle style) {
    switch (style) {
        case keyword::RuleStyle::None:
            return RuleStyle::None;
        case keyword::RuleStyle::Dotted:
            return RuleStyle::Dotted;
        case keyword::RuleStyle::Dashed:
            return RuleStyle::Dashed;
        case keyword::RuleStyle::Solid:
            return RuleStyle::Solid;
        case keyword::RuleStyle::Double:
            return RuleStyle::Double;
        case keyword::RuleStyle::Groove:
            return RuleStyle::Groove;
        case keyword::RuleStyle::Ridge:
            return RuleStyle::Ridge;
    }
    // A value outside the listed enumerators falls back to Solid.
    return RuleStyle::Solid;
}

FontStyle area_font_style(keyword::FontStyle style) {
    switch (style) {
        case keyword::FontStyle::Normal:
            return FontStyle::Normal;
        case keyword::FontStyle::Italic:
            return FontStyle::Italic;
        case keyword::FontStyle::Oblique:
        case keyword::FontStyle::Backslant:
            return FontStyle::Oblique;
    }
    // Any value outside the enumerators falls back to Normal.
    return FontStyle::Normal;
}

}  // namespace lorp
