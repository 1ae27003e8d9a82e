#pragma once

#include <cstdint>

#include "types/font_style.h"

namespace lorp {

// The numeric font-weight, 100..900: 400 is normal, 700 bold.
using FontWeight = std::uint16_t;
inline constexpr FontWeight kNormalWeight = 400;
inline constexpr FontWeight kBoldWeight = 700;

// Where a family has only a regular and a bold face, 600 and up pick the bold one.
constexpr bool picks_bold(FontWeight weight) {
    return weight >= 600;
}
constexpr bool picks_slanted(FontStyle style) {
    return style != FontStyle::Normal;
}

// Which of a family's four faces a weight and style pick: regular 0, bold 1,
// slanted 2, bold slanted 3.
constexpr std::uint8_t face_slot(FontWeight weight, FontStyle style) {
    return static_cast<std::uint8_t>((picks_bold(weight) ? 1 : 0) | (picks_slanted(style) ? 2 : 0));
}

}  // namespace lorp
