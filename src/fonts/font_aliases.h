#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "fonts/core14_font.h"
#include "fonts/font_style.h"

namespace lorp {

// The standard-14 families.
enum class Core14Family : std::uint8_t { Helvetica, Times, Courier, Symbol, ZapfDingbats };

// The standard-14 family a font-family name stands for, compared without
// regard to ASCII case: the generic families and the common names of the
// faces these fonts stand in for ("sans-serif", "Arial" -> Helvetica).
std::optional<Core14Family> core14_family(std::string_view family);

// The face of the family for a weight and style; Symbol and ZapfDingbats
// have one face each.
Core14Font core14_face(Core14Family family, FontWeight weight, FontStyle style);

// The installed family whose faces have the family's widths and can be
// embedded in its stead; none for Symbol and ZapfDingbats.
std::optional<std::string_view> metric_compatible_family(Core14Family family);

}  // namespace lorp
