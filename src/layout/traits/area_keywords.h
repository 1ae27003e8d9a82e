#pragma once

#include <optional>

#include "area/trait_record.h"
#include "properties/keywords.h"

namespace lorp {

// The area model's own names for the keywords both engines hand on to the
// renderers.

// A border style; a value outside the set (none read) still draws, as solid.
BorderStyle area_border_style(std::optional<keyword::BorderStyle> style);

// "hidden", "scroll" and "auto" set the area's overflow; any other value
// (none read) leaves it unset.
Overflow area_overflow(std::optional<keyword::Overflow> overflow);

LeaderPattern area_leader_pattern(keyword::LeaderPattern pattern);
RuleStyle area_rule_style(keyword::RuleStyle style);

// Italic and oblique as written; backslant as oblique.
FontStyle area_font_style(keyword::FontStyle style);

}  // namespace lorp
