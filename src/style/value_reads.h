#pragma once

#include <cstdint>
#include <optional>

#include "properties/keyword_lookup.h"
#include "properties/property_value.h"
#include "types/length.h"
#include "types/length_percent.h"

namespace lorp {

// Typed reads of one specified value for the computed style. Each answers
// nothing for a value it cannot read, and the caller takes the property's
// initial value instead.
//
// The value parser stores "em" multiples as percentages, so the two cannot
// be told apart once parsed: where a property takes no percentage a
// Percentage is read as a multiple of the font size, elsewhere it stays a
// percentage. A "0" written without unit reads as a zero length.

struct ComputedStyle;

// `parent`, where given, is the parent's computed style, which the property
// functions of an expression read (from-parent(font-size) and the like);
// without it they count as zero.

// A length; percentages and calc() shares are multiples of `em`.
std::optional<Length> length_value(const PropertyValue& value, Length em,
                                   const ComputedStyle* parent = nullptr);

// A length that may hold a share of a reference layout knows.
std::optional<LengthPercent> length_percent_value(const PropertyValue& value, Length em,
                                                  const ComputedStyle* parent = nullptr);

// A whole number: an Integer, or a Number without fraction.
std::optional<std::int32_t> integer_value(const PropertyValue& value);

// The keyword code a value names in a set: a String by its text, Auto and
// None as "auto" and "none" where the set has them.
std::optional<std::uint8_t> keyword_code_of(KeywordSet set, const PropertyValue& value);

template <class Keyword>
std::optional<Keyword> keyword_value(const PropertyValue& value) {
    const std::optional<std::uint8_t> code = keyword_code_of(KeywordSetOf<Keyword>::value, value);
    return code ? std::optional<Keyword>(static_cast<Keyword>(*code)) : std::nullopt;
}

// The keyword of a property's value, or the property's initial keyword for a
// value outside its set (the Enum initial values included).
template <PropertyId id>
typename PropertyKeywords<id>::Keyword property_keyword(const PropertyValue& value) {
    using Keyword = typename PropertyKeywords<id>::Keyword;
    return keyword_value<Keyword>(value).value_or(kInitialKeyword<id>);
}

}  // namespace lorp
