#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lorp {

// The size an fo:instream-foreign-object's markup gives itself: the width
// and height attributes of its root element, in millipoints. A number
// without unit is a user unit, a point (72 to the inch); percentages and
// other values give nothing.
struct ForeignObjectSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
std::optional<ForeignObjectSize> foreign_object_size(std::string_view markup);

}  // namespace lorp
