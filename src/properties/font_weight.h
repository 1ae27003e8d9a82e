#pragma once

#include <cstdint>

#include "properties/keywords.h"

namespace lorp {

// The weight a "font-weight" keyword gives under an element of weight
// `inherited`: normal 400 and bold 700; bolder and lighter step from the
// inherited weight to the next weight a font family commonly has.
std::uint16_t keyword_font_weight(keyword::FontWeight keyword, std::uint16_t inherited);

}  // namespace lorp
