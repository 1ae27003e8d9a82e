#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lorp {

// Where layout put an element with an id: (x, y) millipoints from the
// top-left corner of an area, y downward. Links to the id go there.
struct NamedPlace {
    std::string id;
    std::size_t area = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

}  // namespace lorp
