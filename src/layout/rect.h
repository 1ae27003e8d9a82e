#pragma once

#include <cstdint>

namespace lorp {

// A rectangle in page coordinates, millipoints, y downward. Both engines
// place regions with it.
struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace lorp
