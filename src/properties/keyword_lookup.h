#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "properties/keywords.h"
#include "properties/property_id.h"

namespace lorp {

// Reading texts as the keywords of keywords.h. Matching is exact and
// case-sensitive, as everywhere in documents; lookups never allocate.

// The code (enumerator value) of a text in a set, or nothing when the set has
// no such keyword.
std::optional<std::uint8_t> keyword_code(KeywordSet set, std::string_view text);

// The text of a code of a set ("even-page"); empty for codes outside it.
std::string_view keyword_text(KeywordSet set, std::uint8_t code);

// The set a property's keywords come from, or nothing for a property that
// takes none.
std::optional<KeywordSet> property_keyword_set(PropertyId id);

// The keyword a property starts with, as its enum.
template <PropertyId id>
inline constexpr typename PropertyKeywords<id>::Keyword kInitialKeyword =
    PropertyKeywords<id>::kInitial;

template <class Keyword>
std::optional<Keyword> parse_keyword(std::string_view text) {
    const std::optional<std::uint8_t> code = keyword_code(KeywordSetOf<Keyword>::value, text);
    return code ? std::optional<Keyword>(static_cast<Keyword>(*code)) : std::nullopt;
}

template <class Keyword>
std::string_view keyword_name(Keyword keyword) {
    return keyword_text(KeywordSetOf<Keyword>::value, static_cast<std::uint8_t>(keyword));
}

}  // namespace lorp
