#pragma once

#include <cstdint>

namespace lorp {

// The slant of a font: the face a run asks for and the style an area's text
// is drawn in. Italic and oblique both pick a slanted face.
enum class FontStyle : std::uint8_t { Normal, Italic, Oblique };

}  // namespace lorp
