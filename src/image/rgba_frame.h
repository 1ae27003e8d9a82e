#pragma once

#include <cstdint>
#include <vector>

namespace lorp {

// A decoded picture: rows top to bottom, four samples per pixel (red, green,
// blue, alpha), 8 bits each.
struct RgbaFrame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> samples;
};

}  // namespace lorp
